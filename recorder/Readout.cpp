#include "recorder/Readout.h"

#include "link/FunctionCode.h"

namespace {

constexpr uint32_t kOhmDecibel = 8320;
constexpr uint32_t kOhmHigh = 384;

bool IsDegree(uint32_t code) {
    return code == fc::kDegreeC || code == fc::kDegreeF;
}

bool IsOhm(uint32_t code) {
    return code == fc::kOhm || code == kOhmHigh || code == kOhmDecibel;
}

struct TFixedSuffix {
    uint32_t code;
    const char* suffix;
};

// Codes whose plotted values are scaled or named apart from the unit text.
constexpr TFixedSuffix kFixedSuffixes[] = {
    {fc::kFarad, "(uF)"},   {fc::kOhm, "(Ohm)"},    {kOhmHigh, "(Ohm)"},
    {kOhmDecibel, "(Ohm)"}, {fc::kSiemens, "(nS)"}, {fc::kDecibel, "(dBm)"},
};

} // namespace

TPanelStyle PrefixPanelStyle(uint32_t code) {
    code = fc::WithoutLowBattery(code);
    if (IsDegree(code)) return {kSymbolFont, Qt::AlignRight | Qt::AlignVCenter};
    return {kReadoutFont, Qt::AlignCenter};
}

TPanelStyle UnitPanelStyle(uint32_t code) {
    code = fc::WithoutLowBattery(code);
    if (IsDegree(code)) return {kReadoutFont, Qt::AlignLeft | Qt::AlignVCenter};
    if (IsOhm(code)) return {kSymbolFont, Qt::AlignCenter};
    return {kReadoutFont, Qt::AlignCenter};
}

QString AxisLabelFor(uint32_t code, const QString& unitText) {
    code = fc::WithoutLowBattery(code);
    for (const auto& fixed : kFixedSuffixes)
        if (fixed.code == code) return kAxisLabel + QString::fromLatin1(fixed.suffix);
    return kAxisLabel + QStringLiteral("(") + unitText + QStringLiteral(")");
}
