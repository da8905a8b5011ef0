/*
 * Runs the window that shows logged sessions, loaded from the meter's memory or from a session
 * file. Both loads end in ShowLoadedSessions, which moves the sessions into the window's lists and
 * fills a tab and a grid for each. ShowSession then draws one session, thinning long ones, and the
 * cursor and extreme panels read their texts back from that grid, so grids are filled before
 * anything is drawn. BusyFlag marks a load in progress; with Empty it decides which buttons and
 * menus are enabled. Saving and exporting work on the same lists.
 */
#include "import/UnitImportMain.h"

#include "import/ImportCsv.h"
#include "import/MemoryImage.h"
#include "import/MemoryRead.h"
#include "import/SessionFile.h"
#include "import/StringGrid.h"
#include "link/Hid_ctrl_001.h"
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/files/CheckedFile.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "recorder/ChartPages.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/ExportChoices.h"
#include "recorder/GraphLineColor.h"
#include "recorder/MesgForm.h"
#include "recorder/Readout.h"
#include "records/FixedText.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

// The destructor sets this back to null when it points to the window being destroyed, so it does
// not dangle.
TFormImport* FormImport = nullptr;

namespace {

// String ids.
enum : int {
    kCaption = 108,
    kDataDestroyed = 6001,
    kTranslating = 6004,
    kSaveBeforeExit = 7005,
    kReadingData = 7999,
    kClearQuestion = 8002,
    kBufferHasData = 8003,
    kReadingFile = 8005,
    kFirstPage = 8008,
    kLastPage = 8009,
    kProceed = 8010,
    kAcquiring = 8012,
    kProcessing = 8013,
    kFileOpenError = 9004,
    kFileSaveError = 9005,
    kNoMemory = 9006,
    kNoFileName = 9013,
    kNoCable = 9015,
    kTimeout = 9016,
    kNoLogger = 9017,
    kDamagedMemory = 9020,
};

// Texts of the import's boxes that the string table does not hold.
const char* const kTimeoutText =
    "Data transmission timeout.\nPlease check meter and cable connection as well as meter power.";
const char* const kNoLoggerText =
    "Your meter is power off, disconnected or without built-in DATA LOGGING function.";
const char* const kNotAnIntegerText = "'%1' is not a valid integer value.";
const char* const kTooManySessionsText = "The meter holds %1 sessions; only the first %2 are shown.";

// sbtnImportClick goes on only when the status read over the cable equals this value.
constexpr int32_t kMemoryReadyStatus = 0x52;
constexpr int kDefaultColWidth = 64;
constexpr int kGridMargin = 10;
constexpr int kPageControlMargin = 20;
// ShowSession divides the sample count by this, in whole numbers, to get the bucket width.
// Thinning therefore starts at 8192 samples, where the width first becomes 2, and not just above
// 4096.
constexpr int kDecimationBuckets = 4096;
constexpr int kProgressMax = 64;

const char* const kSessionFilter = "session logger data files(*.slr)|*.slr";
const char* const kSessionExt = "slr";
const char* const kUntitled = "Untitled.slr";

enum GridColumn : int { kColNo = 0, kColTime = 1, kColMain = 2, kColSub = 3 };
const char* const kGridHeaders[] = {"No.", "Time", "Main-Data", "Sub-Data"};

enum ExportDestination : int { kToClipboard = 0, kToFile = 1, kToPrinter = 2 };

QLabel* MakeReadout(const QString& name, QWidget* parent, const char* color) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("background: black; color: %1;").arg(QString::fromLatin1(color)));
    panel->setMinimumSize(100, 20);
    return panel;
}

QGroupBox* MakeGroup(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

TSpeedButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new TSpeedButton(QString::fromLatin1(name), parent);
    button->setText(text);
    return button;
}

// Puts the id before the text of the string table: id 8012 gives "[W8012] " and then its text.
QString ProgressMessage(int id) {
    return QStringLiteral("[W%1] ").arg(id) + LoadStr(id);
}

void ShowOwnerless(const QString& text, int id) {
    MessageBox(nullptr, text, FormatStr(kErrorCaptionId, id), BoxButtons::Ok, BoxIcon::Error);
}

// A timeout and an abandoned transfer share the timeout text; any other failure is told as a
// missing cable.
void CableError(int32_t result) {
    if (result == kCableTimeout || result == kCableAbandoned)
        ShowOwnerless(QString::fromLatin1(kTimeoutText), kTimeout);
    else
        ShowOwnerless(LoadStr(kNoCable), kNoCable);
}

// Holds the page control back while many pages come or go: otherwise it walks all its pages at every
// change of the active one, and lays out its whole tab row at every new tab.
class PagesHeld {
public:
    // Notes what was on and turns off just that. A nested holder, as when a failed
    // ShowLoadedSessions leads to RemoveSessionTabs, finds both off already, changes nothing and
    // leaves the release to the outer one.
    explicit PagesHeld(QTabWidget* pages)
        : pages_(pages), updates_(pages->updatesEnabled()), tabs_(pages->tabBar()->isVisible()) {
        if (updates_) pages_->setUpdatesEnabled(false);
        if (tabs_) pages_->tabBar()->hide();
    }
    // The tab row comes back while updates are still off, so it is part of the one repaint that
    // follows.
    ~PagesHeld() {
        if (tabs_) pages_->tabBar()->show();
        if (updates_) pages_->setUpdatesEnabled(true);
    }
    PagesHeld(const PagesHeld&) = delete;
    PagesHeld& operator=(const PagesHeld&) = delete;

private:
    QTabWidget* pages_;
    bool updates_;
    bool tabs_;
};

