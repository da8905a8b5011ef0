/*
 * Lays this program's own rows for codes 4, 6 and 20 over the serial generation's unit-text
 * tables.
 */
#include "series/streaming/73w/Getunitfuncstr.h"

#include "series/streaming/Getunitfuncstr.h"

namespace series::pt73w {

namespace {

constexpr FunctionCode kVoltPlain = 4;
constexpr FunctionCode kVoltDc = 6;
constexpr FunctionCode kVoltBit4 = 20;

constexpr FunctionCode kVoltCodes[] = {kVoltPlain};
constexpr RangeStep kVoltSteps[] = {{-2, -1, -3}};
constexpr int32_t kNoVoltPrefix = 1; // gives the empty prefix
constexpr FunctionCode kNoVoltCodes[] = {kVoltDc};

// Code 6 gets a rule without steps and with default 0, so no exponent text can give it a prefix.
constexpr RangeRule kRanges[] = {
    {kVoltCodes, kVoltSteps, kNoVoltPrefix, false},
    {kNoVoltCodes, {}, 0, false},
};
constexpr UnitRow kUnits[] = {{kVoltPlain, "V"}, {kVoltDc, ""}, {kVoltBit4, ""}};

} // namespace

const UnitTextTables kUnitTexts{kRanges, {}, kUnits, &streaming::kSerialUnitTexts};

} // namespace series::pt73w
