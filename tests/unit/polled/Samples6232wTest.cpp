// What the 6232w program's recorder plots for a reading: the value, or for an overload the end of
// its range scaled by the exponent (5.5, 2.2 on the second volt mode) or a fixed value; no sample
// for an overload without a function or for a text that is no number.
#include "series/polled/6232w/Formats6232w.h"

#include "tests/support/SampleCases.h"

namespace {

TEST(Samples6232w, OverloadsPlotTheirSubstitutes) {
    const SampleCase cases[] = {
        {"1.234", "-3", fc::kDcVolt, 0.001234f},
        {"OL", "0", fc::kDcVolt, 5.5f},
        {"-OL", "0", fc::kAcVolt, -5.5f},
        {"O.L", "-3", fc::kAcDcVolt, 0.0055f},
        {"OL", "0", fc::kVolt | fc::kVoltSecondMode, 2.2f},
        {"OL", "-6", fc::kFarad, 5.5e-6f},
        {"OL", "3", fc::kOhm, 5500.0f},
        {"OL", "3", fc::kOhmHigh, 500.0f},
        {"OL", "-3", fc::kDcAmpere, 0.0055f},
        {"OL", "3", fc::kHertz, 5500.0f},
        {"OL", "0", fc::kDegreeC, 1100.0f},
        {"-OL", "0", fc::kDegreeF, -1100.0f},
        {"OL", "0", fc::kDecibel, 1100.0f},
        {"OL", "0", fc::kPercent, 110.0f},
        {"OL", "0", fc::kPercent | fc::kDc, 110.0f},
        {"OL", "0", 0, std::nullopt},
        {"OL", "0", fc::kSiemens, std::nullopt},
        {"    ", "0", fc::kDcVolt, std::nullopt},
    };
    ExpectSamples(cases, series::pt6232w::kOverloads);
}

} // namespace
