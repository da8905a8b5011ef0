#pragma once
// The unit texts of the polled programs: the SI exponent a reading's exponent text stands for, its
// prefix and its unit. Each program hands in its own tables (its Getunitfuncstr); the rules that
// read them are the same.
#include "link/FunctionCode.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace series::polled {

// Exponent texts from Low to High (inclusive) give Exponent.
struct RangeStep {
    int32_t Low, High, Exponent;
};

// How the exponent text b of one group of codes maps to an SI exponent: either the first step
// that holds b, else Default; or, for a thousands rule, (b - Offset) / 3 * 3, truncated toward 0.
struct RangeRule {
    std::span<const FunctionCode> Codes;
    std::span<const RangeStep> Steps;
    int32_t Default = 0;
    bool Thousands = false;
    int32_t Offset = 0;
};

struct CodeUnit {
    FunctionCode Code;
    std::string_view Unit;
};

struct UnitTables {
    std::span<const RangeRule> Ranges;
    std::span<const CodeUnit> Units;
};

// 0 for a code without a rule and for an exponent text that is no integer. Bit 31 is ignored.
int32_t ExponentOfRange(const UnitTables& tables, FunctionCode code, std::string_view exponentText);

// "n", "u", "m" ("dB" for the decibel code), "K", "M" for -9, -6, -3, 3, 6; empty otherwise.
std::string_view PrefixText(FunctionCode code, int32_t exponent);

// The unit of the code, bit 31 ignored; empty for a code the table lacks.
std::string_view UnitText(const UnitTables& tables, FunctionCode code);

} // namespace series::polled
