#pragma once
// FunctionCode: the bit set of the annunciators one display lights. 0 means no function.
#include <cstdint>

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
constexpr FunctionCode kSubPercent47w = 0x200000;
constexpr FunctionCode kVoltVariant = 0x1000000;
constexpr FunctionCode kLowBattery = 0x80000000;

// Whole codes that some rules single out.
constexpr FunctionCode kAcVolt = kAc | kVolt;         // 5
constexpr FunctionCode kDcVolt = kDc | kVolt;         // 6
constexpr FunctionCode kOhmDecibel = kOhm | kDecibel; // 8320: no prefix panel
constexpr FunctionCode kAcAmpere = kAmpere | kAc;     // 0x201

// The code without its low-battery bit, as every text lookup wants it.
constexpr FunctionCode WithoutLowBattery(FunctionCode code) {
    return code & ~kLowBattery;
}
} // namespace fc
