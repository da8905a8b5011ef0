#pragma once
// A list box of text lines that stays as quick with tens of thousands of lines as with ten: every
// line is one text line high, a line's text is asked for only while the line is drawn, and adding a
// line, selecting it and scrolling to it repaint only the lines that change. Up, Down, Page Up,
// Page Down, Home, End and a click select a line; the wheel and the scroll bars scroll. A list of
// another kind of line (TCellGrid's rows of cells) draws its lines itself.
#include <QAbstractScrollArea>
#include <functional>

class QPainter;

class TListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    // The text of the line in a row, asked for while that line is drawn.
    void SetLineSource(std::function<QString(int row)> source);
    int Count() const { return count_; }
    QString Line(int row) const;
    // One more line at the end, whose text the source gives from now on.
    void Append();
    void Clear();

    // The selected line, -1 for none; selecting a line scrolls it into view.
    int ItemIndex() const { return current_; }
    void SetItemIndex(int row);
    // The first line shown at the top.
    int TopIndex() const;

protected:
    // Draws line row into rect (the viewport's full width); x is where its text starts, moved left by
    // the horizontal scroll.
    virtual void PaintLine(QPainter& painter, int row, const QRect& rect, int x, bool selected);
    // The width the horizontal scroll bar lets the lines be seen across.
    virtual int ContentWidth() const;
    // Pixels between a line's text and the next line.
    void SetLinePadding(int pixels);
    int LineHeight() const;
    int WholeLinesShown() const;
    void UpdateScrollRanges();
    void UpdateLine(int row);

    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect LineRect(int row) const;
    void MeasureLines();

    std::function<QString(int)> source_;
    int count_ = 0;
    int current_ = -1;
    int lineHeight_ = 1;
    int linePadding_ = 0;
    int widest_ = 0; // the widest line drawn so far, for the horizontal scroll bar
};
