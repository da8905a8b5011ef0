/*
 * Shows recorded samples as text lines spread over tabbed sheets. Messages drive it: one clears
 * the list, the other carries the buffer index of a sample to append. A sheet stores only such
 * indices, and its list box asks for a line's text through a callback that formats it from the
 * buffer. CurrentSheet is the 1-based number of the sheet that takes new lines, 0 when there is
 * none.
 */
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

#include "platform/ui/ListBox.h"

#include <QEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

TDataStringGridForm* DataStringGridForm = nullptr;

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
    : TDataStringGridForm(QStringLiteral("DataStringGridForm"), parent) {
    // The window sits below the other three, a missing one counting as 0. On a 1920 by 1080 screen
    // with heights adding up to 480 and a taskbar of 40, it gets x 0, y 480, width 480 and height
    // 560.
    const int top =
        OuterHeightOf(FormMain) + OuterHeightOf(DigitalMeterForm) + OuterHeightOf(AnalogMeterForm);
    SetBounds(0, top, ScreenWidth() / 4, ScreenHeight() - top - TaskbarHeight);
    ApplyMinTrackSize();
    show();
}

TDataStringGridForm::TDataStringGridForm(const QString& name, QWidget* parent)
    : TForm(name, parent), PageControl(new QTabWidget(this)) {
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(rect());
    setWindowIcon(LoadIconResource(kIconId));
    setWindowTitle(LoadStr(kCaptionId));
    // Needs PageControl, which the initializer list has already made, because it adds the first
    // sheet to it.
    FormCreate();
}

// The sheets go while the form is whole; left to the QWidget base, the pages would outlive
// sheets_, whose samples their lists point to.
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
        return; // the limits are the window's answer to WMGetMinMaxInfo, applied by the form
    default:
        TForm::Dispatch(message);
    }
}

int32_t TDataStringGridForm::BufferCount() const {
    return DataBuffer.Count();
}

std::string TDataStringGridForm::LineOf(int32_t index) const {
    return DataListLine(index, DataBuffer[index]);
}

const TForm* TDataStringGridForm::MainWindow() const {
    return FormMain;
}

std::optional<TMinMaxInfo> TDataStringGridForm::WMGetMinMaxInfo() const {
    const int sw = ScreenWidth();
    const int sh = ScreenHeight();
    const int mh = OuterHeightOf(MainWindow());
    // On a 1920 by 1080 screen with a main window 100 high and a taskbar of 40, this gives the
    // point (0, 100) and the sizes 480 by 940 and 480 by 270.
    return TMinMaxInfo{QPoint(0, mh), QSize(sw / 4, sh - mh - TaskbarHeight), QSize(sw / 4, sh / 4)};
}

void TDataStringGridForm::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    PageControl->setGeometry(rect()); // the page control fills the client area
}

// The page is a child of PageControl but has no tab until AddDataSheet gives it one. AddDataSheet
// finds the list by its object name, so the two names must stay the same.
QWidget* TDataStringGridForm::MakeSheet(int32_t number) {
    const QString caption = QStringLiteral("Sheet") + QString::number(number);
    auto* sheet = new QWidget(PageControl);
    sheet->setObjectName(QStringLiteral("ts") + caption);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new TListBox(sheet);
    list->setObjectName(QStringLiteral("DataList"));
    layout->addWidget(list);
    return sheet;
}

// Returns false after telling the user when memory runs out; callers change CurrentSheet only on
// true.
bool TDataStringGridForm::AddDataSheet(int32_t number) {
    QWidget* page = nullptr;
    try {
        page = MakeSheet(number);
        auto sheet = std::make_unique<TSheet>();
        sheet->page = page;
        sheet->list = page->findChild<TListBox*>(QStringLiteral("DataList"));
        if (!sheet->list) throw std::bad_alloc();
        sheet->samples.reserve(kLinesPerSheet);
        // The callback keeps the address of samples. It stays valid when sheets_ grows, because
        // each TSheet is a heap object and only its pointer moves.
        sheet->list->SetLineSource([this, samples = &sheet->samples](int row) {
            const int32_t sample = (*samples)[static_cast<std::size_t>(row)];
            if (sample >= BufferCount()) return QString(); // the buffer went before its clear message
            return QString::fromLatin1(LineOf(sample));
        });
        // Room is made before the tab is added, so the push_back below cannot throw and leave a
        // tab without its entry in sheets_.
        sheets_.reserve(sheets_.size() + 1);
        PageControl->addTab(page, QStringLiteral("Sheet") + QString::number(number));
        sheets_.push_back(std::move(sheet));
        PageControl->setCurrentWidget(page);
        return true;
    } catch (const std::bad_alloc&) {
        // A page that never got its tab would otherwise stay behind as a hidden child of
        // PageControl.
        if (page && PageControl->indexOf(page) < 0) delete page;
        ShowNoMemory(this);
        return false;
    }
}

void TDataStringGridForm::RemoveDataSheets() {
    while (!sheets_.empty()) {
        // Copied out first, since pop_back destroys the TSheet that holds it.
        QWidget* page = sheets_.back()->page;
        sheets_.pop_back();
        PageControl->removeTab(PageControl->indexOf(page));
        // removeTab only detaches the page, so it is deleted here, along with its list.
        delete page;
    }
}

void TDataStringGridForm::ClearDataList() {
    RemoveDataSheets();
    // Stays 0 if the new sheet cannot be made, and AddDataListLine then drops its lines.
    CurrentSheet = 0;
    if (AddDataSheet(1)) CurrentSheet = 1;
}

void TDataStringGridForm::AddDataListLine(uintptr_t index) {
    // The buffer may have been emptied since the message was sent; such an index is dropped.
    if (index >= static_cast<uintptr_t>(BufferCount())) return;
    if (CurrentSheet < 1 || static_cast<std::size_t>(CurrentSheet) > sheets_.size()) return;
    TSheet& sheet = *sheets_[static_cast<std::size_t>(CurrentSheet - 1)];
    if (PageControl->currentWidget() != sheet.page) PageControl->setCurrentWidget(sheet.page);
    try {
        // Stored before the list learns of the row, because the list's callback looks the row up
        // in samples.
        sheet.samples.push_back(static_cast<int32_t>(index));
    } catch (const std::bad_alloc&) {
        ShowNoMemory(this);
        return;
    }
    // The new line is appended and selected, which scrolls it into view; nothing else is touched.
    sheet.list->Append();
    sheet.list->SetItemIndex(sheet.list->Count() - 1);
    // The 32000th line opens the next sheet, and the following line goes there. If that sheet
    // cannot be made, CurrentSheet stays, lines keep going to the full sheet, and each one tries
    // again.
    if (sheet.list->Count() >= kLinesPerSheet && AddDataSheet(CurrentSheet + 1)) ++CurrentSheet;
}
