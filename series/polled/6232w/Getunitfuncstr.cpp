/*
 * Ties function codes to range rules, prefixes and unit words for the 6232w program; the converter
 * in LoggerMemory.cpp takes its prefix and unit texts from here as well.
 */
#include "series/polled/6232w/Getunitfuncstr.h"

#include "series/polled/UnitTextRows.h"

namespace series::pt6232w {

namespace {

using namespace series::polled::unit_rows;

constexpr FunctionCode kVoltCodes[] = {5, 6, 7};
// Both ohm codes, 128 and 384, and hertz, 1024, share one rule, which has no step table.
constexpr FunctionCode kThousandsCodes[] = {128, 384, 1024};

constexpr RangeRule kRanges[] = {
    {kVoltCodes, kVoltSteps, kNoVoltPrefix, false},     {kFaradCodes, kFaradSteps, 0, false},
    {kThousandsCodes, {}, 0, true},                      {kAmpereCodes, kAmpereSteps, 0, false},
    {kDecibelCodes, {}, kDecibelExponent, false},
};

// "W" is the ohm sign in the Symbol font.
constexpr UnitRow kUnits[] = {
    {5, "V"},   {6, "V"},     {7, "V"},     {20, "V"},    {8, "F"},     {32, "C"},   {64, "F"},   {128, "W"},
    {384, "W"}, {0x201, "A"}, {0x202, "A"}, {0x203, "A"}, {1024, "Hz"}, {2048, "%"}, {2050, "%"}, {kDecibel, "m"},
};

} // namespace

const UnitTextTables kUnitTexts{kRanges, kPrefixes, kUnits};

} // namespace series::pt6232w
