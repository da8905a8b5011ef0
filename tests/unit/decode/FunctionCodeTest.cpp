// The function-code classifier: what each code measures, with and without the low-battery bit.
#include "link/FunctionCode.h"

#include <gtest/gtest.h>

namespace {

using fc::Coupling;
using fc::Degree;
using fc::Quantity;
using fc::TemperatureInput;

// Or-ed onto the codes below to show that a low battery changes no answer.
constexpr FunctionCode kLow = fc::kLowBattery;

// The last three fields default to None, so a row names just what its code reports beyond the
// quantity. In the table only volt and ampere codes have a coupling: 5 is volt with AC, but 517
// (0x205), which has the AC bit 1 as well, is VoltAmpere without one.
struct ClassCase {
    FunctionCode code;
    Quantity quantity;
    Coupling coupling = Coupling::None;
    TemperatureInput input = TemperatureInput::None;
    Degree degree = Degree::None;
};

// Codes of the USB meters and of the serial generation alike.
constexpr ClassCase kCases[] = {
    {0, Quantity::None},
    {4, Quantity::Volt},
    {5, Quantity::Volt, Coupling::Ac},
    {7, Quantity::Volt, Coupling::DcAc},
    {20, Quantity::Volt},
    {0x1000006, Quantity::Volt, Coupling::Dc},
    {8, Quantity::Farad},
    {32, Quantity::Temperature, Coupling::None, TemperatureInput::None, Degree::Celsius},
    {64, Quantity::Temperature, Coupling::None, TemperatureInput::None, Degree::Fahrenheit},
    {128, Quantity::Ohm},
    {384, Quantity::Ohm},
    {8320, Quantity::Ohm},
    {0x202, Quantity::Ampere, Coupling::Dc},
    {0x203, Quantity::Ampere, Coupling::DcAc},
    {516, Quantity::VoltAmpere},
    {517, Quantity::VoltAmpere},
    {131588, Quantity::VoltAmpereReactive},
    {262144, Quantity::Watt},
    {0x40001, Quantity::Watt},
    {0x1C0000, Quantity::WattHour},
    {1024, Quantity::Hertz},
    {2048, Quantity::Percent},
    {0x10800, Quantity::Percent},
    {0x200000, Quantity::Percent},
    {4096, Quantity::Siemens},
    {8192, Quantity::Decibel},
    {0x4000, Quantity::Temperature, Coupling::None, TemperatureInput::T2},
    {0x8020, Quantity::Temperature, Coupling::None, TemperatureInput::T1, Degree::Celsius},
    {0xC040, Quantity::Temperature, Coupling::None, TemperatureInput::T1MinusT2, Degree::Fahrenheit},
    {0x800000, Quantity::Auto},
    {0x2004, Quantity::Unknown}, // annunciators no meter lights together
    {0x100, Quantity::Unknown},
};

TEST(FunctionCode, ClassOfEachCodeWithAndWithoutLowBattery) {
    for (const ClassCase& c : kCases) {
        // Code 0 with the low-battery bit must still give None. 8320 is 0x2080, the ohm and
        // decibel bits together, and counts as Ohm.
        for (FunctionCode code : {c.code, c.code | kLow}) {
            // The checks do not stop the loop, so the trace is what tells which code a failure
            // belongs to.
            SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << code);
            const fc::CodeClass got = fc::Classify(code);
            EXPECT_EQ(got.quantity, c.quantity);
            EXPECT_EQ(got.coupling, c.coupling);
            EXPECT_EQ(got.input, c.input);
            EXPECT_EQ(got.degree, c.degree);
        }
    }
}

// A plain degree has no T1 or T2 input, so 32 passes and 0x8020 does not. An input degree needs
// both parts, so 0x4040 passes and 0x4000 does not. IsTemperature accepts 0xC000 even without a
// degree.
TEST(FunctionCode, TheQuestionsIgnoreLowBattery) {
    for (FunctionCode low : {0u, kLow}) {
        SCOPED_TRACE(low);
        EXPECT_TRUE(fc::IsOhm(8320 | low));
        EXPECT_FALSE(fc::IsOhm(8192 | low));
        EXPECT_TRUE(fc::IsPlainDegree(32 | low));
        EXPECT_FALSE(fc::IsPlainDegree(0x8020 | low));
        EXPECT_TRUE(fc::IsInputDegree(0x4040 | low));
        EXPECT_FALSE(fc::IsInputDegree(0x4000 | low));
        EXPECT_TRUE(fc::IsTemperature(0xC000 | low));
        EXPECT_TRUE(fc::Is(fc::kDecibel | low, fc::kDecibel));
        EXPECT_TRUE(fc::IsAnyOf(fc::kAcAmpere | low, {fc::kAcVolt, fc::kAcAmpere}));
        EXPECT_FALSE(fc::IsAnyOf(fc::kDcAmpere | low, {fc::kAcVolt, fc::kAcAmpere}));
    }
    // The low-battery bit alone measures nothing, so it must not match a quantity such as ohm.
    EXPECT_FALSE(fc::Is(kLow, fc::kOhm));
}

} // namespace
