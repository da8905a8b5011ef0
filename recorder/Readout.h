#pragma once
// How the recorder and the graph viewer show one sample's texts: the fonts and alignment of the
// prefix and unit panels, and the Y-axis label that names the plotted unit.
#include <QString>
#include <Qt>
#include <cstdint>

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
// "Reading" with the unit in brackets: the fixed units of the scaled codes, else unitText; an empty
// unitText in brackets too, or no brackets.
QString AxisLabelFor(uint32_t code, const QString& unitText, bool emptyUnitInBrackets = true);

inline const QString kAxisLabel = QStringLiteral("Reading");
