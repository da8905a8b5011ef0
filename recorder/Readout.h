#pragma once
// How the recorder, the graph viewer and the import windows show one reading's texts: the fonts and
// alignment of the prefix and unit panels, the reading as a grid cell shows it, and the Y-axis
// label that names the plotted unit.
#include <QString>
#include <Qt>
#include <cstdint>

class QLabel;
struct TRecord;

struct TPanelStyle {
    QString Font;
    Qt::Alignment Alignment;
    bool operator==(const TPanelStyle&) const = default;
};

inline const QString kReadoutFont = QStringLiteral("Airal");
inline const QString kSymbolFont = QStringLiteral("Symbol"); // "W" is the ohm sign in it

// The prefix panel for a sample of function code code.
TPanelStyle PrefixPanelStyle(uint32_t code);
// The unit panel.
TPanelStyle UnitPanelStyle(uint32_t code);
// Change only what differs: a new font makes a styled panel polish itself again, which costs much
// when a long load writes the panels again and again.
void ApplyReadoutStyle(QLabel* panel, const TPanelStyle& style);
void SetReadoutText(QLabel* panel, const QString& text);

// The display text, prefix and unit of a record, " Ohm" in place of the unit for resistances.
QString ReadingWithUnit(const TRecord& record);

// "Reading" with the unit in brackets: the fixed units of the scaled codes, else unitText; an empty
// unitText in brackets too, or no brackets.
QString AxisLabelFor(uint32_t code, const QString& unitText, bool emptyUnitInBrackets = true);

inline const QString kAxisLabel = QStringLiteral("Reading");
