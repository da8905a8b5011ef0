/*
 * Draws a table by leaving the rows to the list box and the columns to a QHeaderView that sits in
 * a margin above the viewport. The header holds the column count, the widths and the horizontal
 * offset; painting, hit testing and scrolling all take their x positions from it, so headings and
 * cells stay aligned. Cell text is not stored: PaintLine fetches it through Cell from the source
 * function. The current cell is col_ together with the list box's ItemIndex.
 */
#include "platform/ui/CellGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>

namespace {

constexpr int kCellMargin = 2;
constexpr int kRowPadding = 4; // a row is this much taller than its text, as a grid's rows are

} // namespace

TCellGrid::TCellGrid(QWidget* parent) : TListBox(parent) {
    // The model never gets rows; it only supplies the header view with its columns and labels.
    headerTexts_ = new QStandardItemModel(0, 0, this);
    header_ = new QHeaderView(Qt::Horizontal, this);
    header_->setObjectName(QStringLiteral("Header"));
    header_->setModel(headerTexts_);
    header_->setSectionsClickable(false);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setStretchLastSection(false);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetLinePadding(kRowPadding);
    // The header scrolls with the cells, and a column's new width moves the cells right of it.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, header_, &QHeaderView::setOffset);
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        // ContentWidth is the header's length, so a resized column makes the old scroll range
        // wrong.
        UpdateScrollRanges();
        viewport()->update();
    });
    PlaceHeader();
}

void TCellGrid::SetColumns(const QStringList& headers, int width) {
    headerTexts_->setColumnCount(static_cast<int>(headers.size()));
    headerTexts_->setHorizontalHeaderLabels(headers);
    header_->setDefaultSectionSize(width);
    for (int col = 0; col < ColCount(); ++col) header_->resizeSection(col, width);
    // With fewer columns the current one moves back to the last: column 5 of a grid cut to three
    // becomes 2. With no columns the inner max keeps the upper bound at 0, as clamp needs.
    col_ = std::clamp(col_, 0, std::max(0, ColCount() - 1));
    PlaceHeader();
    UpdateScrollRanges();
    viewport()->update();
}

int TCellGrid::ColCount() const {
    return headerTexts_->columnCount();
}

QString TCellGrid::Header(int col) const {
    return headerTexts_->headerData(col, Qt::Horizontal).toString();
}

int TCellGrid::ColWidth(int col) const {
    return header_->sectionSize(col);
}

void TCellGrid::SetColWidth(int col, int width) {
    header_->resizeSection(col, width);
}

void TCellGrid::SetCellSource(std::function<QString(int, int)> source) {
    cells_ = std::move(source);
    viewport()->update();
}

QString TCellGrid::Cell(int row, int col) const {
    // Without a source, or outside the grid, the text is empty and the source is never called with
    // a bad index.
    if (!cells_ || row < 0 || row >= Count() || col < 0 || col >= ColCount()) return {};
    return cells_(row, col);
}

void TCellGrid::SetCol(int col) {
    // Ignoring a column out of range lets the arrow keys pass col_ - 1 or col_ + 1 unchecked: Left
    // in column 0 stays there.
    if (col < 0 || col >= ColCount() || col == col_) return;
    col_ = col;
    UpdateLine(ItemIndex());
}

void TCellGrid::PlaceHeader() {
    const int height = header_->sizeHint().height();
    setViewportMargins(0, height, 0, 0);
    // The header is a child of the grid, not of the viewport, so it is placed in the grid's own
    // coordinates, in the strip the margin has just freed.
    const QRect inner = contentsRect();
    header_->setGeometry(inner.left(), inner.top(), viewport()->width(), height);
}

QRect TCellGrid::CellRect(const QRect& line, int col) const {
    // sectionViewportPosition already allows for the header's offset, so the rectangle needs no
    // further scrolling.
    return QRect(header_->sectionViewportPosition(col), line.top(), header_->sectionSize(col), line.height());
}

void TCellGrid::PaintLine(QPainter& painter, int row, const QRect& rect, int, bool selected) {
    const QPalette& colours = palette();
    // Half the padding goes above the text: with an ascent of 12 the baseline lies 14 pixels below
    // the row's top.
    const int ascent = fontMetrics().ascent() + kRowPadding / 2;
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    for (int col = 0; col < ColCount(); ++col) {
        const QRect cell = CellRect(rect, col);
        // A column scrolled out of the line is skipped before its text is asked for.
        if (cell.right() < rect.left() || cell.left() > rect.right()) continue;
        const bool current = selected && col == col_;
        if (current) painter.fillRect(cell.adjusted(0, 0, -1, -1), colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        painter.setPen(colours.color(current ? QPalette::HighlightedText : QPalette::Text));
        painter.save();
        // Long text is cut at its own cell, short of the grid lines; restore lifts the clip before
        // the next column is drawn.
        painter.setClipRect(cell.adjusted(0, 0, -1, -1));
        painter.drawText(cell.left() + kCellMargin, cell.top() + ascent, Cell(row, col));
        painter.restore();
    }
}

int TCellGrid::ContentWidth() const {
    return header_->length();
}

void TCellGrid::resizeEvent(QResizeEvent* event) {
    TListBox::resizeEvent(event);
    PlaceHeader();
}

void TCellGrid::mousePressEvent(QMouseEvent* event) {
    const int col = header_->logicalIndexAt(static_cast<int>(event->position().x()));
    // A press to the right of the last column gives -1 and leaves the current column alone.
    if (col >= 0) SetCol(col);
    TListBox::mousePressEvent(event);
}

void TCellGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        SetCol(col_ - 1);
        break;
    case Qt::Key_Right:
        SetCol(col_ + 1);
        break;
    default:
        TListBox::keyPressEvent(event);
        return;
    }
    // The current cell comes into view across the columns.
    const int left = header_->sectionPosition(col_);
    const int right = left + header_->sectionSize(col_);
    // The view scrolls just far enough: a column from 300 to 400 in a viewport 250 wide moves the
    // bar from 0 to 150.
    QScrollBar* bar = horizontalScrollBar();
    if (left < bar->value())
        bar->setValue(left);
    else if (right > bar->value() + viewport()->width())
        bar->setValue(right - viewport()->width());
}
