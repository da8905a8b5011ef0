/*
 * Widens controls whose text outgrows their designed width and moves their right-hand neighbours
 * along. KeepTextsWhole starts Fit on the window; Fit recurses into child containers first, so a
 * group's own needs are known before its siblings are placed. The designed geometry is kept as a
 * property on each widget, and the arithmetic starts from it and not from the current geometry, so
 * repeated calls do not add up.
 */
#include "platform/ui/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

const char kDesignProperty[] = "designGeometry";
constexpr int kTouching = 1;

// The first call stores whatever geometry the widget has then as its design, so it must come
// before other code moves or resizes the widget. Later calls return the stored rectangle.
QRect Design(QWidget* w) {
    const QVariant stored = w->property(kDesignProperty);
    if (stored.isValid()) return stored.toRect();
    w->setProperty(kDesignProperty, w->geometry());
    return w->geometry();
}

int TextWidth(const QWidget* w, const QString& text) {
    return w->fontMetrics().horizontalAdvance(text);
}

// The width the control needs to show its own text whole; 0 when it has no text of its own.
int NeededWidth(QWidget* w) {
    const QStyle* style = w->style();
    if (auto* radio = qobject_cast<QRadioButton*>(w))
        return radio->text().isEmpty() ? 0 : radio->sizeHint().width();
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->text().isEmpty() ? 0 : check->sizeHint().width();
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (button->text().isEmpty()) return 0;
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        return TextWidth(w, button->text()) + 2 * (margin + frame);
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A word-wrapped label breaks its text into lines, so it asks for no width of its own.
        if (label->text().isEmpty() || label->wordWrap()) return 0;
        return label->sizeHint().width();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text().isEmpty()) return 0;
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        const QMargins margins = edit->textMargins();
        // The edit's own inner margin of two pixels on either side, as drawn by the style.
        return TextWidth(w, edit->text()) + margins.left() + margins.right() + 2 * frame + 4 + 2;
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty()) return 0;
        return TextWidth(w, group->title()) + 2 * style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, w);
    }
    return 0;
}

std::vector<QWidget*> PlacedChildren(QWidget* container) {
    std::vector<QWidget*> children;
    // Children that a layout places are the layout's business.
    if (container->layout() != nullptr) return children;
    for (QObject* object : container->children())
        if (auto* w = qobject_cast<QWidget*>(object); w != nullptr && !w->isWindow()) children.push_back(w);
    return children;
}

bool SameRow(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Places the children of container; returns the width container needs for them.
int Fit(QWidget* container, const QRect& design) {
    // Child positions are relative to container, so only the size of design matters here, not its
    // origin.
    const std::vector<QWidget*> children = PlacedChildren(container);
    struct Placed {
        QWidget* widget;
        QRect design;
        QRect now;
    };
    std::vector<Placed> placed;
    for (QWidget* child : children) {
        const QRect d = Design(child);
        int width = std::max(d.width(), NeededWidth(child));
        // A nested container takes the largest of its designed width, its title's width and the
        // width its children need.
        if (!PlacedChildren(child).empty()) width = std::max(width, Fit(child, d));
        placed.push_back({child, d, QRect(d.topLeft(), QSize(width, d.height()))});
    }
    // Left to right, so that each control's left neighbours already have their final place when
    // its shift is worked out.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.design.x() < b.design.x(); });
    for (std::size_t i = 0; i < placed.size(); ++i) {
        int shift = placed[i].now.x() - placed[i].design.x();
        for (std::size_t j = 0; j < i; ++j) {
            const Placed& left = placed[j];
            // A control to the left in the same row; designs that touch by a pixel count as side by side.
            const int gap = placed[i].design.left() - (left.design.right() + 1);
            if (!SameRow(left.design, placed[i].design) || gap < -kTouching) continue;
            // Keeps the designed gap. A left control designed at 10 to 59 that now ends at 79,
            // with its neighbour designed at 70, has gap 10 and gives 79 + 1 + 10 - 70 = 20. The
            // largest shift over the left controls wins.
            shift = std::max(shift, left.now.right() + 1 + gap - placed[i].design.left());
        }
        placed[i].now.moveLeft(placed[i].design.x() + shift);
    }
    int designRight = 0, nowRight = 0;
    for (const Placed& p : placed) {
        designRight = std::max(designRight, p.design.right());
        nowRight = std::max(nowRight, p.now.right());
        // Unchanged geometry is not set again; a control that moved or grew earlier gets its
        // designed place back here.
        if (p.widget->geometry() != p.now) p.widget->setGeometry(p.now);
    }
    // The space right of the last control is kept: design width 200 and designed right edge 189
    // leave 10, so a new right edge of 209 needs 220. Without children the result is the design
    // width.
    const int rightMargin = std::max(0, design.width() - 1 - designRight);
    return std::max(design.width(), nowRight + 1 + rightMargin);
}

} // namespace

void KeepTextsWhole(QWidget* window) {
    const QRect design(QPoint(0, 0), Design(window).size());
    const int width = Fit(window, design);
    if (width == window->width()) return;
    // A window of fixed width would clamp a plain resize to its old width, so its limits have to
    // move with it.
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(width);
    else
        window->resize(width, window->height());
}
