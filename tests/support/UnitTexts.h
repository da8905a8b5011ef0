#pragma once
// The texts a program's unit-text tables give, as the poll loop asks for them.
#include "link/UnitTextTables.h"

#include <array>
#include <string>

// The prefix of a reading: its range's SI exponent from the exponent text, then that exponent's text.
inline std::string PrefixOf(const UnitTextTables& tables, FunctionCode code, const char* exponentText) {
    std::array<char, 8> buffer{};
    PrefixText(tables, code, ExponentOfRange(tables, code, exponentText), buffer);
    return buffer.data();
}

inline std::string UnitOf(const UnitTextTables& tables, FunctionCode code) {
    std::array<char, 8> buffer{};
    UnitText(tables, code, buffer);
    return buffer.data();
}
