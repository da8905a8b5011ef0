#include "series/polled/71w/Getunitfuncstr.h"

#include "series/polled/UnitTextRows.h"

namespace series::pt71w {

namespace {

using namespace series::polled::unit_rows;

// Volts without an AC annunciator read as code 4; the 71w never reads code 6.
constexpr FunctionCode kVoltCodes[] = {4, 5, 7};
constexpr FunctionCode kHertzCodes[] = {1024};
constexpr int32_t kHertzThousandsFrom = 1;

constexpr RangeRule kRanges[] = {
    {kVoltCodes, kVoltSteps, kNoVoltPrefix, false},      {kFaradCodes, kFaradSteps, 0, false},
    {kOhmCodes, {}, 0, true},                             {kHertzCodes, {}, 0, true, kHertzThousandsFrom},
    {kAmpereCodes, kAmpereSteps, 0, false},               {kDecibelCodes, {}, kDecibelExponent, false},
};

// "W" is the ohm sign in the Symbol font.
constexpr UnitRow kUnits[] = {
    {4, "V"},   {5, "V"},     {7, "V"},     {20, "V"},    {8, "F"},     {32, "C"},   {64, "F"},   {128, "W"},
    {384, "W"}, {0x201, "A"}, {0x202, "A"}, {0x203, "A"}, {1024, "Hz"}, {2048, "%"}, {2050, "%"}, {kDecibel, "m"},
};

} // namespace

const UnitTextTables kUnitTexts{kRanges, kPrefixes, kUnits};

} // namespace series::pt71w
