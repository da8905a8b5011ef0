#pragma once
// The rows of the unit-text tables that the polled programs share; each program's Getunitfuncstr
// builds its tables from these and its own.
#include "link/UnitTextTables.h"

namespace series::polled::unit_rows {

constexpr FunctionCode kDecibel = 8192;

constexpr RangeStep kVoltSteps[] = {{-2, -1, -3}};
constexpr int32_t kNoVoltPrefix = 1; // gives the empty prefix
constexpr FunctionCode kFaradCodes[] = {8};
constexpr RangeStep kFaradSteps[] = {{-3, -1, -9}, {0, 3, -6}};
constexpr FunctionCode kOhmCodes[] = {128, 384};
constexpr FunctionCode kAmpereCodes[] = {0x201, 0x202, 0x203};
constexpr RangeStep kAmpereSteps[] = {{-4, -3, -6}, {-2, -1, -3}};
constexpr FunctionCode kDecibelCodes[] = {kDecibel};
constexpr int32_t kDecibelExponent = -3;

constexpr PrefixRow kPrefixes[] = {{-9, "n"}, {-6, "u"}, {-3, "dB", kDecibel}, {-3, "m"}, {3, "K"}, {6, "M"}};

} // namespace series::polled::unit_rows
