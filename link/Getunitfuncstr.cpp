#include "link/Getunitfuncstr.h"

#include "link/UnitTextTables.h"
#include "records/FixedText.h"

#include <algorithm>
#include <array>

namespace {

struct CodeTexts {
    FunctionCode Code;
    const char* LiveUnit;   // FuncUnitString
    const char* MemoryUnit; // UnitText
    const char* Mode;       // main display
    bool SubShowsMode;      // the sub display shows the same mode text
};

constexpr const char* kUnknownLiveUnit = "?";
constexpr const char* kUnknownMemoryUnit = "";

// Every code the lookups know. The ohm codes' "W" is the ohm sign; the watt code's "W" is a watt.
constexpr CodeTexts kCodeTexts[] = {
    {0, "", "", "", false},
    {0x4, "V", "V", "", false},
    {0x5, "V", "V", "AC", true},
    {0x6, "V", "V", "DC", false},
    {0x7, "V", "V", "DC+AC", false},
    {0x14, "V", "V", "", false},
    {0x1000005, "V", "V", "AC", false},
    {0x1000006, "V", "V", "DC", false},
    {0x8, "F", "F", "", false},
    {0x20, "?", "C", "", false},
    {0x40, "?", "F", "", false},
    {0x80, "W", "W", "", false},
    {0x180, "W", "W", "", false},
    {0x2080, "W", "W", "", false},
    {0x201, "A", "A", "AC", true},
    {0x202, "A", "A", "DC", false},
    {0x203, "A", "A", "DC+AC", false},
    {0x205, "?", "VA", "", false},
    {0x20205, "?", "VAR", "", false},
    {0x40001, "?", "W", "", false},
    {0x400, "Hz", "Hz", "", false},
    {0x800, "%", "%", "", false},
    {0x10800, "?", "%", "", false},
    {0x200000, "%", "", "", false},
    {0x1000, "S", "S", "", false},
    {0x2000, "dB", "m", "", false},
    {0x4000, "", "", "T2", true},
    {0x4020, "", "C", "T2", true},
    {0x4040, "", "F", "T2", true},
    {0x8000, "", "", "T1", true},
    {0x8020, "", "C", "T1", true},
    {0x8040, "", "F", "T1", true},
    {0xC000, "", "", "T1-T2", true},
    {0xC020, "", "C", "T1-T2", true},
    {0xC040, "", "F", "T1-T2", true},
};

const CodeTexts* FindCode(FunctionCode code) {
    const auto it = std::find_if(std::begin(kCodeTexts), std::end(kCodeTexts),
                                 [code](const CodeTexts& row) { return row.Code == code; });
    return it == std::end(kCodeTexts) ? nullptr : it;
}

constexpr PrefixRow kPrefixes[] = {
    {-3, "dB", fc::kDecibel}, // the decibel reading shows as "dBm"
    {-9, "n"}, {-6, "u"}, {-3, "m"}, {3, "k"}, {6, "M"},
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

int32_t WriteText(std::string_view text, std::span<char> dest) {
    SetFixedText(dest, text);
    return static_cast<int32_t>(FixedText(dest).size());
}

} // namespace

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

int32_t UnitText(FunctionCode code, std::span<char> dest) {
    const CodeTexts* row = FindCode(fc::WithoutLowBattery(code));
    return WriteText(row ? row->MemoryUnit : kUnknownMemoryUnit, dest);
}

std::string MainModeText(FunctionCode code) {
    const CodeTexts* row = FindCode(code);
    return row ? row->Mode : "";
}

std::string SubModeText(FunctionCode code) {
    const CodeTexts* row = FindCode(code);
    return row && row->SubShowsMode ? row->Mode : "";
}
