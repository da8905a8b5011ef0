/*
 * Gives the import windows their menus, tool row, chart reset and chart printing. BuildMenus has
 * to run before BuildColumnWithToolRow, which hands MainMenu to the layout. The menu actions reach
 * buttons and chart through the window's members only when chosen, so these must be set by then.
 * The progress window and the colour dialog are shared through global pointers, which a window
 * fills only when they are empty.
 */
#include "import/ImportWindow.h"

#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/Menus.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/MesgForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMenuBar>

namespace {

// String ids.
enum : int {
    kFile = 501,
    kOpen = 502,
    kSaveAs = 503,
    kPrinterSetup = 506,
    kImportFromDmm = 507,
    kExit = 509,
    kEdit = 610,
    kClearAll = 611,
    kPrintThisPage = 806,
    kExport = 807,
    kView = 831,
    kGraphLineColor = 832,
    kUndoZooming = 834,
};

} // namespace

QVBoxLayout* TImportWindow::BuildColumnWithToolRow(QHBoxLayout*& tools) {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // MainMenu is nullptr until BuildMenus has run, and the layout would then get no menu bar.
    root->setMenuBar(MainMenu);
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    tools = new QHBoxLayout(ToolBar1);
    tools->setContentsMargins(2, 2, 2, 2);
    return root;
}

void TImportWindow::BuildMenus(std::function<void()> undoZooming) {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    miFile = AddMenu(MainMenu, kFile, QStringLiteral("miFile"));
    miOpen = AddMenuItem(miFile, kOpen, QStringLiteral("miOpen"), [this] { sbtnOpen->Click(); });
    miSaveAs = AddMenuItem(miFile, kSaveAs, QStringLiteral("miSaveAs"), [this] { sbtnSave->Click(); });
    AddSeparator(miFile);
    miImport = AddMenuItem(miFile, kImportFromDmm, QStringLiteral("miImport"), [this] { sbtnImport->Click(); });
    miExport = AddMenuItem(miFile, kExport, QStringLiteral("miExport"), [this] { sbtnExport->Click(); });
    AddSeparator(miFile);
    miPrintThisPage =
        AddMenuItem(miFile, kPrintThisPage, QStringLiteral("miPrintThisPage"), [this] { PrintThisPageClick(); });
    miPrinterSetup =
        AddMenuItem(miFile, kPrinterSetup, QStringLiteral("miPrinterSetup"), [this] { PrinterSetupClick(); });
    AddSeparator(miFile);
    miExit = AddMenuItem(miFile, kExit, QStringLiteral("miExit"), [this] { close(); });
    miEdit = AddMenu(MainMenu, kEdit, QStringLiteral("miEdit"));
    miClearAll = AddMenuItem(miEdit, kClearAll, QStringLiteral("miClearAll"), [this] { sbtnClear->Click(); });
    miView = AddMenu(MainMenu, kView, QStringLiteral("miView"));
    // Without a handler miUndoZooming stays nullptr, so code that uses it has to test it.
    if (undoZooming) miUndoZooming = AddMenuItem(miView, kUndoZooming, QStringLiteral("miUndoZooming"), undoZooming);
    AddSeparator(miView);
    miGraphLineColor =
        AddMenuItem(miView, kGraphLineColor, QStringLiteral("miGraphLineColor"), [this] { GraphLineColorClick(); });
}

void TImportWindow::PrintThisPageClick() {
    PEGraph->ViewingStyle = gMonochrome;
    PEGraph->PEactions = gResetImage;
    // Handles waiting events, repaints among them, between the monochrome reset and the print
    // dialog. Other handlers of the program can run here too.
    QApplication::processEvents();
    PEGraph->PEactions = gPrintDialog;
    PEGraph->ViewingStyle = gColor;
    // Restoring the style above only sets the property; this makes the chart take it over.
    RedrawChart();
}

void TImportWindow::RedrawChart() {
    PEGraph->PEnarg1 = 0;
    PEGraph->PEnarg2 = 0;
    // Comes last, so that both arguments are in place when the action is set.
    PEGraph->PEactions = gReinitAndReset;
}

// Only fills in the properties; the caller calls RedrawChart to show them. With points at 0 the
// lists end up empty.
void TImportWindow::BlankChart(int points, double maxY, double minY) {
    PEGraph->SubsetLineTypes[0] = 0;
    PEGraph->SubsetLineTypes[1] = 0;
    PEGraph->Points = points;
    PEGraph->MaxPointsToGraph = points;
    PEGraph->PointsToGraph = points;
    PEGraph->ManualMaxY = maxY;
    PEGraph->ManualMinY = minY;
    // Emptied first, so that the labels and values of a longer list are released.
    PEGraph->PointLabels.Clear();
    PEGraph->YData[0].Clear();
    PEGraph->YData[1].Clear();
    const QString blank = QStringLiteral(" ");
    for (int i = 0; i < points; ++i) {
        PEGraph->PointLabels[i] = blank;
        // The null value marks a point without a reading, where 0 would count as a value.
        PEGraph->YData[0][i] = kDefaultNullDataValue;
        PEGraph->YData[1][i] = kDefaultNullDataValue;
    }
}

void TImportWindow::PrinterSetupClick() {
    RunPrinterSetupDialog(this);
}

TImportWindow::~TImportWindow() {
    // A global is cleared only if it holds this window's own object; one made elsewhere stays in
    // use. Left set, it would dangle after the deletes below.
    if (MsgForm == ownMsgForm_) MsgForm = nullptr;
    if (dlgGraphLineColor == ownLineColors_) dlgGraphLineColor = nullptr;
    delete ownMsgForm_;
    delete ownLineColors_;
}

TMsgForm* TImportWindow::Progress() {
    // The new window goes into the global as well, so other users share it until this import
    // window is destroyed.
    if (!MsgForm) MsgForm = ownMsgForm_ = new TMsgForm(this);
    return MsgForm;
}

TdlgGraphLineColor* TImportWindow::LineColors(const TLineColorDefaults& defaults) {
    // The defaults matter only when the dialog is made here; an existing one is returned as it is.
    if (!dlgGraphLineColor) dlgGraphLineColor = ownLineColors_ = new TdlgGraphLineColor(this, defaults);
    return dlgGraphLineColor;
}
