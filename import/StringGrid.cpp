#include "import/StringGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>

class TStringGridModel : public QAbstractTableModel {
public:
    using Row = std::array<QString, TStringGrid::kColumns>;

    explicit TStringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : TStringGrid::kColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
            section >= TStringGrid::kColumns)
            return {};
        return header_[static_cast<std::size_t>(section)];
    }

    void Resize(int dataRows) {
        const int now = rowCount();
        if (dataRows > now) {
            beginInsertRows({}, now, dataRows - 1);
            rows_.resize(static_cast<std::size_t>(dataRows));
            endInsertRows();
        } else if (dataRows < now) {
            beginRemoveRows({}, dataRows, now - 1);
            rows_.resize(static_cast<std::size_t>(dataRows));
            rows_.shrink_to_fit();
            endRemoveRows();
        }
    }
    QString Cell(int col, int dataRow) const {
        if (col < 0 || col >= TStringGrid::kColumns) return {};
        if (dataRow < 0) return header_[static_cast<std::size_t>(col)];
        if (dataRow >= rowCount()) return {};
        return rows_[static_cast<std::size_t>(dataRow)][static_cast<std::size_t>(col)];
    }
    void SetCell(int col, int dataRow, const QString& text) {
        if (col < 0 || col >= TStringGrid::kColumns) return;
        if (dataRow < 0) {
            header_[static_cast<std::size_t>(col)] = text;
            emit headerDataChanged(Qt::Horizontal, col, col);
            return;
        }
        if (dataRow >= rowCount()) return;
        rows_[static_cast<std::size_t>(dataRow)][static_cast<std::size_t>(col)] = text;
        emit dataChanged(index(dataRow, col), index(dataRow, col));
    }

private:
    Row header_;
    std::vector<Row> rows_;
};

TStringGrid::TStringGrid(const QString& name, QWidget* parent) : QTableView(parent) {
    setObjectName(name);
    model_ = new TStringGridModel(this);
    setModel(model_);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetRowCount(1);
}

int TStringGrid::RowCount() const {
    return model_->rowCount() + 1;
}

void TStringGrid::SetRowCount(int count) {
    model_->Resize(std::max(count, 1) - 1);
    if (row_ >= RowCount()) row_ = RowCount() - 1;
}

QString TStringGrid::Cells(int col, int row) const {
    return model_->Cell(col, row - 1);
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
    model_->SetCell(col, row - 1, text);
}

void TStringGrid::SetRow(int row) {
    if (row < 1 || row >= RowCount()) return;
    row_ = row; // the current row; the view is left alone, so that long loads stay quick
}
