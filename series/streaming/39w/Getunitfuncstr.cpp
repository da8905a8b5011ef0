/*
 * Lays this program's own rows for codes 4 and 20 over the serial generation's unit-text tables.
 */
#include "series/streaming/39w/Getunitfuncstr.h"

#include "series/streaming/Getunitfuncstr.h"

namespace series::pt39w {

namespace {

constexpr FunctionCode kVoltPlain = 4;
constexpr FunctionCode kVoltBit4 = 20;

constexpr FunctionCode kVoltCodes[] = {kVoltPlain};
// Exponent texts -2 and -1 both give -3, the "m" prefix; others take the rule's default.
constexpr RangeStep kVoltSteps[] = {{-2, -1, -3}};
constexpr int32_t kNoVoltPrefix = 1; // gives the empty prefix

constexpr RangeRule kRanges[] = {{kVoltCodes, kVoltSteps, kNoVoltPrefix, false}};
constexpr UnitRow kUnits[] = {{kVoltPlain, "V"}, {kVoltBit4, ""}};

} // namespace

const UnitTextTables kUnitTexts{kRanges, {}, kUnits, &streaming::kSerialUnitTexts};

} // namespace series::pt39w
