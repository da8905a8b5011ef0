/*
 * Ties each function code to its unit and each range exponent to the power of ten whose prefix is
 * shown. The codes are written as numbers here, so a code added to the range rules needs its unit
 * row as well.
 */
#include "series/polled/71w/Getunitfuncstr.h"

#include "series/polled/6232w/Getunitfuncstr.h"

namespace series::pt71w {

namespace {

constexpr FunctionCode kDecibel = 8192;

constexpr FunctionCode kVoltCodes[] = {4, 5, 7};
// Exponents -2 and -1 stand for 10^-3; other volt ranges take kNoVoltPrefix.
constexpr RangeStep kVoltSteps[] = {{-2, -1, -3}};
constexpr int32_t kNoVoltPrefix = 1; // gives the empty prefix
constexpr FunctionCode kFaradCodes[] = {8};
// Example: a farad exponent of -2 falls in the first step and gives 10^-9, while 2 falls in the
// second and gives 10^-6.
constexpr RangeStep kFaradSteps[] = {{-3, -1, -9}, {0, 3, -6}};
constexpr FunctionCode kOhmCodes[] = {128, 384};
constexpr FunctionCode kHertzCodes[] = {1024};
constexpr int32_t kHertzThousandsFrom = 1; // 4 to 6 are kilohertz
constexpr FunctionCode kAmpereCodes[] = {0x201, 0x202, 0x203};
constexpr RangeStep kAmpereSteps[] = {{-4, -3, -6}, {-2, -1, -3}};
constexpr FunctionCode kDecibelCodes[] = {kDecibel};

constexpr RangeRule kRanges[] = {
    {kVoltCodes, kVoltSteps, kNoVoltPrefix, false},
    {kFaradCodes, kFaradSteps, 0, false},
    {kOhmCodes, {}, 0, true},
    {kHertzCodes, {}, 0, true, kHertzThousandsFrom},
    {kAmpereCodes, kAmpereSteps, 0, false},
    {kDecibelCodes, {}, -3, false},
};

// "W" is the ohm sign in the Symbol font.
constexpr UnitRow kUnits[] = {
    {4, "V"},   {5, "V"},     {7, "V"},     {20, "V"},    {8, "F"},     {32, "C"},   {64, "F"},   {128, "W"},
    {384, "W"}, {0x201, "A"}, {0x202, "A"}, {0x203, "A"}, {1024, "Hz"}, {2048, "%"}, {2050, "%"}, {kDecibel, "m"},
};

} // namespace

// The prefixes are taken from the 6232w table during initialisation, so that table has to be
// initialised first.
const UnitTextTables kUnitTexts{kRanges, pt6232w::kUnitTexts.Prefixes, kUnits};

} // namespace series::pt71w
