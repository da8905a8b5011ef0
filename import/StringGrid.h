#pragma once
// A string grid of a few columns whose row 0 is its fixed header row: Cells(col, row) with row 0 the
// header texts and rows 1 .. RowCount() - 1 the data rows, shown by a table view. Cells show their
// texts on one line and whole: where a column is too narrow for a text, the grid takes a smaller font.
#include <QFont>
#include <QString>
#include <QTableView>
#include <array>
#include <vector>

class TStringGridModel;

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;

    TStringGrid(const QString& name, QWidget* parent);

    int RowCount() const;        // the header row included
    void SetRowCount(int count); // at least the header row remains
    QString Cells(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    int Row() const { return row_; }
    void SetRow(int row);

private:
    void ShowCurrentRow();
    // Measures a new text and takes a smaller font when it does not fit its column.
    void FitText(int col, const QString& text);
    void ApplyFont();

    TStringGridModel* model_;
    int row_ = 1;
    bool showPending_ = false;
    std::array<double, kColumns> widest_{}; // the widest text of each column, in the design font
    int designPixels_ = 0;                  // the design font's pixel size
    int pixels_ = 0;                        // the pixel size of the cells' font now
};
