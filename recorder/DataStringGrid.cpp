#include "recorder/DataStringGrid.h"

#include "displays/AnalogMeter.h"
#include "displays/DigitalMeter.h"
#include "displays/Pictures.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/DataListLine.h"
#include "recorder/Globalvar.h"
#include "shell/Globalvar.h"
#include "shell/Main.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QListView>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

TDataStringGridForm* DataStringGridForm = nullptr;

// The lines of one sheet: the DataBuffer indexes of its samples, their texts built on demand.
class TDataListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(indexes_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
        const int32_t sample = indexes_[static_cast<std::size_t>(index.row())];
        if (sample >= DataBuffer.Count()) return {}; // the buffer went before its clear message
        return QString::fromLatin1(DataListLine(sample, DataBuffer[sample]));
    }

    void Append(int32_t sample) {
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        indexes_.push_back(sample);
        endInsertRows();
    }

    void Clear() {
        beginResetModel();
        indexes_.clear();
        indexes_.shrink_to_fit();
        endResetModel();
    }

private:
    std::vector<int32_t> indexes_;
};

namespace {

constexpr int kCaptionId = 103;   // "Data list"
constexpr int kNoMemoryId = 9006; // "Insufficient system memory !"
constexpr int kIconId = 4;
constexpr uint32_t kWmGetMinMaxInfo = 36;

int OuterHeightOf(const TForm* form) {
    return form ? form->OuterHeight() : 0;
}

void ShowNoMemory(QWidget* owner) {
    ShowMessageById(owner, kErrorCaptionId, kNoMemoryId);
}

} // namespace

TDataStringGridForm::TDataStringGridForm(QWidget* parent)
    : TForm(QStringLiteral("DataStringGridForm"), parent), PageControl(new QTabWidget(this)) {
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(rect());

    const int top =
        OuterHeightOf(FormMain) + OuterHeightOf(DigitalMeterForm) + OuterHeightOf(AnalogMeterForm);
    SetBounds(0, top, ScreenWidth() / 4, ScreenHeight() - top - TaskbarHeight);
    setWindowIcon(LoadIconResource(kIconId));
    setWindowTitle(LoadStr(kCaptionId));
    FormCreate();
    show();
}

TDataStringGridForm::~TDataStringGridForm() {
    FormDestroy();
}

void TDataStringGridForm::FormCreate() {
    CurrentSheet = 0;
    if (AddDataSheet(1)) CurrentSheet = 1;
}

void TDataStringGridForm::FormDestroy() {
    RemoveDataSheets();
}

void TDataStringGridForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case UM_DATALIST_CLEAR:
        ClearDataList();
        return;
    case UM_DATALIST_ADD:
        AddDataListLine(message.WParam);
        return;
    case kWmGetMinMaxInfo:
        return; // the limits are applied by changeEvent and the minimum size
    default:
        TForm::Dispatch(message);
    }
}

TDataStringGridForm::MinMaxInfo TDataStringGridForm::WMGetMinMaxInfo() const {
    const int sw = ScreenWidth();
    const int sh = ScreenHeight();
    const int mh = OuterHeightOf(FormMain);
    return {QPoint(0, mh), QSize(sw / 4, sh - mh - TaskbarHeight), QSize(sw / 4, sh / 4)};
}

void TDataStringGridForm::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    PageControl->setGeometry(rect()); // the page control fills the client area
}

void TDataStringGridForm::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    // A maximized list takes the left quarter of the screen below the main window.
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        const MinMaxInfo limits = WMGetMinMaxInfo();
        SetBounds(limits.maxPosition.x(), limits.maxPosition.y(), limits.maxSize.width(),
                  limits.maxSize.height());
    }
}

QWidget* TDataStringGridForm::MakeSheet(int32_t number) {
    const QString caption = QStringLiteral("Sheet") + QString::number(number);
    auto* sheet = new QWidget(PageControl);
    sheet->setObjectName(QStringLiteral("ts") + caption);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListView(sheet);
    list->setObjectName(QStringLiteral("DataList"));
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* model = new TDataListModel(list);
    list->setModel(model);
    layout->addWidget(list);
    return sheet;
}

bool TDataStringGridForm::AddDataSheet(int32_t number) {
    QWidget* sheet = nullptr;
    try {
        sheet = MakeSheet(number);
        auto* list = sheet->findChild<QListView*>(QStringLiteral("DataList"));
        auto* model = list ? dynamic_cast<TDataListModel*>(list->model()) : nullptr;
        if (!model) throw std::bad_alloc();
        sheets_.reserve(sheets_.size() + 1);
        lists_.reserve(lists_.size() + 1);
        models_.reserve(models_.size() + 1);
        PageControl->addTab(sheet, QStringLiteral("Sheet") + QString::number(number));
        sheets_.push_back(sheet);
        lists_.push_back(list);
        models_.push_back(model);
        PageControl->setCurrentWidget(sheet);
        return true;
    } catch (const std::bad_alloc&) {
        if (sheet && PageControl->indexOf(sheet) < 0) delete sheet;
        ShowNoMemory(this);
        return false;
    }
}

void TDataStringGridForm::RemoveDataSheets() {
    for (TDataListModel* model : models_) model->Clear();
    models_.clear();
    lists_.clear();
    while (!sheets_.empty()) {
        QWidget* sheet = sheets_.back();
        sheets_.pop_back();
        PageControl->removeTab(PageControl->indexOf(sheet));
        delete sheet;
    }
}

void TDataStringGridForm::ClearDataList() {
    RemoveDataSheets();
    CurrentSheet = 0;
    if (AddDataSheet(1)) CurrentSheet = 1;
}

void TDataStringGridForm::SelectNewest(QListView* list) {
    // Selecting a line lays the whole list out, so the lines of a burst are selected once, when
    // the burst has been added and the event loop runs again.
    newestList_ = list;
    if (selectPending_) return;
    selectPending_ = true;
    QTimer::singleShot(0, this, [this] {
        selectPending_ = false;
        if (!newestList_ || newestList_->model()->rowCount() == 0) return;
        const QModelIndex last = newestList_->model()->index(newestList_->model()->rowCount() - 1, 0);
        newestList_->setCurrentIndex(last);
        newestList_->scrollTo(last);
    });
}

void TDataStringGridForm::AddDataListLine(uintptr_t index) {
    if (index >= static_cast<uintptr_t>(DataBuffer.Count())) return;
    if (CurrentSheet < 1 || static_cast<std::size_t>(CurrentSheet) > sheets_.size()) return;
    const auto sheet = static_cast<std::size_t>(CurrentSheet - 1);
    if (PageControl->currentWidget() != sheets_[sheet]) PageControl->setCurrentWidget(sheets_[sheet]);
    QListView* list = lists_[sheet];
    TDataListModel* model = models_[sheet];
    try {
        model->Append(static_cast<int32_t>(index));
    } catch (const std::bad_alloc&) {
        ShowNoMemory(this);
        return;
    }
    SelectNewest(list);
    if (model->rowCount() >= kLinesPerSheet && AddDataSheet(CurrentSheet + 1)) ++CurrentSheet;
}
