#pragma once
// A string grid of a few columns whose row 0 is its fixed header row: Cells(col, row) with row 0 the
// header texts and rows 1 .. RowCount() - 1 the data rows, shown by a table view.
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
    TStringGridModel* model_;
    int row_ = 1;
};
