#pragma once
// A grid of text cells under a row of column headers, as quick with a million rows as with ten: it
// is a list box (TListBox) whose lines are cut into columns, so a cell's text is asked for only
// while its row is drawn, and a new row repaints only itself. The user may widen or narrow the
// columns by dragging their headers' edges. One cell is current: a click, the arrow keys and
// Page Up, Page Down, Home and End move it; its row is the list box's selected line.
#include "platform/ui/ListBox.h"

#include <QStringList>
#include <functional>

class QHeaderView;
class QStandardItemModel;

class TCellGrid : public TListBox {
    Q_OBJECT
public:
    explicit TCellGrid(QWidget* parent = nullptr);

    // The columns: one a header text, each width pixels wide.
    void SetColumns(const QStringList& headers, int width);
    int ColCount() const;
    QString Header(int col) const;
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);

    // The text of the cell in a column of a row, asked for while the row is drawn.
    void SetCellSource(std::function<QString(int row, int col)> source);
    QString Cell(int row, int col) const;

    // The current cell's column; its row is ItemIndex().
    int Col() const { return col_; }
    void SetCol(int col);

    QHeaderView* HeaderView() const { return header_; }

protected:
    void PaintLine(QPainter& painter, int row, const QRect& rect, int x, bool selected) override;
    int ContentWidth() const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceHeader();
    // The cell's rectangle in the viewport, in the line's rectangle.
    QRect CellRect(const QRect& line, int col) const;

    QStandardItemModel* headerTexts_;
    QHeaderView* header_;
    std::function<QString(int, int)> cells_;
    int col_ = 0;
};
