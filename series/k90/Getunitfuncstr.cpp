/*
 * Supplies the tables from which a function code and exponent become a prefix and a unit. A range
 * rule turns the exponent into a prefix exponent, the prefix table turns that into a letter, and
 * the unit table is keyed by the code itself.
 */
#include "series/k90/Getunitfuncstr.h"

#include "series/k90/FrameDecodeK90.h"

namespace series::k90 {

namespace {

using namespace codes;

constexpr FunctionCode kVoltCodes[] = {4, 5, 7, 0x10800};
// Each step is a first exponent, a last exponent and the prefix exponent they lead to: -2 and -1
// both give -3, the "m" of millivolts.
constexpr RangeStep kVoltSteps[] = {{-2, -1, -3}};
// Works because kPrefixes has no row for 1; adding one would put a prefix on plain volts.
constexpr int32_t kNoVoltPrefix = 1; // gives the empty prefix
constexpr FunctionCode kFaradCodes[] = {8};
// The two steps meet without a gap: -3 to -1 give "n", 0 to 3 give "u".
constexpr RangeStep kFaradSteps[] = {{-3, -1, -9}, {0, 3, -6}};
constexpr FunctionCode kOhmCodes[] = {128, 384};
constexpr FunctionCode kAmpereCodes[] = {0x201, 0x202, 0x203};
constexpr RangeStep kAmpereSteps[] = {{-4, -3, -6}, {-2, -1, -3}};
constexpr FunctionCode kPowerCodes[] = {kVoltAmpere, kVoltAmpereReactive, kWatt, kVoltAmpere3Ph,
                                        kVoltAmpereReactive3Ph, kWatt3Ph, kWattHour, kWattHour3Ph};
constexpr RangeStep kPowerSteps[] = {{3, 6, 3}};
constexpr FunctionCode kHertzCodes[] = {1024};
// Hertz has no steps, its exponent is shifted instead.
constexpr RangeShift kHertzShift{-3};

constexpr RangeRule kRanges[] = {
    {kVoltCodes, kVoltSteps, kNoVoltPrefix, false},
    {kFaradCodes, kFaradSteps, 0, false},
    {kOhmCodes, {}, 0, true},
    {kAmpereCodes, kAmpereSteps, 0, false},
    {kPowerCodes, kPowerSteps, 0, false},
    {kHertzCodes, {}, 0, false, 0, kHertzShift},
};

constexpr PrefixRow kPrefixes[] = {{-9, "n"}, {-6, "u"}, {-3, "m"}, {3, "k"}, {6, "M"}};

// "W" of the ohm codes is the ohm sign in the Symbol font; the watt's "W" is a watt.
constexpr UnitRow kUnits[] = {
    {4, "V"},           {5, "V"},       {7, "V"},       {8, "F"},
    {32, "C"},          {64, "F"},      {128, "W"},     {384, "W"},
    {0x201, "A"},       {0x202, "A"},   {0x203, "A"},   {1024, "Hz"},
    {2048, "%"},        {0x10800, "%"}, {kWatt, "W"},   {kWatt3Ph, "W"},
    {kVoltAmpere, "VA"}, {kVoltAmpere3Ph, "VA"},         {kVoltAmpereReactive, "VAR"},
    {kVoltAmpereReactive3Ph, "VAR"},    {kWattHour, "WHr"}, {kWattHour3Ph, "WHr"},
};

} // namespace

const UnitTextTables kUnitTexts{kRanges, kPrefixes, kUnits};

} // namespace series::k90
