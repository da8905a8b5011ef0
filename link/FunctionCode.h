#pragma once
// FunctionCode: the bit set of the annunciators one display lights. 0 means no function.
// Bit 31 is the low-battery flag. Records keep it as the meter sent it, but no rule looks at it:
// every test below ignores it, so a reading taken on a low battery follows the same rules as one
// taken without.
#include <cstdint>
#include <initializer_list>
#include <span>

using FunctionCode = uint32_t;

namespace fc {
constexpr FunctionCode kAc = 0x1;
constexpr FunctionCode kDc = 0x2;
constexpr FunctionCode kVolt = 0x4;
constexpr FunctionCode kFarad = 0x8;
constexpr FunctionCode kVoltSecondMode = 0x10;
constexpr FunctionCode kDegreeC = 0x20;
constexpr FunctionCode kDegreeF = 0x40;
constexpr FunctionCode kOhm = 0x80;
constexpr FunctionCode kOhmVariant = 0x100;
constexpr FunctionCode kAmpere = 0x200;
constexpr FunctionCode kHertz = 0x400;
constexpr FunctionCode kPercent = 0x800;
constexpr FunctionCode kSiemens = 0x1000;
constexpr FunctionCode kDecibel = 0x2000;
constexpr FunctionCode kT2 = 0x4000;
constexpr FunctionCode kT1 = 0x8000;
constexpr FunctionCode kPercentVariant = 0x10000;
constexpr FunctionCode kReactive = 0x20000;
constexpr FunctionCode kWatt = 0x40000;
constexpr FunctionCode kThreePhase = 0x80000;
constexpr FunctionCode kEnergy = 0x100000;
constexpr FunctionCode kSubPercent = 0x200000; // percent of a sub display
constexpr FunctionCode kAuto = 0x800000;       // the display reads "Auto"
constexpr FunctionCode kVoltVariant = 0x1000000;
constexpr FunctionCode kLowBattery = 0x80000000;

// Whole codes that some rules single out.
constexpr FunctionCode kAcVolt = kAc | kVolt;                   // 5
constexpr FunctionCode kDcVolt = kDc | kVolt;                   // 6
constexpr FunctionCode kAcDcVolt = kAc | kDc | kVolt;           // 7
constexpr FunctionCode kAcVoltVariant = kAcVolt | kVoltVariant; // 16777221
constexpr FunctionCode kDcVoltVariant = kDcVolt | kVoltVariant; // 16777222
constexpr FunctionCode kOhmHigh = kOhm | kOhmVariant;           // 384
constexpr FunctionCode kOhmDecibel = kOhm | kDecibel;           // 8320: no prefix panel
constexpr FunctionCode kAcAmpere = kAmpere | kAc;               // 0x201
constexpr FunctionCode kDcAmpere = kAmpere | kDc;               // 0x202
constexpr FunctionCode kAcDcAmpere = kAmpere | kAc | kDc;       // 0x203
constexpr FunctionCode kVoltAmpere = kAmpere | kVolt | kAc;     // 517

// The code without its low-battery bit.
constexpr FunctionCode WithoutLowBattery(FunctionCode code) {
    return code & ~kLowBattery;
}

// Whether code, bit 31 ignored, is the whole code plain.
constexpr bool Is(FunctionCode code, FunctionCode plain) {
    return WithoutLowBattery(code) == plain;
}

// Whether code, bit 31 ignored, is one of the whole codes listed.
constexpr bool IsAnyOf(FunctionCode code, std::initializer_list<FunctionCode> plain) {
    for (FunctionCode p : plain)
        if (Is(code, p)) return true;
    return false;
}

constexpr bool IsAnyOf(FunctionCode code, std::span<const FunctionCode> plain) {
    for (FunctionCode p : plain)
        if (Is(code, p)) return true;
    return false;
}

// What a code measures; Unknown for a code no meter of the family sends.
enum class Quantity : uint8_t {
    None, // code 0: the display shows no function
    Volt,
    Ampere,
    Ohm,
    Farad,
    Hertz,
    Percent,
    Siemens,
    Decibel,
    Temperature,
    VoltAmpere,
    VoltAmpereReactive,
    Watt,
    WattHour,
    Auto, // the display reads "Auto" and carries no reading
    Unknown,
};

// How a volt or ampere reading is coupled.
enum class Coupling : uint8_t { None, Ac, Dc, DcAc };
// The temperature input a reading comes from.
enum class TemperatureInput : uint8_t { None, T1, T2, T1MinusT2 };
// The scale a temperature reading's last digit names.
enum class Degree : uint8_t { None, Celsius, Fahrenheit };

struct CodeClass {
    Quantity quantity = Quantity::Unknown;
    Coupling coupling = Coupling::None;
    TemperatureInput input = TemperatureInput::None;
    Degree degree = Degree::None;
};

// The class of a code, bit 31 ignored.
CodeClass Classify(FunctionCode code);

// The questions the windows, files and exports ask, each with bit 31 ignored.
inline bool IsOhm(FunctionCode code) {
    return Classify(code).quantity == Quantity::Ohm;
}
inline bool IsTemperature(FunctionCode code) {
    return Classify(code).quantity == Quantity::Temperature;
}
// A degree reading without a temperature input (codes 32 and 64).
inline bool IsPlainDegree(FunctionCode code) {
    const CodeClass c = Classify(code);
    return c.degree != Degree::None && c.input == TemperatureInput::None;
}
// A temperature input whose last digit names the degree (T1, T2 or T1-T2 in C or F).
inline bool IsInputDegree(FunctionCode code) {
    const CodeClass c = Classify(code);
    return c.degree != Degree::None && c.input != TemperatureInput::None;
}
} // namespace fc
