/*
 * Builds the serial generation's unit-text tables: rules that lead from a function code and its
 * range to an SI exponent, the prefix texts of those exponents, and the unit text of a code. They
 * are constant data, joined in kSerialUnitTexts for the lookup functions that take a program's
 * tables.
 */
#include "series/streaming/Getunitfuncstr.h"

namespace series::streaming {

namespace {

using namespace codes;

constexpr FunctionCode kVoltCodes[] = {kVoltAc, kVoltDc, kVoltAcDc, kPercentBit16};
constexpr RangeStep kVoltSteps[] = {{-2, -1, -3}};
constexpr int32_t kNoVoltPrefix = 1; // gives the empty prefix
constexpr FunctionCode kFaradCodes[] = {kFarad};
constexpr RangeStep kFaradSteps[] = {{-3, -1, -9}, {0, 3, -6}};
constexpr FunctionCode kThousandsCodes[] = {kOhm, kOhmBit8, kHertz};
constexpr FunctionCode kAmpereCodes[] = {kAmpereAc, kAmpereDc, kAmpereAcDc};
constexpr RangeStep kAmpereSteps[] = {{-4, -3, -6}, {-2, -1, -3}};
constexpr FunctionCode kPowerCodes[] = {kVoltAmpere, kVoltAmpereReactive, kWatt};
constexpr RangeStep kPowerSteps[] = {{4, 6, 3}};

constexpr RangeRule kRanges[] = {
    {kVoltCodes, kVoltSteps, kNoVoltPrefix, false},
    {kFaradCodes, kFaradSteps, 0, false},
    {kThousandsCodes, {}, 0, true},
    {kAmpereCodes, kAmpereSteps, 0, false},
    {kPowerCodes, kPowerSteps, 0, false},
};

// The third number of a step above finds its row here: -9 in kFaradSteps leads to "n", 3 in
// kPowerSteps to "K". An exponent without a row, such as kNoVoltPrefix, has no prefix text.
constexpr PrefixRow kPrefixes[] = {{-9, "n"}, {-6, "u"}, {-3, "m"}, {3, "K"}, {6, "M"}};

// "W" of the ohm codes is the ohm sign in the Symbol font; the watt's "W" is a watt.
constexpr UnitRow kUnits[] = {
    {kVoltAc, "V"},      {kVoltDc, "V"},     {kVoltAcDc, "V"},     {kVoltBit4, "V"},
    {kFarad, "F"},       {kCelsius, "C"},    {kFahrenheit, "F"},   {kOhm, "W"},
    {kOhmBit8, "W"},     {kAmpereAc, "A"},   {kAmpereDc, "A"},     {kAmpereAcDc, "A"},
    {kVoltAmpere, "VA"}, {kHertz, "Hz"},     {kPercent, "%"},      {kPercentBit16, "%"},
    {kVoltAmpereReactive, "VAR"},            {kWatt, "W"},
};

} // namespace

const UnitTextTables kSerialUnitTexts{kRanges, kPrefixes, kUnits};

} // namespace series::streaming
