/*
 * Sets the fonts, texts and colours of panels, leaving alone what would not change. The text given
 * to a panel is kept in a property on the widget, and Show works out the visible characters from
 * it and the current font. SetPanelFont and SetPanelText both end in Show, so they may be called
 * in either order.
 */
#include "displays/PanelText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTextProperty = "panelText";

// The Symbol font's letters, A to Z and a to z.
const char16_t kGreekUpper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
// Indexed by the distance from 'a', so the order must follow the Latin letters: 'm' is index 12,
// the mu.
const char16_t kGreekLower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";

bool IsSymbolRequest(const QLabel* panel) {
    // This is the family asked for; HasRealSymbolFont looks at the one the system chose for it.
    return panel->font().family() == QLatin1String(kSymbolFont);
}

bool HasRealSymbolFont(const QLabel* panel) {
    // The installed Symbol font (a URW or the original) maps the letters to Greek itself.
    return QFontInfo(panel->font()).family().contains(QLatin1String("Symbol"), Qt::CaseInsensitive);
}

void Show(QLabel* panel) {
    const QString text = PanelText(panel);
    panel->setText(IsSymbolRequest(panel) && !HasRealSymbolFont(panel) ? SymbolGlyphs(text) : text);
}

} // namespace

QString SymbolGlyphs(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Only ASCII letters index the tables; digits, signs and spaces pass through. "kW" becomes
        // a kappa and an omega.
        if (u >= 'A' && u <= 'Z')
            c = QChar(kGreekUpper[u - 'A']);
        else if (u >= 'a' && u <= 'z')
            c = QChar(kGreekLower[u - 'a']);
    }
    return out;
}

void SetPanelFont(QLabel* panel, const QString& family) {
    QFont font = panel->font();
    if (font.family() == family) return;
    font.setFamily(family);
    panel->setFont(font);
    // The kept text is the same, but the new family may need other characters for it.
    Show(panel);
}

void SetPanelText(QLabel* panel, const QString& text) {
    // The displays set every panel with every reading: a text that stays is not set again.
    const QVariant shown = panel->property(kTextProperty);
    // The isValid test tells a panel never given a text from one given an empty text.
    if (shown.isValid() && shown.toString() == text) return;
    panel->setProperty(kTextProperty, text);
    Show(panel);
}

QString PanelText(const QLabel* panel) {
    const QVariant text = panel->property(kTextProperty);
    return text.isValid() ? text.toString() : panel->text();
}

void SetPointSize(QWidget* widget, int size) {
    QFont font = widget->font();
    // A font sized in pixels reports -1 here, so it never counts as unchanged.
    if (font.pointSize() == std::max(1, size)) return;
    font.setPointSize(std::max(1, size));
    widget->setFont(font);
}

void SetFontSize(QWidget* widget, int size) {
    constexpr int kPointsPerInch = 72;
    if (size >= 0) {
        SetPointSize(widget, size);
        return;
    }
    // The result is positive, which SetFontHeight takes as a cell height: size -9 at 96 dots per
    // inch gives 9 * 96 / 72 = 12 pixels.
    SetFontHeight(widget, static_cast<int>(std::lround(-size * widget->logicalDpiY() / double(kPointsPerInch))));
}

void SetFontHeight(QWidget* widget, int height) {
    QFont font = widget->font();
    int pixels = -height;
    if (height > 0) {
        // The character's share of its cell, measured on the font at a large size.
        constexpr int kProbePixels = 100;
        QFont probe = font;
        probe.setPixelSize(kProbePixels);
        const int cell = std::max(1, QFontMetrics(probe).height());
        // Scales the wanted cell by the probe's ratio: if 100 pixels give a cell of 117, a height
        // of 14 gives 1400 / 117, rounded to 12.
        pixels = static_cast<int>(std::lround(double(height) * kProbePixels / cell));
    }
    // A height of 0 arrives here as 0, and Qt accepts only pixel sizes above 0.
    pixels = std::max(1, pixels);
    if (font.pixelSize() == pixels) return;
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void ShowPrefixAndUnit(QLabel* prefixPanel, QLabel* unitPanel, FunctionCode code, const QString& prefix,
                       const QString& unit) {
    const bool degree = fc::IsPlainDegree(code);
    SetPanelFont(prefixPanel, QString::fromLatin1(degree ? kSymbolFont : kPanelFont));
    // With the unit aligned left below, prefix and unit of a degree reading lean towards each
    // other.
    prefixPanel->setAlignment(degree ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
    SetPanelText(prefixPanel, prefix);
    SetPanelFont(unitPanel, QString::fromLatin1(fc::IsOhm(code) ? kSymbolFont : kPanelFont));
    unitPanel->setAlignment(degree ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    SetPanelText(unitPanel, unit);
}

void SetPanelColours(QWidget* widget, QColor background, QColor text) {
    // The displays set their colours with every reading; an unchanged palette is left alone.
    if (widget->autoFillBackground() && widget->palette().color(QPalette::Window) == background &&
        widget->palette().color(QPalette::WindowText) == text)
        return;
    // Starts from the widget's own palette, so the other colour roles stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    // Without this a plain label does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

QFrame* MakePanelContainer(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::NoFrame);
    return frame;
}

QLabel* MakeLcdPanel(QWidget* parent, const char* name, const char* family, int pixelHeight) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    QFont font(QString::fromLatin1(family));
    // Sets the character size itself, as a negative height would in SetFontHeight, not the cell
    // height.
    font.setPixelSize(pixelHeight);
    panel->setFont(font);
    SetPanelColours(panel, Qt::black);
    return panel;
}
