/*
 * Turns a function code into display text by searching one table whose rows carry a live text and
 * a meter-memory text side by side. The live and unit lookups share that search and differ in the
 * column they read and in their fallback for an unknown code. Exponents and prefixes go to the
 * table-driven overloads, which receive the meter memory's rules and prefixes from here. Mode
 * texts use no table: the code is classified first, and its temperature input or coupling is then
 * spelled out.
 */
#include "link/Getunitfuncstr.h"

#include "link/UnitTextTables.h"
#include "records/FixedText.h"

#include <algorithm>
#include <array>

namespace {

// The two texts of a code can differ, so they are kept apart: 0x20 reads "?" live but "C" from
// memory, and 0x200000 reads "%" live but nothing from memory.
struct CodeTexts {
    FunctionCode Code;
    const char* LiveUnit;   // FuncUnitString
    const char* MemoryUnit; // UnitText
};

constexpr const char* kUnknownLiveUnit = "?";
constexpr const char* kUnknownMemoryUnit = "";

// Every code the lookups know. The ohm codes' "W" is the ohm sign; the watt code's "W" is a watt.
constexpr CodeTexts kCodeTexts[] = {
    {0, "", ""},         {0x4, "V", "V"},     {0x5, "V", "V"},       {0x6, "V", "V"},
    {0x7, "V", "V"},     {0x14, "V", "V"},    {0x1000005, "V", "V"}, {0x1000006, "V", "V"},
    {0x8, "F", "F"},     {0x20, "?", "C"},    {0x40, "?", "F"},      {0x80, "W", "W"},
    {0x180, "W", "W"},   {0x2080, "W", "W"},  {0x201, "A", "A"},     {0x202, "A", "A"},
    {0x203, "A", "A"},   {0x205, "?", "VA"},  {0x20205, "?", "VAR"}, {0x40001, "?", "W"},
    {0x400, "Hz", "Hz"}, {0x800, "%", "%"},   {0x10800, "?", "%"},   {0x200000, "%", ""},
    {0x1000, "S", "S"},  {0x2000, "dB", "m"}, {0x4000, "", ""},      {0x4020, "", "C"},
    {0x4040, "", "F"},   {0x8000, "", ""},    {0x8020, "", "C"},     {0x8040, "", "F"},
    {0xC000, "", ""},    {0xC020, "", "C"},   {0xC040, "", "F"},
};

// The low-battery bit goes first because the rows hold codes without it; a code with the bit still
// set would match none. Returns nullptr for an unknown code, and each caller picks its own
// fallback. Code 0 has a row, so it gives an empty text and not the fallback.
const CodeTexts* FindCode(FunctionCode code) {
    code = fc::WithoutLowBattery(code);
    const auto it = std::find_if(std::begin(kCodeTexts), std::end(kCodeTexts),
                                 [code](const CodeTexts& row) { return row.Code == code; });
    return it == std::end(kCodeTexts) ? nullptr : it;
}

constexpr PrefixRow kPrefixes[] = {
    {-3, "dB", fc::kDecibel}, // the decibel reading shows as "dBm"
    {-9, "n"},
    {-6, "u"},
    {-3, "m"},
    {3, "k"},
    {6, "M"},
};

// Range rules of the meter memory.
constexpr FunctionCode kVoltCodes[] = {5, 6, 7, 0x10800, 0x1000005, 0x1000006};
constexpr RangeStep kVoltSteps[] = {{-2, -1, -3}};
constexpr int32_t kVoltDefault = 1; // no prefix
constexpr FunctionCode kFaradCodes[] = {8};
constexpr RangeStep kFaradSteps[] = {{-2, -1, -9}, {0, 2, -6}, {3, 4, -3}};
constexpr FunctionCode kThousandsCodes[] = {0x80, 0x180, 0x400};
constexpr FunctionCode kAmpereCodes[] = {0x201, 0x202, 0x203};
constexpr RangeStep kAmpereSteps[] = {{-4, -3, -6}, {-2, -1, -3}};
constexpr FunctionCode kPowerCodes[] = {0x205, 0x20205, 0x40001};
constexpr RangeStep kPowerSteps[] = {{4, 6, 3}};
constexpr FunctionCode kSiemensCodes[] = {0x1000};
constexpr FunctionCode kDecibelCodes[] = {0x2000};

constexpr RangeRule kRangeRules[] = {
    {kVoltCodes, kVoltSteps, kVoltDefault, false},
    {kFaradCodes, kFaradSteps, 0, false},
    {kThousandsCodes, {}, 0, true},
    {kAmpereCodes, kAmpereSteps, 0, false},
    {kPowerCodes, kPowerSteps, 0, false},
    {kSiemensCodes, {}, -9, false},
    {kDecibelCodes, {}, -3, false},
};

constexpr UnitTextTables kMemoryTables{kRangeRules, kPrefixes, {}};

const char* CouplingText(fc::Coupling coupling) {
    switch (coupling) {
    case fc::Coupling::Ac:
        return "AC";
    case fc::Coupling::Dc:
        return "DC";
    case fc::Coupling::DcAc:
        return "DC+AC";
    case fc::Coupling::None:
        break;
    }
    return "";
}

const char* InputText(fc::TemperatureInput input) {
    switch (input) {
    case fc::TemperatureInput::T1:
        return "T1";
    case fc::TemperatureInput::T2:
        return "T2";
    case fc::TemperatureInput::T1MinusT2:
        return "T1-T2";
    case fc::TemperatureInput::None:
        break;
    }
    return "";
}

// The length is read back from dest after the write and not taken from text, so it tells what dest
// really holds when the text had to be cut.
int32_t WriteText(std::string_view text, std::span<char> dest) {
    SetFixedText(dest, text);
    return static_cast<int32_t>(FixedText(dest).size());
}

} // namespace

// "?" does not prove that the code is unknown: 0x205, for one, has a row whose live text is "?".
std::string FuncUnitString(FunctionCode code) {
    const CodeTexts* row = FindCode(code);
    return row ? row->LiveUnit : kUnknownLiveUnit;
}

int32_t ExponentOfRange(FunctionCode code, std::string_view range) {
    return ExponentOfRange(kMemoryTables, code, range);
}

int32_t PrefixText(FunctionCode code, int32_t exponent, std::span<char> dest) {
    return PrefixText(kMemoryTables, code, exponent, dest);
}

// For decibel, 0x2000, this writes just "m" and returns 1, given room; the "dB" in front comes
// from PrefixText.
int32_t UnitText(FunctionCode code, std::span<char> dest) {
    const CodeTexts* row = FindCode(code);
    return WriteText(row ? row->MemoryUnit : kUnknownMemoryUnit, dest);
}

// The temperature input is tested first, so a code that has one never shows its coupling.
std::string MainModeText(FunctionCode code) {
    const fc::CodeClass c = fc::Classify(code);
    if (c.input != fc::TemperatureInput::None) return InputText(c.input);
    return CouplingText(c.coupling);
}

// Same order as the main display, but a coupling gets through for just two codes; a DC code gives
// an empty text here.
std::string SubModeText(FunctionCode code) {
    const fc::CodeClass c = fc::Classify(code);
    if (c.input != fc::TemperatureInput::None) return InputText(c.input);
    return fc::IsAnyOf(code, {fc::kAcVolt, fc::kAcAmpere}) ? CouplingText(c.coupling) : "";
}
