#pragma once
// Texts of the display panels in the fonts the windows ask for. A panel that asks for "Symbol"
// shows the letter W as the ohm sign, as the Symbol font does; the text kept is still "W".
#include "link/FunctionCode.h"

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

constexpr const char* kPanelFont = "Airal";
constexpr const char* kSymbolFont = "Symbol";

void SetPanelFont(QLabel* panel, const QString& family);
// Shows text; under "Symbol" without a real Symbol font, the Latin letters become their Greek signs.
void SetPanelText(QLabel* panel, const QString& text);
// The text a panel was given, before any Symbol mapping.
QString PanelText(const QLabel* panel);
// Point sizes from the windows' formulas; a size of zero or less becomes 1.
void SetPointSize(QWidget* widget, int size);
// Font sizes as the original class library took them: a size of n >= 0 is n points, a negative
// size -n the height of a character cell (internal leading included) of n points.
void SetFontSize(QWidget* widget, int size);
// A font height in pixels: a negative height -h is a character h pixels high, a positive one the
// height of its cell (internal leading included); at least 1 pixel.
void SetFontHeight(QWidget* widget, int height);
// The Greek sign that the Symbol font shows for a Latin letter (W: the ohm sign); others unchanged.
QString SymbolGlyphs(const QString& text);

// The prefix and unit panels beside a value, in "Airal" and centred; for a degree reading (codes 32
// and 64) the prefix in "Symbol" right-justified and the unit left-justified; for an ohm reading the
// unit in "Symbol", where "W" is the ohm sign.
void ShowPrefixAndUnit(QLabel* prefixPanel, QLabel* unitPanel, FunctionCode code, const QString& prefix,
                       const QString& unit);
// The displays' LCD colours: lime text on black.
inline const QColor kLcdText{0, 255, 0};
void SetPanelColours(QWidget* widget, QColor background, QColor text = kLcdText);
// A frame that holds panels, without a border of its own.
QFrame* MakePanelContainer(QWidget* parent, const char* name);
// A black LCD panel with lime text, centred, in the font family at a pixel height.
QLabel* MakeLcdPanel(QWidget* parent, const char* name, const char* family, int pixelHeight);
