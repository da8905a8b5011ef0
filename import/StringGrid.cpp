/*
 * Shows a small text grid through a table view and a private model, where the grid's row 0 is the
 * model's header and grid row r is model row r - 1. Every text set is measured in the design font,
 * and the widest one of each column decides, together with the column widths, the one font size
 * that all cells and the header use. Setting the current row only notes it; selecting and
 * scrolling happen later, once, through a queued call.
 */
#include "import/StringGrid.h"

#include <QAbstractTableModel>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>

namespace {

constexpr int kSmallestPixels = 8; // below it a text is no longer read; it is cut instead
constexpr int kRowPadding = 6;

} // namespace

// Holds the header texts and the data rows. In Cell and SetCell a negative dataRow means the
// header; a column or row outside the grid reads as an empty text and is ignored on writing.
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

    // Views must be told the exact rows that come or go, around the change itself: growing from 1
    // row to 3 announces rows 1 to 2, shrinking back announces the same two.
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
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    // Taken before ApplyFont first changes the font, as all later sizes are scaled from this one.
    designPixels_ = QFontInfo(font()).pixelSize();
    // A column given another width may hold its texts in another font.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ApplyFont(); });
    ApplyFont();
    SetRowCount(1);
}

// Measures in the design font, not the current one, so that widths taken at different font sizes
// can be compared. The widest width only grows: replacing a long text with a short one does not
// bring the larger font back.
void TStringGrid::FitText(int col, const QString& text) {
    if (col < 0 || col >= kColumns) return;
    QFont design = font();
    design.setPixelSize(designPixels_);
    const double width = QFontMetricsF(design).horizontalAdvance(text);
    if (width <= widest_[static_cast<std::size_t>(col)]) return;
    widest_[static_cast<std::size_t>(col)] = width;
    ApplyFont();
}

void TStringGrid::ApplyFont() {
    // The cell's own margins: the focus frame and one pixel on either side.
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    double scale = 1.0;
    for (int c = 0; c < kColumns; ++c) {
        const double widest = widest_[static_cast<std::size_t>(c)];
        const int room = columnWidth(c) - padding;
        // The tightest column decides for the whole grid: a text 80 wide with room for 40 gives
        // 0.5, so a 16 pixel design font becomes 8.
        if (widest > 0 && room > 0) scale = std::min(scale, room / widest);
    }
    const int pixels = std::clamp(static_cast<int>(designPixels_ * scale), kSmallestPixels, designPixels_);
    // This runs at every column resize and every new widest text; setting an unchanged font would
    // cost a new layout each time.
    if (pixels == pixels_) return;
    pixels_ = pixels;
    QFont fitted = font();
    fitted.setPixelSize(pixels);
    setFont(fitted);
    horizontalHeader()->setFont(fitted);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(fitted).height() + kRowPadding);
}

int TStringGrid::RowCount() const {
    return model_->rowCount() + 1;
}

void TStringGrid::SetRowCount(int count) {
    model_->Resize(std::max(count, 1) - 1);
    // Keeps the current row inside the grid. When just the header is left it becomes 0, which
    // ShowCurrentRow passes over.
    if (row_ >= RowCount()) row_ = RowCount() - 1;
}

QString TStringGrid::Cells(int col, int row) const {
    return model_->Cell(col, row - 1);
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
    model_->SetCell(col, row - 1, text);
    FitText(col, text);
}

void TStringGrid::SetRow(int row) {
    if (row < 1 || row >= RowCount()) return;
    row_ = row;
    // The view selects the current row and brings it into view when the program next lets it paint,
    // once for all the rows a load has added meanwhile.
    if (showPending_) return;
    showPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { ShowCurrentRow(); }, Qt::QueuedConnection);
}

// Runs from the event loop, after rows may have been removed again, so the row is checked once
// more. The flag is dropped first, so that the next SetRow can queue a new call.
void TStringGrid::ShowCurrentRow() {
    showPending_ = false;
    if (row_ < 1 || row_ >= RowCount()) return;
    const QModelIndex index = model_->index(row_ - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}
