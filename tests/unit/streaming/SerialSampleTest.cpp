// What the serial recorder plots for a reading, and a sample's time text.
#include "series/streaming/SerialSample.h"
#include "recorder/SampleValue.h"
#include "tests/support/SampleCases.h"

#include <gtest/gtest.h>
#include <optional>

namespace series::streaming {
namespace {

TEST(SerialSample, ValueTextTimesTenToTheExponentOrTheOverloadSubstitute) {
    const SampleCase cases[] = {
        {"1.234", "-3", fc::kDcVolt, 0.001234f},
        {" -1.234 ", "0", fc::kDcVolt, -1.234f}, // blanks around the text go
        {"1.234", "3", fc::kPercent, 1234.0f},
        {"OL", "3", fc::kOhm, 9900.0f},
        {"-OL", "0", fc::kDcVolt, -6.6f},
        {"O.L", "1", fc::kAcAmpere, 66.0f},
        {".OL", "0", fc::kVolt | fc::kVoltSecondMode, 6.6f},
        {"OL", "-6", fc::kFarad, 5.5e-6f},
        {"OL", "3", fc::kHertz, 9900.0f},
        {"OL", "5", fc::kOhmHigh, 1000.0f},
        {"OL", "2", fc::kDegreeC, 1100.0f},
        {"-OL", "2", fc::kDegreeF, -1100.0f},
        {"OL", "0", fc::kPercent, 110.0f},
        {"OL", "0", fc::kSiemens, std::nullopt}, // no substitute
        {"OL", "0", fc::kDcVolt | fc::kAuto, std::nullopt},
        {"OL", "x", fc::kDcVolt, std::nullopt},     // an exponent that is no number
        {"    ", "0", fc::kDcVolt, std::nullopt},   // a blank display
        {"Auto", "0", fc::kDcVolt, std::nullopt},   // a word without "L"
        {"9.999", "40", fc::kDcVolt, std::nullopt}, // beyond a float
        {"inf", "0", fc::kDcVolt, std::nullopt},
        // The degree letter that a meter's value text may end in is no part of the number.
        {" .25C", "2", fc::kDegreeC, 25.0f},
        {"-.12F", "2", fc::kDegreeF, -12.0f},
        {" .25C", "2", fc::kDegreeC | fc::kLowBattery, 25.0f},
        {"OL", "2", fc::kDegreeC | fc::kLowBattery, 1100.0f},
        {"1.23C", "0", fc::kDcVolt, std::nullopt}, // a letter on another code stays no number
    };
    ExpectSamples(cases, kStreamingOverloads);
}

TEST(SerialSample, ATableWithoutARowLeavesThatOverloadUnplotted) {
    constexpr FunctionCode kVoltCodes[] = {fc::kVolt, fc::kAcVolt, fc::kAcDcVolt};
    const OverloadRow rows[] = {{kVoltCodes, 6.6}};
    EXPECT_FLOAT_EQ(*SampleValue("OL", "0", fc::kVolt, rows), 6.6f);
    EXPECT_FALSE(SampleValue("OL", "0", fc::kDcVolt, rows));
}

TEST(SerialSample, TimeTextHasTheTenthsInThreeColumns) {
    EXPECT_EQ(SampleTimeText(14, 5, 9, 789, kTimeTenthsWidth), " 14:05:09.7  ");
    EXPECT_EQ(SampleTimeText(0, 0, 0, 99, kTimeTenthsWidth).size(), 13u);
}

} // namespace
} // namespace series::streaming
