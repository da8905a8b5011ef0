#include "platform/ui/ListBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace {

constexpr int kTextMargin = 2;

} // namespace

TListBox::TListBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The scroll bars paint every pixel of theirs: what lies under them need not be painted first.
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
    MeasureLines();
}

void TListBox::MeasureLines() {
    lineHeight_ = std::max(1, fontMetrics().height() + linePadding_);
}

void TListBox::SetLinePadding(int pixels) {
    linePadding_ = std::max(0, pixels);
    MeasureLines();
    UpdateScrollRanges();
    viewport()->update();
}

void TListBox::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        MeasureLines();
        UpdateScrollRanges();
        viewport()->update();
    }
}

void TListBox::SetLineSource(std::function<QString(int)> source) {
    source_ = std::move(source);
    viewport()->update();
}

QString TListBox::Line(int row) const {
    return source_ && row >= 0 && row < count_ ? source_(row) : QString();
}

void TListBox::Append() {
    ++count_;
    QScrollBar* bar = verticalScrollBar();
    // A range change posts the area a check whether the bar is to show or hide. Once the range is
    // not empty, a longer one changes nothing there: the check (an event a line while lines come
    // faster than events are handled, as when a file loads) is left out.
    const QSignalBlocker quiet(bar->maximum() > 0 ? bar : nullptr);
    bar->setMaximum(std::max(0, count_ - WholeLinesShown()));
    UpdateLine(count_ - 1);
}

void TListBox::Clear() {
    count_ = 0;
    current_ = -1;
    widest_ = 0;
    UpdateScrollRanges();
    viewport()->update();
}

int TListBox::TopIndex() const {
    return verticalScrollBar()->value();
}

void TListBox::SetItemIndex(int row) {
    row = row < 0 || row >= count_ ? -1 : row;
    if (row == current_) return;
    const int previous = current_;
    current_ = row;
    UpdateLine(previous);
    if (row >= 0) {
        const int top = TopIndex();
        const int shown = std::max(1, WholeLinesShown());
        if (row < top)
            verticalScrollBar()->setValue(row);
        else if (row >= top + shown)
            verticalScrollBar()->setValue(row - shown + 1);
    }
    UpdateLine(row);
}

int TListBox::LineHeight() const {
    return lineHeight_;
}

int TListBox::WholeLinesShown() const {
    return viewport()->height() / LineHeight();
}

QRect TListBox::LineRect(int row) const {
    return QRect(0, (row - TopIndex()) * LineHeight(), viewport()->width(), LineHeight());
}

void TListBox::UpdateLine(int row) {
    if (row < 0 || row >= count_) return;
    const QRect rect = LineRect(row);
    if (rect.intersects(viewport()->rect())) viewport()->update(rect);
}

void TListBox::UpdateScrollRanges() {
    const int shown = WholeLinesShown();
    verticalScrollBar()->setRange(0, std::max(0, count_ - shown));
    verticalScrollBar()->setPageStep(std::max(1, shown));
    horizontalScrollBar()->setRange(0, std::max(0, ContentWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void TListBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void TListBox::scrollContentsBy(int dx, int dy) {
    // The lines already drawn move; only the ones scrolled in are drawn.
    viewport()->scroll(dx, dy * LineHeight());
}

void TListBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int height = LineHeight();
    const int top = TopIndex();
    const QRect area = event->rect();
    const int first = top + std::max(0, area.top() / height);
    const int last = std::min(count_ - 1, top + area.bottom() / height);
    const int x = kTextMargin - horizontalScrollBar()->value();
    const int contentWidth = ContentWidth();
    for (int row = first; row <= last; ++row) PaintLine(painter, row, LineRect(row), x, row == current_);
    if (ContentWidth() != contentWidth) UpdateScrollRanges();
}

void TListBox::PaintLine(QPainter& painter, int row, const QRect& rect, int x, bool selected) {
    const QString text = Line(row);
    const QPalette& colours = palette();
    if (selected) painter.fillRect(rect, colours.brush(QPalette::Highlight));
    painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(x, rect.top() + fontMetrics().ascent(), text);
    widest_ = std::max(widest_, fontMetrics().horizontalAdvance(text));
}

int TListBox::ContentWidth() const {
    return widest_ + 2 * kTextMargin;
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    const int row = TopIndex() + static_cast<int>(event->position().y()) / LineHeight();
    if (row < count_) SetItemIndex(row);
    QAbstractScrollArea::mousePressEvent(event);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    if (count_ == 0) return QAbstractScrollArea::keyPressEvent(event);
    const int page = std::max(1, WholeLinesShown());
    const int at = std::max(current_, 0);
    int row = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        row = at - 1;
        break;
    case Qt::Key_Down:
        row = current_ + 1;
        break;
    case Qt::Key_PageUp:
        row = at - page;
        break;
    case Qt::Key_PageDown:
        row = at + page;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = count_ - 1;
        break;
    default:
        return QAbstractScrollArea::keyPressEvent(event);
    }
    SetItemIndex(std::clamp(row, 0, count_ - 1));
}