// Commit runs only after the open and the write have gone well. Running out of memory while
// building the bytes counts as a failed write, so the caller has a single failure to report.
bool WriteSessionFile(const QString& path, std::span<const TSampleList> sessions) {
    try {
        const std::vector<uint8_t> bytes = SerialiseSessionFile(sessions);
        TCheckedFile file(path);
        return file.Open() && file.Write(std::span<const uint8_t>(bytes)) && file.Commit();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

// The order matters: the layout makes the chart and the buttons, SetupChart sets the chart's
// properties, and FormCreate then disables buttons and blanks the chart.
TFormImport::TFormImport(QWidget* parent) : TImportWindow(QStringLiteral("FormImport"), parent) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    BuildMenus();
    BuildLayout();
    SetupChart();
    if (auto* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

// The sessions and tabs are taken down while the page control still exists. Only the export dialog
// this window made itself is deleted; the shared DlgExportForm is left alone.
TFormImport::~TFormImport() {
    ClearSessions();
    if (FormImport == this) FormImport = nullptr;
    delete ownExportForm_;
}

void TFormImport::BuildLayout() {
    QHBoxLayout* tools = nullptr;
    QVBoxLayout* root = BuildColumnWithToolRow(tools);
    sbtnImport = MakeButton("sbtnImport", QStringLiteral("Import"), ToolBar1);
    sbtnExport = MakeButton("sbtnExport", QStringLiteral("Export"), ToolBar1);
    sbtnOpen = MakeButton("sbtnOpen", QStringLiteral("Open"), ToolBar1);
    sbtnSave = MakeButton("sbtnSave", QStringLiteral("Save"), ToolBar1);
    sbtnClear = MakeButton("sbtnClear", QStringLiteral("Clear"), ToolBar1);
    for (TSpeedButton* b : {sbtnImport, sbtnExport, sbtnOpen, sbtnSave, sbtnClear}) tools->addWidget(b);
    tools->addStretch();
    root->addWidget(ToolBar1);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setFixedHeight(2);
    root->addWidget(Bevel1);

    PanelClient = new QWidget(this);
    PanelClient->setObjectName(QStringLiteral("PanelClient"));
    auto* client = new QHBoxLayout(PanelClient);
    client->setContentsMargins(0, 0, 0, 0);
    root->addWidget(PanelClient, 1);

    PageControl = new QTabWidget(PanelClient);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Four columns of 64 make 256 pixels, plus the scroll bar and a margin. The grids in
    // AddSessionTab use the same sum with a margin smaller by 10, which leaves those 10 pixels for
    // the page control's own frame. Change the two together.
    PageControl->setFixedWidth(4 * kDefaultColWidth + scrollBar + kPageControlMargin);
    client->addWidget(PageControl);

    PanelGraph = new QWidget(PanelClient);
    PanelGraph->setObjectName(QStringLiteral("PanelGraph"));
    auto* graph = new QVBoxLayout(PanelGraph);
    graph->setContentsMargins(0, 0, 0, 0);
    client->addWidget(PanelGraph, 1);

    auto* displays = new QHBoxLayout();
    graph->addLayout(displays);
    // Builds one display's box: the cursor's time and reading, then the Max. and Min. boxes beside
    // them. The member pointers come in as references, so the same code fills the main and the sub
    // members; the prefix goes into the object names, so "Main" gives grbxMainDisplay and
    // pnlMainDataTime.
    const auto makeDisplay = [this, displays](const QString& prefix, const QString& caption, QGroupBox*& box,
                                              QLabel*& time, QLabel*& rdg, QGroupBox*& maxBox,
                                              QLabel*& maxTime, QLabel*& maxRdg, QGroupBox*& minBox,
                                              QLabel*& minTime, QLabel*& minRdg) {
        box = MakeGroup(QStringLiteral("grbx%1Display").arg(prefix), caption, PanelGraph);
        auto* row = new QHBoxLayout(box);
        auto* cursor = new QVBoxLayout();
        time = MakeReadout(QStringLiteral("pnl%1DataTime").arg(prefix), box, "white");
        rdg = MakeReadout(QStringLiteral("pnl%1DataRdg").arg(prefix), box, "lime");
        cursor->addWidget(time);
        cursor->addWidget(rdg);
        row->addLayout(cursor);
        // Adds one extreme's box to the display's row. Kind comes before prefix in the names:
        // "Max" and "Main" give grbxMaxMainData. It keeps a reference to prefix, which is fine
        // because it is called only before makeDisplay returns.
        const auto extreme = [box, row, &prefix](const char* kind, const QString& title, QGroupBox*& group,
                                                 QLabel*& t, QLabel*& r, const char* color) {
            group =
                MakeGroup(QStringLiteral("grbx%1%2Data").arg(QString::fromLatin1(kind), prefix), title, box);
            auto* column = new QVBoxLayout(group);
            t = MakeReadout(QStringLiteral("pnl%1%2DataTime").arg(QString::fromLatin1(kind), prefix), group,
                            "white");
            r = MakeReadout(QStringLiteral("pnl%1%2DataRdg").arg(QString::fromLatin1(kind), prefix), group,
                            color);
            column->addWidget(t);
            column->addWidget(r);
            row->addWidget(group);
        };
        extreme("Max", QStringLiteral("Max."), maxBox, maxTime, maxRdg, "red");
        extreme("Min", QStringLiteral("Min."), minBox, minTime, minRdg, "fuchsia");
        displays->addWidget(box);
    };
    makeDisplay(QStringLiteral("Main"), QStringLiteral("Main-Data"), grbxMainDisplay, pnlMainDataTime,
                pnlMainDataRdg, grbxMaxMainData, pnlMaxMainDataTime, pnlMaxMainDataRdg, grbxMinMainData,
                pnlMinMainDataTime, pnlMinMainDataRdg);
    makeDisplay(QStringLiteral("Sub"), QStringLiteral("Sub-Data"), grbxSubDisplay, pnlSubDataTime,
                pnlSubDataRdg, grbxMaxSubData, pnlMaxSubDataTime, pnlMaxSubDataRdg, grbxMinSubData,
                pnlMinSubDataTime, pnlMinSubDataRdg);

    PanelSBtn = new QWidget(PanelGraph);
    PanelSBtn->setObjectName(QStringLiteral("PanelSBtn"));
    auto* bar = new QHBoxLayout(PanelSBtn);
    bar->setContentsMargins(4, 2, 4, 2);
    // Both radio buttons have the same parent, so Qt keeps just one of them checked. ShowSession
    // relies on this when it checks rbtnMainData to leave the sub display.
    rbtnMainData = new QRadioButton(PanelSBtn);
    rbtnMainData->setObjectName(QStringLiteral("rbtnMainData"));
    rbtnSubData = new QRadioButton(PanelSBtn);
    rbtnSubData->setObjectName(QStringLiteral("rbtnSubData"));
    sbtnFirstPage = MakeButton("sbtnFirstPage", QStringLiteral("|<"), PanelSBtn);
    sbtnPageUp = MakeButton("sbtnPageUp", QStringLiteral("<"), PanelSBtn);
    sbtnPageDown = MakeButton("sbtnPageDown", QStringLiteral(">"), PanelSBtn);
    sbtnLastPage = MakeButton("sbtnLastPage", QStringLiteral(">|"), PanelSBtn);
    sbtnUndoZoom = MakeButton("sbtnUndoZoom", QStringLiteral("Undo Zoom"), PanelSBtn);
    bar->addWidget(rbtnMainData);
    bar->addWidget(rbtnSubData);
    bar->addStretch();
    for (TSpeedButton* b : {sbtnFirstPage, sbtnPageUp, sbtnPageDown, sbtnLastPage, sbtnUndoZoom})
        bar->addWidget(b);
    graph->addWidget(PanelSBtn);

    PEGraph = new TPEGraph(QStringLiteral("PEGraph"), PanelGraph);
    graph->addWidget(PEGraph, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    root->addWidget(StatusBar1);

    sbtnImport->OnClick = [this] { sbtnImportClick(); };
    sbtnExport->OnClick = [this] { sbtnExportClick(); };
    sbtnOpen->OnClick = [this] { sbtnOpenClick(); };
    sbtnSave->OnClick = [this] { sbtnSaveClick(); };
    sbtnClear->OnClick = [this] { sbtnClearClick(); };
    sbtnFirstPage->OnClick = [this] { sbtnFirstPageClick(); };
    sbtnPageUp->OnClick = [this] { sbtnPageUpClick(); };
    sbtnPageDown->OnClick = [this] { sbtnPageDownClick(); };
    sbtnLastPage->OnClick = [this] { sbtnLastPageClick(); };
    sbtnUndoZoom->OnClick = [this] { sbtnUndoZoomClick(); };
    // The clicked signal comes from the user and not from setChecked, so ShowSession can switch
    // the choice itself without being called again from within.
    connect(rbtnMainData, &QRadioButton::clicked, this, [this] { rbtnMainDataClick(); });
    connect(rbtnSubData, &QRadioButton::clicked, this, [this] { rbtnSubDataClick(); });
}

void TFormImport::SetupChart() {
    PEGraph->MainTitle = QStringLiteral("Session");
    PEGraph->SubTitle = QString();
    PEGraph->YAxisLabel = QStringLiteral("Reading");
    PEGraph->XAxisLabel = QStringLiteral("Time");
    // ShowSession writes this same value for a point without a reading. The two must stay equal,
    // or such points would be drawn as readings instead of gaps.
    PEGraph->NullDataValue = kDefaultNullDataValue;
    PEGraph->Subsets = 1;
    PEGraph->SubsetLabels[0] = QString();
    PEGraph->PlottingMethod = gLine;
    PEGraph->DataPrecision = gThreeDecimals;
    PEGraph->GraphForeColor = Qt::gray;
    PEGraph->SubsetColors[0] = Qt::blue;
    // Both limits are given by hand: the member AutoScaleY sets ManualMaxY and ManualMinY as
    // values come in.
    PEGraph->ManualScaleControlY = gManualMinAndMax;
    PEGraph->NoStackedData = true;
    PEGraph->AllowHistogram = false;
    PEGraph->AllowDataHotSpots = true;
    PEGraph->PointsToGraphInit = gLast;
    PEGraph->PointSize = gLargePoints;
    PEGraph->GridLineControl = gYPlusXAxis;
    PEGraph->GridStyle = gDot;
    PEGraph->CursorMode = gVertLine;
    PEGraph->MouseCursorControl = true;
    PEGraph->CursorPromptStyle = gNoPrompt;
    PEGraph->AllowZooming = gNoZooming;
    PEGraph->AllowPopup = false;
    PEGraph->OnCursorMoved = [this](QObject* sender) { PEGraphCursorMoved(sender); };
    PEGraph->OnZoomIn = [this](QObject*) { PEGraphZoomIn(); };
}


void TFormImport::FormCreate() {
    setWindowState(Qt::WindowMaximized);
    setWindowTitle(LoadStr(kCaption));
    // Comes before UpdateButtons and UpdateMenus, which read Empty, and before ClearGraph, which
    // uses the point count and limits set here.
    ResetState();
    // ResetState leaves FullPlot alone, so it gets its first value here.
    FullPlot = true;
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
    for (TSpeedButton* b : {sbtnFirstPage, sbtnPageUp, sbtnPageDown, sbtnLastPage}) b->setEnabled(false);
    rbtnMainData->setEnabled(false);
    rbtnSubData->setEnabled(false);
    rbtnMainData->setText(QStringLiteral("Main-Data"));
    rbtnMainData->setChecked(true);
    rbtnSubData->setText(QStringLiteral("Sub-data"));
    rbtnSubData->setChecked(false);
    sbtnUndoZoom->setEnabled(false);
    sbtnUndoZoom->hide();
    PEGraph->setFocus();
    ClearGraph();
}

void TFormImport::FormShow() {
    setWindowState(Qt::WindowMaximized);
}

// Gives the counts, flags and scale of a window without sessions; the blank chart then spans 200
// points from -100 to 100. It frees no samples and removes no tabs, which is the work of
// ClearSessions.
void TFormImport::ResetState() {
    SessionCount = 0;
    PageCount = 0;
    CurrentSession = 0;
    YMax = 100.0f;
    YMin = -100.0f;
    PointCount = 200;
    Empty = true;
    Saved = false;
    DecimationList.clear();
    DecimationList.shrink_to_fit();
}

// Draws an empty chart from the current PointCount and limits, so a caller that wants other ones
// sets them first.
void TFormImport::ClearGraph() {
    BlankChart(PointCount, YMax, YMin);
    RedrawChart();
}

// Uses SessionCount to know which lists hold samples, so it must run before ResetState sets that
// to 0; in the other order the samples would stay in memory.
void TFormImport::ClearSessions() {
    for (int i = 0; i < SessionCount && i < kMaxSessions; ++i) SessionList(i).Clear();
    RemoveSessionTabs();
}

// Grids go before their sheets: a sheet deletes its child widgets, so the other order would leave
// GridList with pointers to grids already deleted.
void TFormImport::RemoveSessionTabs() {
    const PagesHeld held(PageControl);
    for (TStringGrid* grid : GridList) {
        grid->SetRowCount(0);
        delete grid;
    }
    GridList.clear();
    for (auto it = SheetList.rbegin(); it != SheetList.rend(); ++it) {
        // removeTab takes the page out of the control but does not delete it, hence the delete
        // that follows.
        PageControl->removeTab(PageControl->indexOf(*it));
        delete *it;
    }
    SheetList.clear();
    TabCount = 0;
}

// Numbers the tabs from 1 through TabCount and makes the new one current. A false return may leave
// a tab half made; ShowLoadedSessions answers it by resetting the whole window.
bool TFormImport::AddSessionTab() {
    try {
        ++TabCount;
        const QString caption = QStringLiteral("Session%1").arg(TabCount);
        auto* sheet = new QWidget();
        sheet->setObjectName(QStringLiteral("ts") + caption);
        PageControl->addTab(sheet, caption);
        SheetList.push_back(sheet);
        auto* layout = new QHBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* grid = new TStringGrid(QStringLiteral("StrGrid%1").arg(TabCount), sheet);
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        grid->setFixedWidth(4 * kDefaultColWidth + scrollBar + kGridMargin);
        for (int c = 0; c < TStringGrid::kColumns; ++c) {
            grid->setColumnWidth(c, kDefaultColWidth);
            grid->SetCell(c, 0, QString::fromLatin1(kGridHeaders[c]));
        }
        // The header and one blank row: AddSessionRow writes into the last row and then adds the
        // next blank one.
        grid->SetRowCount(2);
        layout->addWidget(grid);
        layout->addStretch();
        GridList.push_back(grid);
        PageControl->setCurrentIndex(TabCount - 1);
        return true;
    } catch (const std::bad_alloc&) {
        ShowMessageById(this, kErrorCaptionId, kNoMemory);
        return false;
    }
}

// Writes sample k into the blank last row and adds a new blank row below. Samples must therefore
// come in order from k = 0, which puts sample k in grid row k + 1, where the cursor and extreme
// panels look for it. After three samples the grid has five rows: the header, the three and a
// blank one.
void TFormImport::AddSessionRow(const TSampleList& list, int s, int k) {
    if (s < 0 || s >= static_cast<int>(GridList.size()) || k < 0 || k >= list.Count()) return;
    const SampleNode& node = list[k];
    TStringGrid* grid = GridList[static_cast<std::size_t>(s)];
    const int row = grid->RowCount() - 1;
    grid->SetRow(row);
    grid->SetCell(kColNo, row, QString::number(k + 1));
    grid->SetCell(kColTime, row, FieldText(node.Main.TimeStr));
    grid->SetCell(kColMain, row, ReadingWithUnit(node.Main));
    if (const TRecord* sub = SubRecordOf(node)) grid->SetCell(kColSub, row, ReadingWithUnit(*sub));
    grid->SetRowCount(grid->RowCount() + 1);
    grid->SetRow(grid->RowCount() - 1);
}

// Draws session s in steps that build on each other: choose the bucket width, settle which display
// is shown, pick the samples to plot, blank the chart at that size, then fill in values, labels,
// extremes and scale. An s outside the sessions held changes nothing. CurrentSession is left as it
// is; the page handlers set it before they call.
void TFormImport::ShowSession(int s) {
    if (SessionCount == 0 || s < 0 || s >= SessionCount) return;
    // The extreme and cursor panels work from this index and not from CurrentSession, because an
    // export draws other sessions while the current one stays chosen.
    drawnSession_ = s;
    const TSampleList& list = SessionList(s);
    const int c = list.Count();
    // 20000 samples give a width of 4 and so 5000 buckets. Each bucket yields two points, which
    // makes 10000 on the chart.
    int n = c / kDecimationBuckets;
    if (n == 0) n = 1;
    FullPlot = n == 1;

    // One sample with a sub reading is enough to offer the sub display. Without any, the choice
    // falls back to the main display, as all sub points would be gaps.
    bool anySub = false;
    for (int k = 0; k < c && !anySub; ++k) anySub = list[k].HasSub != 0;
    rbtnMainData->setEnabled(true);
    if (anySub) {
        rbtnSubData->setEnabled(true);
    } else {
        rbtnMainData->setChecked(true);
        rbtnSubData->setEnabled(false);
    }
    // Read only now, after the lines above may have switched the choice back to the main display.
    const bool useSub = rbtnSubData->isChecked();
    // The plotted value of sample k: none for the sub display of a sample without a sub reading.
    // A value that is not finite is drawn as a gap and takes no part in the scaling.
    const auto valueOf = [&list, useSub](int k) -> std::optional<float> {
        const SampleNode& node = list[k];
        if (useSub && node.HasSub == 0) return std::nullopt;
        const float v = useSub ? node.Sub.Value : node.Main.Value;
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    };
    // A sample without a sub reading takes its time from the main record, so a gap in the sub
    // curve still has a label.
    const auto timeOf = [&list, useSub](int k) {
        const SampleNode& node = list[k];
        return FieldText(useSub && node.HasSub != 0 ? node.Sub.TimeStr : node.Main.TimeStr);
    };

    std::vector<int> samples; // the sample of each chart point
    if (FullPlot) {
        DecimationList.clear();
    } else {
        DecimationList.clear();
        // A single sample left over after the whole buckets gets no bucket of its own: 20001
        // samples at width 4 stop at 20000. A rest of two or three still makes a short bucket.
        const int last = c % n == 1 ? c - 1 : c;
        for (int b = 0; b < last; b += n) {
            const int end = std::min(b + n, last);
            int maxAt = -1, minAt = -1;
            for (int k = b; k < end; ++k) {
                const std::optional<float> v = valueOf(k);
                if (!v) continue;
                // Only samples with a value become maxAt or minAt, so reading them back through
                // valueOf finds a value. Of equal values the first one stays.
                if (maxAt < 0 || *v > *valueOf(maxAt)) maxAt = k;
                if (minAt < 0 || *v < *valueOf(minAt)) minAt = k;
            }
            // A bucket without any value still takes up its two points, both on its first sample,
            // and is drawn as a gap.
            if (maxAt < 0) maxAt = minAt = b;
            // The earlier sample goes first, so the curve keeps its time order: values 3, 9, 1, 5
            // have the maximum at 1 and the minimum at 2, and 1, 2 are stored.
            DecimationList.push_back(std::min(maxAt, minAt));
            DecimationList.push_back(std::max(maxAt, minAt));
        }
    }
    // Set before ClearGraph, which sizes the blank chart from it.
    PointCount = FullPlot ? c : static_cast<int>(DecimationList.size());
    ClearGraph();
    UpdateMainMaxMin(-1, 0.0f);
    UpdateSubMaxMin(-1, 0.0f);
    int plotted = 0;
    for (int i = 0; i < PointCount; ++i) {
        const int k = FullPlot ? i : DecimationList[static_cast<std::size_t>(i)];
        const SampleNode& node = list[k];
        UpdateMainMaxMin(k, node.Main.Value);
        if (node.HasSub != 0) UpdateSubMaxMin(k, node.Sub.Value);
        const std::optional<float> v = valueOf(k);
        if (v) {
            // plotted counts just the points that have a value, so the first real value starts the
            // scale even when the session opens with gaps.
            AutoScaleY(plotted++, *v);
            PEGraph->YData[0][i] = *v;
        } else {
            PEGraph->YData[0][i] = kDefaultNullDataValue;
        }
        PEGraph->PointLabels[i] = timeOf(k);
    }
    // The cursor starts on the last point, and the handler is called directly to fill the panels
    // for it. A session without samples leaves them blank.
    PEGraph->CursorPoint = PointCount - 1;
    PEGraphCursorMoved(nullptr);
    PEGraph->MainTitle = QStringLiteral("Session %1").arg(s + 1);
    ApplyLineColor();
    RedrawChart();
    // Taken from CurrentSession and not from s, so drawing a session for an export leaves the page
    // buttons as they were. PageCount must be set before the first call after a load, as it
    // decides whether the forward buttons are enabled.
    sbtnFirstPage->setEnabled(CurrentSession != 0);
    sbtnPageUp->setEnabled(CurrentSession != 0);
    const bool atEnd = PageCount == CurrentSession + 1;
    sbtnPageDown->setEnabled(!atEnd);
    sbtnLastPage->setEnabled(!atEnd);
}

// The colours are kept in the line colour dialog, one shape for each display. They are fetched at
// every draw, so a redraw is all that a new choice needs.
void TFormImport::ApplyLineColor() {
    TdlgGraphLineColor* colors = LineColors();
    PEGraph->SubsetColors[0] = rbtnMainData->isChecked() ? colors->ShapeLineColor1->BrushColor()
                                                         : colors->ShapeLineColor2->BrushColor();
}

// A k of -1 starts afresh: panels blank, both indices on sample 0. Any other k offers that sample,
// and an index moves when MovedMaxMin says so. A thinned session may begin with a k above 0; the
// comparison then runs against sample 0, where the -1 call has put both indices.
void TFormImport::UpdateMainMaxMin(int k, float value) {
    if (k == -1) {
        MainMaxIndex = MainMinIndex = 0;
        for (QLabel* p : {pnlMaxMainDataTime, pnlMaxMainDataRdg, pnlMinMainDataTime, pnlMinMainDataRdg})
            p->clear();
        return;
    }
    const TSampleList& list = SessionList(drawnSession_);
    if (k == 0) {
        MainMaxIndex = MainMinIndex = 0;
    } else if (k < list.Count()) {
        const TMaxMin moved = MovedMaxMin({MainMaxIndex, MainMinIndex}, k, value,
                                          list[MainMaxIndex].Main.Value, list[MainMinIndex].Main.Value);
        MainMaxIndex = moved.MaxIndex;
        MainMinIndex = moved.MinIndex;
    }
    TStringGrid* grid = drawnSession_ < static_cast<int>(GridList.size()) ? GridList[drawnSession_] : nullptr;
    if (!grid) return;
    // The texts come from the session's grid, where a maximum at sample 4 stands in row 5 below
    // the header.
    pnlMaxMainDataTime->setText(grid->Cells(kColTime, MainMaxIndex + 1));
    pnlMaxMainDataRdg->setText(grid->Cells(kColMain, MainMaxIndex + 1));
    pnlMinMainDataTime->setText(grid->Cells(kColTime, MainMinIndex + 1));
    pnlMinMainDataRdg->setText(grid->Cells(kColMain, MainMinIndex + 1));
}

// Works as UpdateMainMaxMin does, but ShowSession calls it just for samples with a sub reading. If
// sample 0 has none, the first k is above 0 while both indices still point at sample 0.
void TFormImport::UpdateSubMaxMin(int k, float value) {
    if (k == -1) {
        SubMaxIndex = SubMinIndex = 0;
        for (QLabel* p : {pnlMaxSubDataTime, pnlMaxSubDataRdg, pnlMinSubDataTime, pnlMinSubDataRdg})
            p->clear();
        return;
    }
    const TSampleList& list = SessionList(drawnSession_);
    if (k >= list.Count()) return;
    if (k == 0) {
        SubMaxIndex = SubMinIndex = 0;
    } else {
        // Only samples with a sub reading are compared: an index still on one without starts afresh.
        const auto subValue = [&list](int at) {
            // NaN stands in for the reading that sample does not have, so its Sub value is not
            // compared as if it were one.
            return list[at].HasSub != 0 ? list[at].Sub.Value : std::numeric_limits<float>::quiet_NaN();
        };
        const TMaxMin moved =
            MovedMaxMin({SubMaxIndex, SubMinIndex}, k, value, subValue(SubMaxIndex), subValue(SubMinIndex));
        SubMaxIndex = moved.MaxIndex;
        SubMinIndex = moved.MinIndex;
    }
    TStringGrid* grid = drawnSession_ < static_cast<int>(GridList.size()) ? GridList[drawnSession_] : nullptr;
    if (!grid) return;
    // The grid has one time column, filled from the main record, and it serves the sub display
    // too.
    pnlMaxSubDataTime->setText(grid->Cells(kColTime, SubMaxIndex + 1));
    pnlMaxSubDataRdg->setText(grid->Cells(kColSub, SubMaxIndex + 1));
    pnlMinSubDataTime->setText(grid->Cells(kColTime, SubMinIndex + 1));
    pnlMinSubDataRdg->setText(grid->Cells(kColSub, SubMinIndex + 1));
}

void TFormImport::AutoScaleY(int first, float value) {
    // The leading :: calls the free function; without it the name would mean this member. The last
    // argument says whether this value starts a new scale or widens the one so far.
    const TYRange range = ::AutoScaleY(TYRange{YMax, YMin}, value, first == 0);
    YMax = range.YMax;
    YMin = range.YMin;
    PEGraph->ManualMaxY = YMax;
    PEGraph->ManualMinY = YMin;
}

// Depends on BusyFlag and Empty alone, as UpdateMenus does. A handler that changes either one
// calls both, or the buttons would offer actions that do not fit the state.
void TFormImport::UpdateButtons() {
    const bool idle = BusyFlag == 0;
    sbtnImport->setEnabled(idle);
    sbtnExport->setEnabled(idle && !Empty);
    sbtnOpen->setEnabled(idle);
    sbtnSave->setEnabled(idle && !Empty);
    sbtnClear->setEnabled(idle && !Empty);
}

void TFormImport::UpdateMenus() {
    const bool idle = BusyFlag == 0;
    miOpen->setEnabled(idle);
    miSaveAs->setEnabled(idle && !Empty);
    miImport->setEnabled(idle);
    miExport->setEnabled(idle && !Empty);
    miPrintThisPage->setEnabled(idle && !Empty);
    miPrinterSetup->setEnabled(idle);
    // Stays enabled during a load; FormCloseQuery refuses to close the window then.
    miExit->setEnabled(true);
    miClearAll->setEnabled(idle && !Empty);
    miGraphLineColor->setEnabled(idle);
}

void TFormImport::UpdateStatusBar() {}

// Turns a chart point into a sample index. In a full plot the two are the same and the point is
// not checked here, so the caller compares the result with the list. In a thinned one the index
// comes from DecimationList, or -1 for a point outside it.
int TFormImport::SampleOfPoint(int point) const {
    if (FullPlot) return point;
    if (point < 0 || point >= static_cast<int>(DecimationList.size())) return -1;
    return DecimationList[static_cast<std::size_t>(point)];
}

void TFormImport::PEGraphCursorMoved(QObject*) {
    if (SessionCount == 0) return;
    const int k = SampleOfPoint(PEGraph->CursorPoint);
    const TSampleList& list = SessionList(drawnSession_);
    TStringGrid* grid = drawnSession_ < static_cast<int>(GridList.size()) ? GridList[drawnSession_] : nullptr;
    // Before the first point, past the end or without a grid there is no sample to show, so all
    // four panels go blank.
    if (k < 0 || k >= list.Count() || !grid) {
        for (QLabel* p : {pnlMainDataTime, pnlMainDataRdg, pnlSubDataTime, pnlSubDataRdg}) p->clear();
    } else {
        pnlMainDataTime->setText(grid->Cells(kColTime, k + 1));
        pnlMainDataRdg->setText(grid->Cells(kColMain, k + 1));
        if (list[k].HasSub != 0) {
            pnlSubDataTime->setText(grid->Cells(kColTime, k + 1));
            pnlSubDataRdg->setText(grid->Cells(kColSub, k + 1));
        } else {
            pnlSubDataTime->clear();
            pnlSubDataRdg->clear();
        }
    }
    PEGraph->YAxisLabel = QStringLiteral("Reading");
    RedrawChart();
}

// Catches the reset message that a failed import sends and passes any other message on to the base
// window.
void TFormImport::Dispatch(TMessage& message) {
    if (message.Msg == UM_RESET_STATE) {
        ResetImport(message);
        return;
    }
    TImportWindow::Dispatch(message);
}

// Takes the window back to its empty, idle state after a failed load. BusyFlag is cleared here, so
// a failure path that comes through this method need not do it.
void TFormImport::ResetImport(TMessage&) {
    BusyFlag = 0;
    ClearSessions();
    ResetState();
    ClearGraph();
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
}

void TFormImport::sbtnFirstPageClick() {
    CurrentSession = 0;
    ShowSession(CurrentSession);
    PEGraph->CursorPoint = PointCount - 1;
    PEGraphCursorMoved(nullptr);
}

void TFormImport::sbtnPageUpClick() {
    // ShowSession disables the button on the first session; this check keeps the index from going
    // below 0 should a click still come.
    if (CurrentSession == 0) {
        ShowMessageById(this, kWarningCaptionId, kFirstPage);
        return;
    }
    --CurrentSession;
    ShowSession(CurrentSession);
    PEGraph->CursorPoint = PointCount - 1;
    PEGraphCursorMoved(nullptr);
}

void TFormImport::sbtnPageDownClick() {
    // Pages count from 1 and sessions from 0: with 3 pages, session 2 is the last.
    if (PageCount == CurrentSession + 1) {
        ShowMessageById(this, kWarningCaptionId, kLastPage);
        return;
    }
    ++CurrentSession;
    ShowSession(CurrentSession);
    PEGraph->CursorPoint = PointCount - 1;
    PEGraphCursorMoved(nullptr);
}

void TFormImport::sbtnLastPageClick() {
    CurrentSession = PageCount - 1;
    ShowSession(CurrentSession);
    PEGraph->CursorPoint = PointCount - 1;
    PEGraphCursorMoved(nullptr);
}

// ShowSession reads the radio buttons itself, so changing the display is just a redraw. A long
// session is thinned anew, since the other display has its extremes at other samples.
void TFormImport::rbtnMainDataClick() {
    ShowSession(CurrentSession);
}

void TFormImport::rbtnSubDataClick() {
    ShowSession(CurrentSession);
}

void TFormImport::PEGraphZoomIn() {
    sbtnUndoZoom->setEnabled(true);
}

void TFormImport::sbtnUndoZoomClick() {
    PEGraph->PEactions = gUndoZoom;
    sbtnUndoZoom->setEnabled(false);
}

void TFormImport::sbtnClearClick() {
    if (Empty) return;
    const int answer = MessageBox(this, LoadStr(kClearQuestion), FormatStr(kWarningCaptionId, kClearQuestion),
                                  BoxButtons::OkCancel, BoxIcon::Question, IDCANCEL);
    if (answer != IDOK) return;
    ClearSessions();
    ResetState();
    ClearGraph();
    // PEGraphCursorMoved returns at once when no session is held, so it would not blank the
    // cursor's panels; they are cleared here directly.
    for (QLabel* p : {pnlMainDataTime, pnlMainDataRdg, pnlSubDataTime, pnlSubDataRdg}) p->clear();
    UpdateMainMaxMin(-1, 0.0f);
    UpdateSubMaxMin(-1, 0.0f);
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
}

bool TFormImport::FormCloseQuery() {
    // A load in progress fills the session lists; it ends before the window may close.
    if (BusyFlag != 0) return false;
    if (Empty || Saved) return true;
    const int answer = MessageBox(
        this, LoadStr(kBufferHasData) + QStringLiteral("\n") + LoadStr(kSaveBeforeExit),
        FormatStr(kWarningCaptionId, kBufferHasData), BoxButtons::YesNoCancel, BoxIcon::Question, IDCANCEL);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
        sbtnSave->Click();
        // Saved stays false when the save dialog is cancelled or the write fails, and the window
        // then stays open with its sessions.
        return Saved;
    }
    return true;
}

// Empties the window, so that one shown again starts without sessions. The samples are cleared
// before ResetState forgets how many lists hold any.
void TFormImport::FormClose() {
    DecimationList.clear();
    ClearSessions();
    ResetState();
    ClearGraph();
    UpdateMainMaxMin(-1, 0.0f);
    UpdateSubMaxMin(-1, 0.0f);
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
    setWindowState(Qt::WindowNoState);
}

// Moves the sessions into the window's lists and leaves the caller's list empty. Lists, tabs and
// grids are filled from index 0, so the window must have been cleared before. On success the
// caller still sets PageCount, CurrentSession, Empty and BusyFlag; on failure the box has been
// shown and the window is already reset.
bool TFormImport::ShowLoadedSessions(ImportSessions& sessions, bool withProgress) {
    SessionCount = static_cast<int32_t>(sessions.size());
    for (int i = 0; i < SessionCount; ++i) SessionList(i) = std::move(sessions[static_cast<std::size_t>(i)]);
    sessions.clear();
    // Opening a file asks for no bar here, as its bar has already run during the parse.
    QProgressBar* bar = withProgress ? Progress()->ProgressBar : nullptr;
    const PagesHeld held(PageControl);
    for (int i = 0; i < SessionCount; ++i) {
        if (!AddSessionTab()) {
            TMessage reset{UM_RESET_STATE};
            ResetImport(reset);
            return false;
        }
        PageControl->setCurrentIndex(TabCount - 1);
        const TSampleList& list = SessionList(i);
        if (bar) {
            bar->setRange(0, list.Count());
            bar->setValue(0);
        }
        for (int k = 0; k < list.Count(); ++k) {
            AddSessionRow(list, i, k);
            if (bar) bar->setValue(k + 1);
        }
    }
    return true;
}

// Prefers the shared dialog and makes one of its own, once, if there is none. The export methods
// ask again instead of passing the dialog along, and so read the settings the user has just
// confirmed.
TDlgExportForm* TFormImport::ExportDialog() {
    if (DlgExportForm) return DlgExportForm;
    if (!ownExportForm_) ownExportForm_ = new TDlgExportForm(this);
    return ownExportForm_;
}

// Session files.

void TFormImport::sbtnSaveClick() {
    SaveDialog.DefaultExt = QString::fromLatin1(kSessionExt);
    SaveDialog.FileName = QString::fromLatin1(kUntitled);
    SaveDialog.Filter = QString::fromLatin1(kSessionFilter);
    SaveDialog.OverwritePrompt = true;
    if (!SaveDialog.Execute(this)) return;
    bool written = false;
    {
        // The inner block ends the wait cursor before a message box can open.
        TWaitCursor cursor;
        written =
            WriteSessionFile(SaveDialog.FileName,
                             std::span<const TSampleList>(
                                 SampleLists.data(), static_cast<std::size_t>(std::max(SessionCount, 0))));
    }
    if (!written) {
        ShowMessageById(this, kErrorCaptionId, kFileSaveError);
        return;
    }
    Empty = false;
    Saved = true;
    UpdateButtons();
    UpdateMenus();
}

void TFormImport::sbtnOpenClick() {
    OpenDialog.DefaultExt = QString::fromLatin1(kSessionExt);
    OpenDialog.FileName = QString();
    OpenDialog.Filter = QString::fromLatin1(kSessionFilter);
    if (!OpenDialog.Execute(this)) return;
    QApplication::processEvents();
    QFile file(OpenDialog.FileName);
    // The file is opened before anything is cleared, so one that cannot be opened leaves the
    // present sessions in the window.
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessageById(this, kErrorCaptionId, kFileOpenError);
        return;
    }
    TWaitCursor cursor;
    TMsgForm* progress = Progress();
    progress->show();
    progress->MsgPanel->setText(ProgressMessage(kReadingFile));
    progress->MsgPanel->setStyleSheet(QStringLiteral("color: red;"));
    progress->Label1->clear();
    progress->ProgressBar->setRange(0, kProgressMax);
    progress->ProgressBar->setValue(0);
    progress->repaint();

    // Set before the parse, whose sample callback handles events: buttons and menus stay disabled
    // and the window cannot close while the lists are being filled.
    BusyFlag = 1;
    ClearSessions();
    ResetState();
    ClearGraph();
    UpdateButtons();
    UpdateMenus();

    std::optional<ImportSessions> sessions;
    try {
        const QByteArray bytes = file.readAll();
        // readAll returns what it got even after an error, so the error state is asked as well,
        // and before close can reset it.
        const bool readOk = file.error() == QFileDevice::NoError;
        file.close();
        if (readOk) {
            const SessionFileProgress steps{[progress](int samples) {
                                                progress->ProgressBar->setRange(0, samples);
                                                progress->ProgressBar->setValue(0);
                                            },
                                            [progress](int done, int samples) {
                                                progress->ProgressBar->setValue(done);
                                                progress->Label1->setText(
                                                    FormatStr(kReadingData, done, samples));
                                                QApplication::processEvents();
                                            }};
            sessions =
                ParseSessionFile(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                          static_cast<std::size_t>(bytes.size())),
                                 steps);
        }
    } catch (const std::bad_alloc&) {
        // Too little memory is treated like an unreadable file and ends in the same box.
        sessions.reset();
    }
    // Used by every way out from here on: puts the progress window away and gives back its button
    // and its blue text for the next user.
    const auto finish = [&] {
        progress->bbtnAbort->setEnabled(true);
        progress->hide();
        progress->MsgPanel->setStyleSheet(QStringLiteral("color: blue;"));
    };
    // The window is emptied, the progress window hidden and the cursor restored before the box
    // opens, so none of them stays behind while it waits.
    if (!sessions) {
        TMessage reset{UM_RESET_STATE};
        ResetImport(reset);
        finish();
        cursor.Restore();
        ShowMessageById(this, kErrorCaptionId, kFileOpenError);
        return;
    }
    progress->ProgressBar->setValue(progress->ProgressBar->maximum());
    progress->bbtnAbort->setEnabled(false);
    // Asked now, because ShowLoadedSessions leaves the list empty.
    const bool any = !sessions->empty();
    if (!ShowLoadedSessions(*sessions, false)) {
        finish();
        return;
    }
    if (any) {
        // Comes before ShowSession, which compares PageCount with CurrentSession. The last session
        // is shown first: with three sessions CurrentSession is 2 and the forward buttons are
        // disabled.
        PageCount = SessionCount;
        CurrentSession = PageCount - 1;
        ShowSession(CurrentSession);
        PEGraph->CursorPoint = PointCount - 1;
        PEGraphCursorMoved(nullptr);
    }
    finish();
    // A valid file without sessions leaves the window empty. What was just read is on disk
    // already, so closing asks no question.
    Empty = !any;
    Saved = true;
    BusyFlag = 0;
    UpdateButtons();
    UpdateMenus();
}

// The meter-memory import.

void TFormImport::sbtnImportClick() {
    {
        CableDevice cable = OpenMeterCable();
        if (!cable) {
            ShowOwnerless(LoadStr(kNoCable), kNoCable);
            return;
        }
        // The start value differs from the ready status, so a status that was never filled in
        // counts as not ready.
        int32_t status = -1;
        ReadCableStatus(cable.get(), status);
        // The device is needed just for the status and is released before any box can stand open.
        cable.reset();
        if (status != kMemoryReadyStatus) {
            ShowOwnerless(QString::fromLatin1(kNoLoggerText), kNoLogger);
            return;
        }
    }
    // Asked only after the meter has answered, so a missing cable or logger costs the user no
    // sessions. Nothing is cleared before a Yes.
    if (MessageBox(nullptr, LoadStr(kDataDestroyed) + QStringLiteral("\n") + LoadStr(kProceed),
                   FormatStr(kWarningCaptionId, kProceed), BoxButtons::YesNo, BoxIcon::Question,
                   IDNO) != IDYES)
        return;

    ClearSessions();
    ResetState();
    ClearGraph();
    BusyFlag = 1;
    UpdateButtons();
    UpdateMenus();

    MemoryBlock block0{};
    const int32_t first = ReadFirstMemoryBlock(block0);
    if (first != kCableOk) {
        // The window has been emptied and the progress window is not up yet, so only the busy
        // state needs undoing here.
        BusyFlag = 0;
        UpdateButtons();
        UpdateMenus();
        CableError(first);
        return;
    }

    TWaitCursor cursor;
    TMsgForm* progress = Progress();
    QProgressBar* bar = progress->ProgressBar;
    progress->MsgPanel->setText(ProgressMessage(kAcquiring));
    progress->Label1->clear();
    bar->setValue(0);
    progress->bbtnAbort->setEnabled(false);
    // No user input is taken until the image is in, but the screen is kept painted.
    progress->ShowPainted();

    // A failure after the confirmation empties the window before its box is shown.
    const auto fail = [&](const std::function<void()>& box) {
        SendMessage(this, UM_RESET_STATE);
        progress->bbtnAbort->setEnabled(true);
        progress->hide();
        cursor.Restore();
        box();
    };

    const MemoryReadProgress reading{[bar](std::size_t size) {
                                         bar->setRange(0, static_cast<int>(size));
                                         // Block 0 is in already, so the bar starts one block
                                         // along.
                                         bar->setValue(static_cast<int>(memory_image::kBlockBytes));
                                     },
                                     [bar, progress](std::size_t received, uint32_t total) {
                                         bar->setValue(static_cast<int>(received));
                                         progress->Label1->setText(
                                             QString::fromStdString(ReadBytesText(received, total)));
                                         PaintPendingWindows();
                                     }};
    MemoryRead read = ReadMemoryImage(block0, ReadNextMemoryBlock, reading);
    if (read.outOfMemory) {
        fail([this] { ShowMessageById(nullptr, kErrorCaptionId, kNoMemory); });
        return;
    }
    if (read.result != kCableOk) {
        const int32_t result = read.result;
        fail([result] { CableError(result); });
        return;
    }

    progress->MsgPanel->setText(ProgressMessage(kProcessing));
    progress->Label1->setText(LoadStr(kTranslating));
    PaintPendingWindows();

    // The bar runs twice for each session, once while its samples are unpacked and once while
    // their records are made; begin sets it back to 0 each time.
    const DecodeProgress decoding{[bar](int count) {
                                      bar->setRange(0, count);
                                      bar->setValue(0);
                                  },
                                  [bar] { bar->setValue(bar->value() + 1); },
                                  [bar] {
                                      // This takes user input as well as painting; BusyFlag is
                                      // still set, so the buttons stay disabled and the window
                                      // refuses to close.
                                      QApplication::processEvents();
                                      bar->setValue(bar->value() + 1);
                                  }};
    DecodedImage decoded = DecodeMemoryImage(read.image, decoding);
    // The raw image is given back before the grids are built, so the two do not take up memory
    // together.
    read.image = {};
    if (decoded.error == ImageError::OutOfMemory) {
        fail([] { ShowMessageById(nullptr, kErrorCaptionId, kNoMemory); });
        return;
    }
    // A chain of sessions that goes round ends where it comes back: the sessions before stay.
    const bool damaged = decoded.error != ImageError::None;
    if (damaged && decoded.error != ImageError::ChainLoops) {
        fail([] { ShowMessageById(nullptr, kErrorCaptionId, kDamagedMemory); });
        return;
    }

    // Taken before ShowLoadedSessions empties the list.
    const bool any = !decoded.sessions.empty();
    // The box has been shown and the window reset by now, so just the progress window is left to
    // put away.
    if (!ShowLoadedSessions(decoded.sessions, true)) {
        progress->bbtnAbort->setEnabled(true);
        progress->hide();
        return;
    }
    if (any) {
        PageCount = SessionCount;
        CurrentSession = PageCount - 1;
        // A fresh import starts on the main display, whichever one was chosen before; it must be
        // set before ShowSession reads it.
        rbtnMainData->setChecked(true);
        ShowSession(CurrentSession);
        PEGraph->CursorPoint = PointCount - 1;
        PEGraphCursorMoved(nullptr);
    }
    Empty = !any;
    // The imported sessions exist only in this window, so FormCloseQuery will offer to save them.
    Saved = false;
    BusyFlag = 0;
    UpdateButtons();
    UpdateMenus();
    progress->bbtnAbort->setEnabled(true);
    progress->hide();
    cursor.Restore();
    // These boxes wait until the window is complete and idle. A damaged chain is reported before a
    // count that is too high, and only one of the two appears.
    if (damaged)
        ShowMessageById(nullptr, kErrorCaptionId, kDamagedMemory);
    else if (decoded.declaredSessions > kMaxSessions)
        MessageBox(this,
                   QString::fromLatin1(kTooManySessionsText).arg(decoded.declaredSessions).arg(kMaxSessions),
                   QStringLiteral("Warning"), BoxButtons::Ok, BoxIcon::Warning);
}

// Export and printing.

void TFormImport::sbtnExportClick() {
    TDlgExportForm* dlg = ExportDialog();
    dlg->rbtnText->setChecked(true);
    dlg->rbtnThisPage->setChecked(true);
    dlg->editPageFrom->setText(QStringLiteral("1"));
    dlg->editPageTo->setText(QString::number(PageCount));
    dlg->SetFileName(QString());
    dlg->btnBrowse->setFocus();
    dlg->PrintScopeFixed = 0;
    if (dlg->ShowModal() != mrOk) return;
    // Only a file destination needs a name; the clipboard and the printer go on without one.
    if (dlg->rbtnFile->isChecked() && dlg->FileName().isEmpty()) {
        MessageBox(this, LoadStr(kNoFileName), FormatStr(kErrorCaptionId, kNoFileName), BoxButtons::Ok,
                   BoxIcon::Error);
        return;
    }
    // The sessions a scope names, kept inside the sessions held; none for a range that holds none.
    const auto range = [&]() -> std::optional<TPageRange> {
        if (dlg->rbtnThisPage->isChecked()) return TPageRange{CurrentSession + 1, CurrentSession + 1};
        if (dlg->rbtnPageAll->isChecked()) return TPageRange{1, PageCount};
        const std::optional<int> from = ParseInt(dlg->editPageFrom->text());
        const std::optional<int> to = ParseInt(dlg->editPageTo->text());
        for (QLineEdit* edit : {dlg->editPageFrom, dlg->editPageTo}) {
            if (ParseInt(edit->text())) continue;
            MessageBox(this, QString::fromLatin1(kNotAnIntegerText).arg(edit->text()),
                       QStringLiteral("Error"), BoxButtons::Ok, BoxIcon::Error);
            return std::nullopt;
        }
        // Both values may be used without a check here, as the loop has returned if either was
        // missing.
        return PagesWithin(*from, *to, PageCount);
    };
    // A range beside the sessions exports none: text gets its header alone, pictures nothing.
    if (dlg->rbtnText->isChecked()) {
        if (const auto r = range()) ExportSessionsText(r->first, r->last);
        return;
    }
    const int bitmap = dlg->rbtnBitMap->isChecked() ? 1 : 0;
    if (!bitmap && !dlg->rbtnMetaFile->isChecked()) return;
    // An empty range starts no print job at all.
    if (dlg->rbtnPrinter->isChecked()) {
        if (const auto r = range(); r && !r->Empty())
            ExportSessionGraphs(bitmap, kToPrinter, r->last, r->first);
        return;
    }
    const int destination = dlg->rbtnClipBoard->isChecked() ? kToClipboard : kToFile;
    ExportSessionGraphs(bitmap, destination, CurrentSession + 1, CurrentSession + 1);
}

// Takes pages counted from 1 and hands over just the lists in use. ImportCsvText makes the whole
// text first, and a failed write is shown with its reason.
void TFormImport::ExportSessionsText(int first, int last) {
    const TDlgExportForm* dlg = ExportDialog();
    const std::string text = ImportCsvText(
        std::span<const TSampleList>(SampleLists.data(), static_cast<std::size_t>(std::max(SessionCount, 0))),
        first, last);
    QString reason;
    if (!WriteWholeFile(dlg->FileName(), text, &reason)) ShowFileWriteError(this, dlg->FileName(), reason);
}

// Takes last before first. Both are pages counted from 1 and are cut to the sessions held: pages 2
// to 9 of 4 sessions become 2 to 4.
void TFormImport::ExportSessionGraphs(int bitmap, int destination, int last, int first) {
    const TDlgExportForm* dlg = ExportDialog();
    first = std::max(first, 1);
    last = std::min(last, SessionCount);
    // Several sessions to the printer print as the sheets of one printout, one chart a sheet.
    std::optional<TPrintJob> job;
    if (destination == kToPrinter) job.emplace(PEGraph);
    for (int s = first; s <= last; ++s) {
        // The picture is taken from the window's own chart, so each session has to be drawn there
        // first.
        ShowSession(s - 1);
        QApplication::processEvents();
        // Size and file name are set before PEactions, since assigning that starts the output.
        PEGraph->PEnarg1 = dlg->ObjectWidthInt();
        PEGraph->PEnarg2 = dlg->ObjectHeightInt();
        PEGraph->PEstrarg1 = dlg->FileName();
        if (destination == kToPrinter) {
            // The printout is monochrome; the image is reset to take on the style, and the screen
            // gets its colours back afterwards.
            PEGraph->ViewingStyle = gMonochrome;
            PEGraph->PEactions = gResetImage;
            PEGraph->PEactions = gPrintGraph;
            PEGraph->ViewingStyle = gColor;
            RedrawChart();
        } else if (destination == kToClipboard) {
            PEGraph->PEactions = bitmap ? gBmpToClip : gMetaToClip;
        } else {
            PEGraph->PEactions = bitmap ? gBmpToFile : gMetaToFile;
        }
    }
    // Ends the printout before the chart goes back to the session the user had chosen.
    job.reset();
    ShowSession(CurrentSession);
}

void TFormImport::GraphLineColorClick() {
    TdlgGraphLineColor* dlg = LineColors();
    dlg->btnLineColor1->setText(QStringLiteral(" Main-Data Color"));
    dlg->btnLineColor2->setText(QStringLiteral(" Sub-Data Color"));
    // Cancel leaves the chart alone. On OK the redraw fetches the new colours through
    // ApplyLineColor.
    if (dlg->ShowModal() == mrOk) ShowSession(CurrentSession);
}
