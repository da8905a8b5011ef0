/*
 * Chooses fonts, alignment and text for a reading from its function code, so that panels, grid
 * cells and axis label treat degrees and ohms consistently. The style functions only compute; the
 * two setters apply a result to a label.
 */
#include "recorder/Readout.h"

#include "link/FunctionCode.h"
#include "records/FixedText.h"
#include "records/Records.h"

#include <QLabel>

namespace {

struct TFixedSuffix {
    fc::Quantity quantity;
    const char* suffix;
};

// Quantities whose plotted values are scaled or named apart from the unit text.
constexpr TFixedSuffix kFixedSuffixes[] = {
    {fc::Quantity::Farad, "(uF)"},
    {fc::Quantity::Ohm, "(Ohm)"},
    {fc::Quantity::Siemens, "(nS)"},
    {fc::Quantity::Decibel, "(dBm)"},
};

} // namespace

TPanelStyle PrefixPanelStyle(uint32_t code) {
    // Counterpart of the plain degree case in UnitPanelStyle: the prefix takes the symbol font and
    // the right edge, the unit the text font and the left edge.
    if (fc::IsPlainDegree(code)) return {kSymbolFont, Qt::AlignRight | Qt::AlignVCenter};
    return {kReadoutFont, Qt::AlignCenter};
}

TPanelStyle UnitPanelStyle(uint32_t code) {
    if (fc::IsPlainDegree(code)) return {kReadoutFont, Qt::AlignLeft | Qt::AlignVCenter};
    if (fc::IsOhm(code)) return {kSymbolFont, Qt::AlignCenter};
    return {kReadoutFont, Qt::AlignCenter};
}

QString AxisLabelFor(uint32_t code, const QString& unitText, bool emptyUnitInBrackets) {
    const fc::Quantity quantity = fc::Classify(code).quantity;
    // A fixed suffix wins over unitText, so a Farad code gives "Reading(uF)" whatever the caller
    // passes. Otherwise "V" gives "Reading(V)", and an empty unit "Reading()" or plain "Reading".
    for (const auto& fixed : kFixedSuffixes)
        if (fixed.quantity == quantity) return kAxisLabel + QString::fromLatin1(fixed.suffix);
    if (unitText.isEmpty() && !emptyUnitInBrackets) return kAxisLabel;
    return kAxisLabel + QStringLiteral("(") + unitText + QStringLiteral(")");
}

void ApplyReadoutStyle(QLabel* panel, const TPanelStyle& style) {
    if (panel->font().family() != style.Font) {
        QFont font = panel->font();
        font.setFamily(style.Font);
        panel->setFont(font);
    }
    if (panel->alignment() != style.Alignment) panel->setAlignment(style.Alignment);
}

void SetReadoutText(QLabel* panel, const QString& text) {
    if (panel->text() != text) panel->setText(text);
}

QString ReadingWithUnit(const TRecord& record) {
    // A plain string carries no font, so the ohm sign that UnitPanelStyle gets from the symbol
    // font has to be spelt out here.
    return FieldText(record.DisplayStr) + FieldText(record.PrefixStr) +
           (fc::IsOhm(record.Code) ? QStringLiteral(" Ohm") : FieldText(record.UnitStr));
}
