#pragma once
// The unit texts of the serial generation: the SI exponent of a reading's range, its prefix text
// ("K" in upper case) and its unit text. A program whose meter differs names its own tables,
// built from the rows here where they agree.
#include "link/UnitTextTables.h"

namespace series::streaming {

namespace codes {
constexpr FunctionCode kVoltAc = 5, kVoltDc = 6, kVoltAcDc = 7, kVoltBit4 = 20, kVoltPlain = 4;
constexpr FunctionCode kFarad = 8;
constexpr FunctionCode kCelsius = 32, kFahrenheit = 64;
constexpr FunctionCode kOhm = 128, kOhmBit8 = 384;
constexpr FunctionCode kAmpereAc = 0x201, kAmpereDc = 0x202, kAmpereAcDc = 0x203;
constexpr FunctionCode kVoltAmpere = 516, kVoltAmpereReactive = 131588, kWatt = 262144;
constexpr FunctionCode kHertz = 1024;
constexpr FunctionCode kPercent = 2048, kPercentBit16 = 67584;
constexpr FunctionCode kAuto = 0x800000; // the main digits read "Auto"
} // namespace codes

// The tables of the serial generation's unit-text routines.
extern const UnitTextTables kSerialUnitTexts;

} // namespace series::streaming
