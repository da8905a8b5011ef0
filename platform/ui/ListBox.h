#pragma once
// A list box of text lines that stays as quick with tens of thousands of lines as with ten: every
// line is one text line high, a line's text is asked for only while the line is drawn, and adding a
// line, selecting it and scrolling to it repaint only the lines that change. Up, Down, Page Up,
// Page Down, Home, End and a click select a line; the wheel and the scroll bars scroll.
#include <QAbstractScrollArea>
#include <functional>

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
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int LineHeight() const;
    int WholeLinesShown() const;
    QRect LineRect(int row) const;
    void UpdateScrollRanges();
    void UpdateLine(int row);

    std::function<QString(int)> source_;
    int count_ = 0;
    int current_ = -1;
    int lineHeight_ = 1;
    int widest_ = 0; // the widest line drawn so far, for the horizontal scroll bar
};
