#pragma once
// The unit texts of the 6232w program: the exponent a range stands for, prefixes and units.
#include "series/polled/UnitTexts.h"

#include <string_view>

namespace series::pt6232w {

extern const series::polled::UnitTables kUnitTables;

inline int32_t ExponentOfRange(FunctionCode code, std::string_view exponentText) {
    return series::polled::ExponentOfRange(kUnitTables, code, exponentText);
}
inline std::string_view PrefixText(FunctionCode code, int32_t exponent) {
    return series::polled::PrefixText(code, exponent);
}
inline std::string_view UnitText(FunctionCode code) {
    return series::polled::UnitText(kUnitTables, code);
}

} // namespace series::pt6232w
