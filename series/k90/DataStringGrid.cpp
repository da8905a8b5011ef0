/*
 * Keeps a grid of samples in step with DataBuffer through three messages: clear, add and export.
 * The count sampleRows_ separates the rows that have a sample from the blank one after them, and
 * the cell callback looks up the record when a cell is wanted. A sample must therefore be in
 * DataBuffer before its add message, and the adds must come in index order. The export takes its
 * page division from the recorder form and its path from the export dialog.
 */
#include "series/k90/DataStringGrid.h"

#include "displays/Pictures.h"
#include "platform/ui/CellGrid.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/ExportChoices.h"
#include "recorder/Globalvar.h"
#include "recorder/TextExport.h"
#include "series/k90/GridCells.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/GraphicalRecord.h"
#include "shell/Globalvar.h"
#include "shell/MainStrip.h"

namespace series::k90 {

namespace {

constexpr int kCaptionId = 103;
constexpr int kIconId = 4;
constexpr uint32_t kWmGetMinMaxInfo = 36;

} // namespace

TDataStringGridForm::TDataStringGridForm(QWidget* parent)
    : TForm(QStringLiteral("DataStringGridForm"), parent), StringGrid1(new TCellGrid(this)) {
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    const int sw = ScreenWidth();
    const auto* digitalMeter = streaming::DigitalMeterForm;
    // On a screen 1920 wide the form starts at 480 and is 1440 wide; subtracting the quarter keeps
    // the right edge on the screen's edge when the division rounds. Without a digital meter the
    // height asked for is 0.
    SetBounds(sw / 4, MainWindowHeight(), sw - sw / 4, digitalMeter ? digitalMeter->OuterHeight() : 0);
    ApplyMinTrackSize();
    setWindowIcon(LoadIconResource(kIconId));
    setWindowTitle(LoadStr(kCaptionId));
    // Columns and cell source are set before the form is first shown.
    FormCreate();
    show();
}

void TDataStringGridForm::FormCreate() {
    QStringList headers;
    for (const char* header : kGridHeaders) headers << QString::fromLatin1(header);
    StringGrid1->SetColumns(headers, kGridColumnWidth);
    StringGrid1->SetCellSource([this](int row, int col) {
        // The first test blanks the last row, whose number equals sampleRows_. The second guards
        // the buffer access should DataBuffer have become shorter than the rows.
        if (row >= sampleRows_ || row >= streaming::DataBuffer.Count()) return QString();
        return QString::fromLatin1(GridCell(row, streaming::DataBuffer[row], col));
    });
    StringGrid1->setGeometry(rect());
    ClearDataList();
}

void TDataStringGridForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case UM_DATALIST_CLEAR:
        ClearDataList();
        return;
    case UM_DATALIST_ADD:
        AddDataListLine(message.WParam);
        return;
    case UM_DATALIST_EXPORT:
        ExportDataListCsv(static_cast<int32_t>(message.WParam), static_cast<int32_t>(message.LParam));
        return;
    case kWmGetMinMaxInfo:
        return; // the limits are the window's answer to WMGetMinMaxInfo, applied by the form
    default:
        TForm::Dispatch(message);
    }
}

std::optional<TMinMaxInfo> TDataStringGridForm::WMGetMinMaxInfo() const {
    const int sw = ScreenWidth();
    const int mh = MainWindowHeight();
    // With a screen of 1920 x 1080, a main window 120 high and a taskbar of 40, 920 pixels remain,
    // and the smallest size is 1440 x 230.
    const int below = ScreenHeight() - mh - TaskbarHeight;
    return TMinMaxInfo{QPoint(0, mh), QSize(sw, below), QSize(sw - sw / 4, below / 4)};
}

void TDataStringGridForm::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    StringGrid1->setGeometry(rect()); // the grid fills the window
}

void TDataStringGridForm::ClearDataList() {
    // Zeroed before the grid is rebuilt, so that a cell asked for meanwhile is blank.
    sampleRows_ = 0;
    StringGrid1->Clear();
    StringGrid1->Append(); // the blank row
    StringGrid1->SetCol(0);
    StringGrid1->SetItemIndex(0);
}

// A repeated index is dropped, and so is one that skips ahead: until the expected index arrives or
// the list is cleared, no later sample gets a row.
void TDataStringGridForm::AddDataListLine(uintptr_t index) {
    // Rows mirror DataBuffer in order: the next row is the sample at its own index.
    if (index != static_cast<uintptr_t>(sampleRows_) ||
        index >= static_cast<uintptr_t>(streaming::DataBuffer.Count()))
        return;
    // With three samples, row 3 is the blank one: it is selected, the count becomes 4 so that its
    // cells show sample 3, and the appended row 4 is the new blank.
    StringGrid1->SetCol(0);
    StringGrid1->SetItemIndex(sampleRows_);
    ++sampleRows_;
    StringGrid1->Append();
}

void TDataStringGridForm::ExportDataListCsv(int32_t firstPage, int32_t lastPage) {
    const auto* recorder = streaming::GraphicalForm;
    if (recorder == nullptr || DlgExportForm == nullptr) return;
    // A range beside the pages writes a file without lines, as the other recorders' text export.
    const TPageRange pages = PagesWithin(firstPage, lastPage, recorder->PageCount);
    // The smaller count bounds the export to samples that have a row and are still in the buffer.
    const int32_t count = std::min(sampleRows_, streaming::DataBuffer.Count());
    std::string text;
    for (int32_t page = pages.first; page <= pages.last; ++page) {
        const TPageSamples range = PageSamples(count, recorder->PageCount, page, recorder->PointsPerPage);
        for (int32_t i = range.First; i < range.End; ++i) AppendGridLine(text, i, streaming::DataBuffer[i]);
    }
    const QString path = DlgExportForm->FileName();
    QString reason;
    if (!WriteTextFile(path, text, &reason)) ShowFileWriteError(this, path, reason);
}

TForm* MakeDataGrid() {
    return new TDataStringGridForm();
}

} // namespace series::k90
