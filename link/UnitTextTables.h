#pragma once
// The lookups behind the unit-text routines of every program: an exponent text and a function
// code give an SI exponent, an exponent a prefix text, a code a unit text. The programs differ
// only in their tables, which they hand in. Every lookup ignores the code's low-battery bit.
#include "link/FunctionCode.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// An interval of exponents (both ends included) and the SI exponent it gives.
struct RangeStep {
    int32_t Low, High, Exponent;
};

// The exponent rule of a group of codes: the first step that holds the exponent, else Default;
// with ThousandsOfRange the exponent less ThousandsOffset, rounded toward zero to a multiple of
// three, instead; with a Shift the exponent plus Shift->By, instead.
struct RangeShift {
    int32_t By;
};

struct RangeRule {
    std::span<const FunctionCode> Codes;
    std::span<const RangeStep> Steps;
    int32_t Default;
    bool ThousandsOfRange;
    int32_t ThousandsOffset = 0;
    std::optional<RangeShift> Shift = std::nullopt;
};

// A prefix text of an exponent; with a Code other than 0 only for that code (rows are tried in order).
struct PrefixRow {
    int32_t Exponent;
    const char* Text;
    FunctionCode Code = 0;
};

struct UnitRow {
    FunctionCode Code;
    const char* Text;
};

// A program's tables. A program whose texts are another's with a few differences names that one
// as its Base and lists only the rows that differ: a code (or exponent) without a row of its own
// is looked up in the Base.
struct UnitTextTables {
    std::span<const RangeRule> Ranges;
    std::span<const PrefixRow> Prefixes;
    std::span<const UnitRow> Units;
    const UnitTextTables* Base = nullptr;
};

// The SI exponent of an exponent text (a decimal integer); 0 when the text is none or no rule
// holds the code.
int32_t ExponentOfRange(const UnitTextTables& tables, FunctionCode code, std::string_view exponentText);
// Writes the prefix text of exponent (empty when no row has it) into dest, bounded and
// NUL-terminated; returns the length written.
int32_t PrefixText(const UnitTextTables& tables, FunctionCode code, int32_t exponent, std::span<char> dest);
// Writes the unit text of code (empty for a code without a row), into dest, bounded
// and NUL-terminated; returns the length written.
int32_t UnitText(const UnitTextTables& tables, FunctionCode code, std::span<char> dest);
