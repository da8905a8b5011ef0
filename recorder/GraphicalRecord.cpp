/*
 * Runs the recorder window. A timer tick, a message or the manual command leads to TakeSample,
 * which copies the live reading, converts it, stores it in DataBuffer and the temporary file, and
 * passes it to SampleAdded for the chart, page state and data list. Page commands refill the chart
 * through ShowPage, and PEGraphCursorMoved turns a chart point back into a sample for the
 * readouts. Logging, ManualMode, BusyFlag, Empty and PageCount decide which commands are enabled,
 * so UpdateButtons and UpdateMenus have to run after a change to them.
 */
#include "recorder/GraphicalRecord.h"

#include "import/UnitImportMain.h"
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/DataStringGrid.h"
#include "recorder/DlgOption.h"
#include "recorder/Globalvar.h"
#include "recorder/MesgForm.h"
#include "recorder/Readout.h"
#include "recorder/ViewGraphUnit.h"
#include "records/FixedText.h"
#include "shell/AutoMsg.h"
#include "shell/Globalvar.h"
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <ctime>

TGraphicalForm* GraphicalForm = nullptr;

namespace {

constexpr int kCaptionId = 104;
constexpr int kTempFilePrefixId = 6;

// Menu captions.
constexpr int kFileMenuId = 501, kOpenId = 502, kSaveAsId = 503, kPrinterSetupId = 506, kImportId = 507,
              kClearId = 508, kExitId = 509;
constexpr int kAcquisitionMenuId = 761, kStartId = 762, kStopId = 763, kManualId = 764, kIntervalId = 765;
constexpr int kPageMenuId = 801, kFirstPageId = 802, kPageUpId = 803, kPageDownId = 804, kLastPageId = 805,
              kPrintId = 806, kExportId = 807;
constexpr int kViewMenuId = 831, kLineColorId = 832, kFitViewId = 833, kUndoZoomId = 834;

// Status texts.
constexpr int kLoggingStatusId = 7001;
constexpr int kBufferStatusId = 7002;
constexpr int kPageStatusId = 7003;
constexpr int kManualStatusId = 201;
constexpr int kFullSpeedStatusId = 203;
constexpr int kIntervalStatusId = 205;

// Messages.
constexpr int kLowBatteryId = 8000;
constexpr int kAutoContinueId = 7009;
constexpr int kClearQuestionId = 8002;
constexpr int kFirstPageWarningId = 8008;
constexpr int kLastPageWarningId = 8009;
constexpr int kNotLinkedId = 9002;
constexpr int kTempCreateErrorId = 9003;
constexpr int kTempWriteErrorId = 9005;

constexpr int kClockMs = 1000;
// In panel order: logging state, sample count, page, sampling mode and clock. The last is a
// minimum width, the others are fixed.
constexpr int kStatusWidths[5] = {110, 175, 175, 175, 50};
// PEGraphKeyDown compares the chart's keys with these two codes, not with Qt::Key values.
constexpr int kVkPageUp = 33;
constexpr int kVkPageDown = 34;

const QString kBlankLabel = QStringLiteral(" ");

// One row of the tool bar table. The pointer to member lets a single loop create the buttons and
// store them in the form's named fields; FormCreate walks the same table for the hints.
struct TToolButton {
    TSpeedButton* TGraphicalForm::*member;
    const char* name;
    int hintId;
    int width;
    QStyle::StandardPixmap glyph;
};

// The tool row, left to right, with the gaps where the form groups them.
constexpr TToolButton kButtons[] = {
    {&TGraphicalForm::sbtnRecordStart, "sbtnRecordStart", 1040, 20, QStyle::SP_MediaPlay},
    {&TGraphicalForm::sbtnRecordStop, "sbtnRecordStop", 1041, 20, QStyle::SP_MediaStop},
    {&TGraphicalForm::sbtnManualLogging, "sbtnManualLogging", 1047, 20, QStyle::SP_MediaSeekForward},
    {&TGraphicalForm::sbtnOption, "sbtnOption", 1046, 20, QStyle::SP_FileDialogDetailedView},
    {&TGraphicalForm::sbtnOpenFile, "sbtnOpenFile", 1042, 20, QStyle::SP_DialogOpenButton},
    {&TGraphicalForm::sbtnSaveFile, "sbtnSaveFile", 1043, 20, QStyle::SP_DialogSaveButton},
    {&TGraphicalForm::sbtnPrintGraphic, "sbtnPrintGraphic", 1044, 20, QStyle::SP_FileIcon},
    {&TGraphicalForm::sbtnClear, "sbtnClear", 1045, 20, QStyle::SP_TrashIcon},
    {&TGraphicalForm::sbtnImport, "sbtnImport", 1055, 21, QStyle::SP_ArrowDown},
    {&TGraphicalForm::sbtnExport, "sbtnExport", 1054, 21, QStyle::SP_ArrowUp},
    {&TGraphicalForm::sbtnFirstPage, "sbtnFirstPage", 1048, 20, QStyle::SP_MediaSkipBackward},
    {&TGraphicalForm::sbtnPageUp, "sbtnPageUp", 1049, 20, QStyle::SP_MediaSeekBackward},
    {&TGraphicalForm::sbtnPageDown, "sbtnPageDown", 1050, 20, QStyle::SP_MediaSeekForward},
    {&TGraphicalForm::sbtnLastPage, "sbtnLastPage", 1051, 20, QStyle::SP_MediaSkipForward},
    {&TGraphicalForm::sbtnUndoZoom, "sbtnUndoZoom", 1053, 20, QStyle::SP_ArrowBack},
    {&TGraphicalForm::sbtnFitView, "sbtnFitView", 1052, 20, QStyle::SP_TitleBarMaxButton},
};
// The x positions of the buttons on the form.
constexpr int kButtonX[] = {7, 26, 46, 65, 98, 117, 136, 161, 187, 208, 240, 260, 279, 299, 324, 344};
// The constructor reads both arrays with one index, so a button added to one table without the
// other stops the build here.
static_assert(std::size(kButtonX) == std::size(kButtons));


// Made at the first call and not at program start, because DataBuffer is defined in another source
// file and might not be set up yet during static initialisation.
TRecordedSamples& NodeSamples() {
    static TListSamples<TSampleList> samples(DataBuffer);
    return samples;
}

// The local time of day to the millisecond. localtime_r reads the time zone once, not at every call.
struct TTimeOfDay {
    int hour, minute, second, millisecond;
};
TTimeOfDay LocalTimeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // Nanoseconds are cut, not rounded, to milliseconds: 999,999,999 gives 999, so the value
    // cannot reach 1000 and spill into the next second.
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 1000000)};
}

} // namespace

// The recorder's usual form, working on DataBuffer; the constructor it delegates to accepts
// another store of samples.
TGraphicalForm::TGraphicalForm(QWidget* parent, const TRecorderDescription& description)
    : TGraphicalForm(NodeSamples(), description, parent) {}

TGraphicalForm::TGraphicalForm(TRecordedSamples& samples, const TRecorderDescription& description,
                               QWidget* parent)
    : TForm(QStringLiteral("GraphicalForm"), parent), Description(description),
      TempFileHandle(description.Records.ModeRecord), samples_(samples) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    layout->setMenuBar(Menu);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    layout->addWidget(Bevel1);

    ToolPanel = new QLabel(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setFixedHeight(28);
    ToolPanel->setFrameShape(QFrame::Panel);
    ToolPanel->setFrameShadow(QFrame::Sunken);
    ToolPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont toolFont(QStringLiteral("Times New Roman"));
    toolFont.setPixelSize(15);
    toolFont.setItalic(true);
    ToolPanel->setFont(toolFont);
    ToolPanel->setStyleSheet(QStringLiteral("color: fuchsia;"));
    layout->addWidget(ToolPanel);
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const auto& entry = kButtons[i];
        auto* button = new TSpeedButton(QString::fromLatin1(entry.name), ToolPanel);
        button->setGeometry(kButtonX[i], 4, entry.width, 20);
        button->setIcon(style()->standardIcon(entry.glyph));
        this->*entry.member = button;
    }
    // Start and Stop form an exclusive pair, so pressing one releases the other. The handlers read
    // which one is down to decide whether the timer runs, and Stop is down at the beginning.
    sbtnRecordStart->SetToggle(true);
    sbtnRecordStop->SetToggle(true);
    auto* group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("RecordGroup"));
    group->setExclusive(true);
    group->addButton(sbtnRecordStart);
    group->addButton(sbtnRecordStop);
    sbtnRecordStop->SetDown(true);

    DisplayPanel = new QWidget(this);
    DisplayPanel->setObjectName(QStringLiteral("DisplayPanel"));
    auto* display = new QHBoxLayout(DisplayPanel);
    display->setContentsMargins(4, 2, 4, 2);
    TimePanel = MakeReadoutPanel(QStringLiteral("TimePanel"), DisplayPanel, "black", "white");
    ReadingDataPanel = MakeReadoutPanel(QStringLiteral("ReadingDataPanel"), DisplayPanel, "black", "lime");
    ReadingUnitPanel = MakeReadoutPanel(QStringLiteral("ReadingUnitPanel"), DisplayPanel, "black", "lime");
    ReadingFuncPanel = MakeReadoutPanel(QStringLiteral("ReadingFuncPanel"), DisplayPanel, "black", "lime");
    auto* maxLabel = new QLabel(QStringLiteral("Max."), DisplayPanel);
    maxLabel->setObjectName(QStringLiteral("MaxLabel"));
    maxLabel->setStyleSheet(QStringLiteral("color: red;"));
    MaxDataPanel = MakeReadoutPanel(QStringLiteral("MaxDataPanel"), DisplayPanel, "black", "red");
    MaxUnitPanel = MakeReadoutPanel(QStringLiteral("MaxUnitPanel"), DisplayPanel, "black", "red");
    MaxFuncPanel = MakeReadoutPanel(QStringLiteral("MaxFuncPanel"), DisplayPanel, "black", "red");
    auto* minLabel = new QLabel(QStringLiteral("Min."), DisplayPanel);
    minLabel->setObjectName(QStringLiteral("MinLabel"));
    minLabel->setStyleSheet(QStringLiteral("color: fuchsia;"));
    MinDataPanel = MakeReadoutPanel(QStringLiteral("MinDataPanel"), DisplayPanel, "black", "fuchsia");
    MinUnitPanel = MakeReadoutPanel(QStringLiteral("MinUnitPanel"), DisplayPanel, "black", "fuchsia");
    MinFuncPanel = MakeReadoutPanel(QStringLiteral("MinFuncPanel"), DisplayPanel, "black", "fuchsia");
    for (QWidget* w : std::initializer_list<QWidget*>{
             TimePanel, ReadingDataPanel, ReadingUnitPanel, ReadingFuncPanel, maxLabel, MaxDataPanel,
             MaxUnitPanel, MaxFuncPanel, minLabel, MinDataPanel, MinUnitPanel, MinFuncPanel})
        display->addWidget(w);
    layout->addWidget(DisplayPanel);

    PEGraph = new TPEGraph(QStringLiteral("PEGraph"), this);
    layout->addWidget(PEGraph, 1);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(12);
    layout->addWidget(ProgressBar);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 5; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        // As in a status bar of the original platform, the last panel reaches the right edge.
        const bool last = i == 4;
        if (last)
            StatusPanels[i]->setMinimumWidth(kStatusWidths[i]);
        else
            StatusPanels[i]->setFixedWidth(kStatusWidths[i]);
        StatusBar->addWidget(StatusPanels[i], last ? 1 : 0);
    }
    StatusPanels[3]->setAlignment(Qt::AlignCenter);
    layout->addWidget(StatusBar);

    // Created idle; FormCreate sets its interval and sbtnRecordStartClick starts it. The clock
    // timer below runs from the start, independent of recording.
    TimerLogger = new QTimer(this);
    TimerLogger->setObjectName(QStringLiteral("TimerLogger"));
    connect(TimerLogger, &QTimer::timeout, this, &TGraphicalForm::TimerLoggerTimer);
    TimerTime = new QTimer(this);
    TimerTime->setObjectName(QStringLiteral("TimerTime"));
    TimerTime->setInterval(kClockMs);
    connect(TimerTime, &QTimer::timeout, this, &TGraphicalForm::TimerTimeTimer);
    TimerTime->start();

    sbtnRecordStart->OnClick = [this] { sbtnRecordStartClick(); };
    sbtnRecordStop->OnClick = [this] { sbtnRecordStopClick(); };
    sbtnManualLogging->OnClick = [this] { sbtnManualLoggingClick(); };
    sbtnOption->OnClick = [this] { sbtnOptionClick(); };
    sbtnOpenFile->OnClick = [this] { sbtnOpenFileClick(); };
    sbtnSaveFile->OnClick = [this] { sbtnSaveFileClick(); };
    sbtnPrintGraphic->OnClick = [this] { sbtnPrintGraphicClick(); };
    sbtnClear->OnClick = [this] { sbtnClearClick(); };
    sbtnImport->OnClick = [this] { sbtnImportClick(); };
    sbtnExport->OnClick = [this] { sbtnExportClick(); };
    sbtnFirstPage->OnClick = [this] { sbtnFirstPageClick(); };
    sbtnPageUp->OnClick = [this] { sbtnPageUpClick(); };
    sbtnPageDown->OnClick = [this] { sbtnPageDownClick(); };
    sbtnLastPage->OnClick = [this] { sbtnLastPageClick(); };
    sbtnUndoZoom->OnClick = [this] { sbtnUndoZoomClick(); };
    sbtnFitView->OnClick = [this] { sbtnFitViewClick(); };
    PEGraph->OnCursorMoved = [this](QObject* sender) { PEGraphCursorMoved(sender); };
    PEGraph->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        PEGraphKeyDown(sender, key, shift);
    };
    PEGraph->OnZoomIn = [this](QObject* sender) { PEGraphZoomIn(sender); };

    PlaceWindow();
    TempFileCounter = 0;
    TempFileHandle.Close();
    // Needs the controls and timers made above, since it fills the captions, builds the menus and
    // sets up the chart. The window is shown afterwards, when its state is complete.
    FormCreate();
    show();
}

// Closes and deletes the temporary files and empties the samples.
TGraphicalForm::~TGraphicalForm() {
    FormDestroy();
}

// Zero without a main window, which places this form at the top of the screen.
int TGraphicalForm::MainWindowHeight() const {
    const TForm* main = MainWindow();
    return main != nullptr ? main->OuterHeight() : 0;
}

// Takes the right three quarters of the screen below the main window. On a 1920 by 1080 screen
// with a main window 120 high, the form starts at (480, 120), is 1440 wide, and is 960 less
// TaskbarHeight high.
void TGraphicalForm::PlaceWindow() {
    const int sw = ScreenWidth();
    const int sh = ScreenHeight();
    const int mh = MainWindowHeight();
    const int left = sw / 4;
    SetBounds(left, mh, sw - left, sh - mh - TaskbarHeight);
    ApplyMinTrackSize();
}

std::optional<TMinMaxInfo> TGraphicalForm::WMGetMinMaxInfo() const {
    const int sw = ScreenWidth();
    const int mh = MainWindowHeight();
    const int h = ScreenHeight() - mh - TaskbarHeight;
    // The narrower size matches the one PlaceWindow gives. It is written as sw - sw / 4 so that
    // rounding agrees: a width of 1366 gives 1025 in both places, where three quarters computed
    // directly would give 1024.
    return TMinMaxInfo{QPoint(0, mh), QSize(sw, h), QSize(sw - sw / 4, h)};
}

QLabel* TGraphicalForm::MakeReadoutPanel(const QString& name, QWidget* parent, const char* background, const char* text) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                             .arg(QString::fromLatin1(background), QString::fromLatin1(text)));
    return panel;
}

void TGraphicalForm::FormCreate() {
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(LoadStr(kCaptionId));
    ToolPanel->setText(windowTitle() + QStringLiteral("   "));
    // Must come before BuildMenus, which looks at this button's visibility to decide whether the
    // import item goes into the menu.
    sbtnImport->setVisible(Description.MeterMemoryImport);
    BuildMenus();
    for (const auto& entry : kButtons) (this->*entry.member)->setToolTip(LoadStr(entry.hintId));
    sbtnUndoZoom->setEnabled(false);

    ManualMode = false;
    IntervalMs = FullSpeedInterval;
    // Set before ResetState and SetupChart: the first takes the progress bar's range from it, the
    // second the number of chart points.
    PointsPerPage = kPointsPerPage;
    ResetState();
    TimerLogger->setInterval(IntervalMs);
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
    SetupChart();
    PEGraph->setFocus();
    samples_.Clear();
}

void TGraphicalForm::SetupChart() {
    TPEGraph& g = *PEGraph;
    g.MainTitle = QStringLiteral("Data Logger");
    g.SubTitle.clear();
    g.YAxisLabel = kAxisLabel;
    g.XAxisLabel = QStringLiteral("Time");
    g.NullDataValue = kNullValue;
    g.Subsets = 1;
    g.Points = g.MaxPointsToGraph = g.PointsToGraph = PointsPerPage;
    g.SubsetLineTypes[0] = 0;
    g.PlottingMethod = gLine;
    g.ManualMaxDataString = QStringLiteral("00000000.000");
    g.ManualMaxPointLabel = QStringLiteral("00:00:00.000");
    g.DataPrecision = gThreeDecimals;
    g.DeskColor = palette().color(QPalette::Button);
    g.GraphBackColor = Qt::black;
    g.GraphForeColor = QColor(128, 0, 128);
    g.SubsetColors[0] = QColor(192, 192, 192);
    // The chart keeps to the limits given by the form. They begin at YMax and YMin from ResetState
    // and are moved by AutoScaleY, so ResetState has to run before this.
    g.ManualScaleControlY = gManualMinAndMax;
    g.ManualMaxY = YMax;
    g.ManualMinY = YMin;
    g.NoStackedData = true;
    g.AllowHistogram = false;
    g.AllowDataHotSpots = true;
    g.PointsToGraphInit = gLast;
    g.PointSize = gLargePoints;
    g.PointLabels[PointsPerPage - 1] = kBlankLabel;
    // Null values draw no line, so the chart stays empty until samples arrive.
    for (int i = 0; i < PointsPerPage; ++i) g.YData[0][i] = kNullValue;
    g.GridLineControl = gYPlusXAxis;
    g.CursorMode = gVertLine;
    g.MouseCursorControl = true;
    g.CursorPromptStyle = gNoPrompt;
    if (Description.DottedGrid) g.GridStyle = gDot;
    g.AllowZooming = gHorzPlusVertZooming;
    g.PrepareImages = true;
    // New points enter at the right edge, which is why the cursor is placed on point PointsPerPage
    // - 1 here and after each sample.
    g.AppendToEnd = true;
    g.PEnarg1 = 0;
    g.PEnarg2 = 0;
    g.PEactions = gReinitAndReset;
    g.CursorPoint = PointsPerPage - 1;
}

void TGraphicalForm::BuildMenus() {
    auto item = [](QMenu* menu, int id, const char* name, std::function<void()> action,
                   QKeySequence shortcut = {}) {
        auto* a = menu->addAction(LoadStr(id));
        a->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) a->setShortcut(shortcut);
        QObject::connect(a, &QAction::triggered, a, [fn = std::move(action)] { fn(); });
        return a;
    };
    auto separator = [](QMenu* menu) { AddSeparator(menu); };
    // A menu command does not press the speed button by itself. The start and stop handlers read
    // the button's state, so it is pressed before the handler is called.
    auto toggle = [](TSpeedButton* button, std::function<void()> handler) {
        return [button, handler = std::move(handler)] {
            button->SetDown(true);
            handler();
        };
    };

    miFile = Menu->addMenu(LoadStr(kFileMenuId));
    miFile->setObjectName(QStringLiteral("miFile"));
    miOpen = item(miFile, kOpenId, "miOpen", [this] { sbtnOpenFileClick(); });
    miSaveAs = item(miFile, kSaveAsId, "miSaveAs", [this] { sbtnSaveFileClick(); });
    miClear = item(miFile, kClearId, "miClear", [this] { sbtnClearClick(); });
    separator(miFile);
    // The import item stands in the menu only while its button is shown.
    if (sbtnImport->isVisibleTo(this)) {
        miImport = item(miFile, kImportId, "miImport", [this] { sbtnImportClick(); });
    } else {
        // Made without a place in the menu and without a handler, so that UpdateMenus can enable
        // and disable miImport without testing for a missing item.
        miImport = new QAction(LoadStr(kImportId), this);
        miImport->setObjectName(QStringLiteral("miImport"));
    }
    miExport = item(miFile, kExportId, "miExport", [this] { sbtnExportClick(); });
    miPrint = item(miFile, kPrintId, "miPrint", [this] { sbtnPrintGraphicClick(); });
    miPrinterSetup = item(miFile, kPrinterSetupId, "miPrinterSetup", [this] { PrinterSetupClick(); });
    separator(miFile);
    miExit = item(miFile, kExitId, "miExit", [this] { close(); });

    miAcquisition = Menu->addMenu(LoadStr(kAcquisitionMenuId));
    miAcquisition->setObjectName(QStringLiteral("miAcquisition"));
    miStart = item(miAcquisition, kStartId, "miStart",
                   toggle(sbtnRecordStart, [this] { sbtnRecordStartClick(); }), QKeySequence(Qt::Key_F9));
    miStop = item(miAcquisition, kStopId, "miStop", toggle(sbtnRecordStop, [this] { sbtnRecordStopClick(); }),
                  QKeySequence(Qt::Key_F3));
    miManual = item(
        miAcquisition, kManualId, "miManual", [this] { sbtnManualLoggingClick(); }, QKeySequence(Qt::Key_F7));
    separator(miAcquisition);
    miInterval = item(miAcquisition, kIntervalId, "miInterval", [this] { sbtnOptionClick(); });

    // The page menu's item is made but never placed in the bar.
    miPage = new QAction(LoadStr(kPageMenuId), this);
    miPage->setObjectName(QStringLiteral("miPage"));

    miView = Menu->addMenu(LoadStr(kViewMenuId));
    miView->setObjectName(QStringLiteral("miView"));
    miFirstPage = item(
        miView, kFirstPageId, "miFirstPage", [this] { sbtnFirstPageClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    miPageUp = item(miView, kPageUpId, "miPageUp", [this] { sbtnPageUpClick(); });
    miPageDown = item(miView, kPageDownId, "miPageDown", [this] { sbtnPageDownClick(); });
    miLastPage = item(
        miView, kLastPageId, "miLastPage", [this] { sbtnLastPageClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    separator(miView);
    miFitView = item(
        miView, kFitViewId, "miFitView", [this] { sbtnFitViewClick(); }, QKeySequence(Qt::CTRL | Qt::Key_F));
    miUndoZoom = item(
        miView, kUndoZoomId, "miUndoZoom", [this] { sbtnUndoZoomClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Nothing has been zoomed yet; PEGraphZoomIn enables it.
    miUndoZoom->setEnabled(false);
    separator(miView);
    miLineColor = item(miView, kLineColorId, "miLineColor", [this] { GraphLineColorClick(); });
}

// Takes the recorder's three messages itself and leaves the others to the base form.
void TGraphicalForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case UM_NEW_READING:
        UMNewReading();
        break;
    case UM_RECORD_STOP:
        UMRecordStop();
        break;
    case UM_RESET_STATE:
        ResetRecorder();
        break;
    default:
        TForm::Dispatch(message);
    }
}

// The recorder code below reaches the main window, the data list and the link state through this
// and the next two functions, apart from the import command, which uses FormMain directly.
TForm* TGraphicalForm::MainWindow() const {
    return FormMain;
}

TForm* TGraphicalForm::DataList() const {
    return DataStringGridForm;
}

bool TGraphicalForm::ReadingAvailable() const {
    return IsLinked();
}

void TGraphicalForm::AnnounceSample(int32_t index) {
    // The sampling does not wait for the data list.
    PostMessage(DataList(), UM_DATALIST_ADD, static_cast<uintptr_t>(index), 0);
}

QString TGraphicalForm::AxisLabel(uint32_t code, const QString& unitText) const {
    return AxisLabelFor(code, unitText, Description.AxisEmptyUnitInBrackets);
}

// Lowers the request that sbtnRecordStartClick raised and samples at once, without waiting for the
// next timer tick.
void TGraphicalForm::UMNewReading() {
    SampleDue = false;
    TakeSample();
}

// Ignored when nothing is being recorded. The button is pressed first because its handler stops
// the timer only while the button is down.
void TGraphicalForm::UMRecordStop() {
    if (!Logging) return;
    sbtnRecordStop->SetDown(true);
    sbtnRecordStopClick();
}

// Resets the form's fields and the progress bar, but not the samples, the chart or the enabled
// commands; callers do those afterwards. PageCount is 1 even with no samples, so there is a
// current page to show.
void TGraphicalForm::ResetState() {
    Logging = false;
    Empty = true;
    Unsaved = false;
    SampleDue = false;
    PageCount = 1;
    CurrentPage = 1;
    SampleCount = 0;
    MaxIndex = 0;
    MinIndex = 0;
    YMax = 100.0f;
    YMin = -100.0f;
    // While this is false, AutoScaleY treats the next value as the first one and does not regard
    // the range of -100 to 100 as measured.
    YScaled = false;
    ProgressBar->setRange(0, PointsPerPage);
    ProgressBar->setValue(0);
    ResetOwnState();
}

void TGraphicalForm::ResetRecorder() {
    BusyFlag = 0;
    ResetState();
    TimerLogger->setInterval(IntervalMs);
    // The buffer goes with the state, so that SampleCount always counts what it holds.
    samples_.Clear();
    // Follows the clearing of the samples, because ClearGraph also refreshes the cursor readout,
    // which goes blank when it finds no samples.
    ClearGraph();
    // SampleCount is 0 here, so the call just empties the maximum and minimum panels; the value
    // passed is not used.
    UpdateMaxMin(0.0f);
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
    // The other windows are told last, when this form's own state is already reset.
    SendMessage(MainWindow(), UM_RESET_STATE);
    SendMessage(DataList(), UM_DATALIST_CLEAR);
}

void TGraphicalForm::UpdateButtons() {
    const bool l = Logging, m = ManualMode, b = BusyFlag != 0, e = Empty;
    const bool paged = PageCount > 1;
    // Start and Stop are both enabled whether or not a recording runs; which of them is down shows
    // the state. Manual mode turns both off and leaves single samples to sbtnManualLogging.
    sbtnRecordStart->setEnabled(!m && !b);
    sbtnRecordStop->setEnabled(!m && !b);
    sbtnManualLogging->setEnabled(m && !l && !b);
    for (auto* button : {sbtnOption, sbtnOpenFile, sbtnImport}) button->setEnabled(!l && !b);
    for (auto* button : {sbtnSaveFile, sbtnPrintGraphic, sbtnClear, sbtnExport})
        button->setEnabled(!l && !b && !e);
    for (auto* button : {sbtnFirstPage, sbtnPageUp, sbtnFitView}) button->setEnabled(!l && !b && paged);
    // Turned off here whatever page is shown. ShowPage enables these two when it displays a page
    // before the last.
    sbtnPageDown->setEnabled(false);
    sbtnLastPage->setEnabled(false);
}

void TGraphicalForm::UpdateMenus() {
    const bool l = Logging, m = ManualMode, b = BusyFlag != 0, e = Empty;
    const bool paged = PageCount > 1;
    for (auto* item : {miOpen, miPrinterSetup, miInterval, miImport}) item->setEnabled(!l && !b);
    for (auto* item : {miSaveAs, miClear, miPrint, miExport}) item->setEnabled(!l && !b && !e);
    // Menu items cannot show a pressed state as the buttons do, so Start is enabled when idle and
    // Stop while logging.
    miStart->setEnabled(!l && !m && !b);
    miStop->setEnabled(l && !m && !b);
    miManual->setEnabled(m && !l && !b);
    for (auto* item : {miFirstPage, miPageUp, miFitView}) item->setEnabled(!l && !b && paged);
    miPageDown->setEnabled(false);
    miLastPage->setEnabled(false);
}

void TGraphicalForm::UpdateStatusBar() {
    // Every sample refreshes the status bar: a panel's text is made again only when what it shows
    // has changed.
    TStatusShown now{true, Logging, SampleCount, CurrentPage, PageCount, ManualMode, IntervalMs};
    // A reference to the stored state, not a copy, so the comparisons must be finished before
    // statusShown_ is overwritten at the end. At first valid is false, which makes every panel get
    // its text.
    const TStatusShown& was = statusShown_;
    if (!was.valid || was.logging != now.logging)
        StatusPanels[0]->setText(Logging ? LoadStr(kLoggingStatusId) : QString());
    if (!was.valid || was.count != now.count)
        StatusPanels[1]->setText(FormatStr(kBufferStatusId, SampleCount));
    if (!was.valid || was.page != now.page || was.pages != now.pages)
        StatusPanels[2]->setText(FormatStr(kPageStatusId, CurrentPage, PageCount));
    if (!was.valid || was.manual != now.manual || was.interval != now.interval) {
        // Manual mode wins over the interval, and full speed is tested before the division. An
        // interval of 5000 ms gives the loaded text followed by \":5S\".
        QString mode;
        if (ManualMode)
            mode = LoadStr(kManualStatusId);
        else if (IntervalMs == FullSpeedInterval)
            mode = LoadStr(kFullSpeedStatusId);
        else
            mode = LoadStr(kIntervalStatusId) + QStringLiteral(":") + QString::number(IntervalMs / 1000) +
                   QStringLiteral("S");
        StatusPanels[3]->setText(mode);
    }
    statusShown_ = now;
}

// A panel number outside 0 to 4 gives an empty text.
QString TGraphicalForm::StatusText(int panel) const {
    return panel >= 0 && panel < 5 ? StatusPanels[panel]->text() : QString();
}

void TGraphicalForm::TimerTimeTimer() {
    const QTime now = QTime::currentTime();
    // Hours 0 to 11 take the system's morning text and 12 to 23 its afternoon text, while the
    // digits beside it stay in 24-hour form.
    const QString ampm = now.hour() < 12 ? QLocale::system().amText() : QLocale::system().pmText();
    StatusPanels[4]->setText(QStringLiteral("  ") + ampm + QStringLiteral(" ") +
                             now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("\""));
}

void TGraphicalForm::sbtnClearClick() {
    if (Empty) return;
    if (Unsaved) {
        // Asked only when samples are unsaved, with Cancel as the default answer, so pressing
        // Enter by accident keeps them.
        const int answer =
            MessageBox(this, LoadStr(kClearQuestionId), FormatStr(kWarningCaptionId, kClearQuestionId),
                       BoxButtons::OkCancel, BoxIcon::Question, IDCANCEL);
        if (answer != IDOK) return;
    }
    // ResetState comes first because the later steps depend on it: ClearGraph takes its Y limits
    // and UpdateMaxMin its sample count of 0.
    ResetState();
    TimerLogger->setInterval(IntervalMs);
    samples_.Clear();
    ClearGraph();
    SendMessage(DataList(), UM_DATALIST_CLEAR);
    UpdateMaxMin(0.0f);
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
}

void TGraphicalForm::sbtnOptionClick() {
    if (DialogOption == nullptr) return;
    DialogOption->ManualMode = ManualMode ? 1 : 0;
    // The dialog works in whole seconds, with 0 standing for full speed. An interval of 10000 ms
    // is shown as 10, and 10 coming back is stored as 10000.
    DialogOption->Seconds = IntervalMs == FullSpeedInterval ? 0 : IntervalMs / 1000;
    if (DialogOption->ShowModal() != mrOk) return;
    // The running interval of the timer is not touched here; sbtnRecordStartClick applies the new
    // value at the next start.
    IntervalMs = DialogOption->Seconds == 0 ? FullSpeedInterval : DialogOption->Seconds * 1000;
    ManualMode = DialogOption->ManualMode != 0;
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
}

void TGraphicalForm::sbtnImportClick() {
    // The wait cursor covers the unlinking alone and is taken off before the import dialog opens.
    // A live link is dropped first.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (FormMain != nullptr && FormMain->sbtnLink->Down()) SendMessage(FormMain, UM_MAIN_UNLINK);
    QApplication::restoreOverrideCursor();
    if (FormImport != nullptr) FormImport->ShowModal();
}

void TGraphicalForm::GraphLineColorClick() {
    const QColor chosen = QColorDialog::getColor(PEGraph->SubsetColors[0], this);
    // An invalid colour means that the user cancelled, and the line keeps its colour.
    if (!chosen.isValid()) return;
    PEGraph->SubsetColors[0] = chosen;
    PEGraph->PEnarg1 = 0;
    PEGraph->PEnarg2 = 0;
    PEGraph->PEactions = gReinitAndReset;
}

void TGraphicalForm::PrinterSetupClick() {
    RunPrinterSetupDialog(this);
}

void TGraphicalForm::FormClose() {
    if (TimerLogger->isActive()) TimerLogger->stop();
}

void TGraphicalForm::FormDestroy() {
    // The file is closed before the loop deletes it. The numbers run from TempFileCounter down to
    // 1, since each start raises the counter before creating its file: after three starts, files
    // 3, 2 and 1 are removed.
    TempFileHandle.Close();
    const QString prefix = LoadStr(kTempFilePrefixId);
    for (int n = TempFileCounter; n >= 1; --n) QFile::remove(TempFileName(StartDir, prefix, n));
    TempFileCounter = 0;
    samples_.Clear();
}

// ---- Sampling ----

template <typename Step> auto TGraphicalForm::WithTimerPaused(Step step) {
    const bool wasRunning = TimerLogger->isActive();
    // A modal box inside step runs its own event loop, so an active timer would go on sampling
    // beneath it and could open further boxes.
    TimerLogger->stop();
    auto result = step();
    // Checked again because the recording may have been stopped while the box was open; restarting
    // on wasRunning alone would revive it.
    if (wasRunning && Logging && sbtnRecordStart->Down()) TimerLogger->start();
    return result;
}

// Pressing Stop releases the Start button that the user has just clicked, so the buttons do not
// show a recording that did not begin.
bool TGraphicalForm::LinkedOrWarn() {
    if (ReadingAvailable()) return true;
    ShowMessageById(this, kErrorCaptionId, kNotLinkedId);
    sbtnRecordStop->SetDown(true);
    return false;
}

// Does what a click on Stop does. The button must be down before the handler runs, or the handler
// would start the timer.
void TGraphicalForm::StopFromCode() {
    sbtnRecordStop->SetDown(true);
    sbtnRecordStopClick();
}

void TGraphicalForm::sbtnRecordStartClick() {
    if (!LinkedOrWarn()) return;
    // The file first: a logger that ran before it existed would sample under the failure's box.
    ++TempFileCounter;
    // Closes the file of an earlier recording before the handle is used for the next one. That
    // file stays on disk until FormDestroy.
    TempFileHandle.Close();
    if (!TempFileHandle.Create(TempFileName(StartDir, LoadStr(kTempFilePrefixId), TempFileCounter))) {
        // The timer and Logging are turned off before the error box, whose event loop would
        // otherwise let samples through. StopFromCode then sets the buttons and menus right.
        TimerLogger->stop();
        Logging = false;
        ShowMessageById(this, kErrorCaptionId, kTempCreateErrorId);
        StopFromCode();
        return;
    }
    TimerLogger->setInterval(IntervalMs);
    if (sbtnRecordStart->Down())
        TimerLogger->start();
    else
        TimerLogger->stop();
    // Read back from the timer, not set by hand, so that the flag and the timer agree.
    Logging = TimerLogger->isActive();
    SampleDue = true;
    // Logging locks the file, option and import commands at once, not only from the first sample.
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
}

void TGraphicalForm::sbtnRecordStopClick() {
    // Stopping closes the temporary file but keeps the samples in memory. Manual samples taken
    // afterwards go to memory alone, because TakeSample appends only to an open file.
    TempFileHandle.Close();
    SampleDue = false;
    if (sbtnRecordStop->Down())
        TimerLogger->stop();
    else
        TimerLogger->start();
    Logging = TimerLogger->isActive();
    UpdateButtons();
    UpdateMenus();
    UpdateStatusBar();
}

void TGraphicalForm::sbtnManualLoggingClick() {
    if (!LinkedOrWarn()) return;
    TakeSample();
}

void TGraphicalForm::TimerLoggerTimer() {
    // A tick while IsAlive is false is passed over; the timer keeps running and later ticks try
    // again.
    if (IsAlive()) TakeSample();
}

// A new sample is appended to whatever points the chart holds. If an older page were on display,
// the sample would be joined to the wrong neighbours, so the newest page is loaded first.
void TGraphicalForm::ShowNewestPage() {
    if (CurrentPage != PageCount) {
        CurrentPage = PageCount;
        ShowPage();
    }
}

std::string TGraphicalForm::NowTimeText(int tenthsWidth) {
    const TTimeOfDay now = LocalTimeOfDay();
    return SampleTimeText(now.hour, now.minute, now.second, now.millisecond, tenthsWidth);
}

// Takes one sample from start to finish for the timer, the manual command and UMNewReading. It can
// end early without storing anything: when the user aborts at the low battery warning, or when the
// reading does not convert.
void TGraphicalForm::TakeSample() {
    ShowNewestPage();
    // Taken before the battery warning can open, so the label gives the time of the reading and
    // not of the user's answer.
    const std::string timeText = NowTimeText(1);

    TSampleReading reading;
    {
        // The lock covers the copy alone. Holding it through the conversion or a modal box would
        // block the code that updates the reading.
        std::lock_guard lock(ReadingLock);
        reading = CopySampleReading(LiveReading);
    }

    if (reading.LowBattery != 0 && AutoMsgForm != nullptr) {
        const int result = WithTimerPaused([this] {
            AutoMsgForm->setWindowTitle(FormatStr(kWarningCaptionId, kLowBatteryId));
            AutoMsgForm->lbMsg1->setText(LoadStr(kLowBatteryId));
            AutoMsgForm->lbMsg2->setText(LoadStr(kAutoContinueId));
            AutoMsgForm->lbMsg3->clear();
            AutoMsgForm->ProgressBar->setVisible(true);
            AutoMsgForm->Timer1->start();
            return AutoMsgForm->ShowModal();
        });
        // Abort ends the recording and drops this sample. With another result the method goes on
        // with the reading copied before the box opened.
        if (result == mrAbort) {
            StopFromCode();
            return;
        }
    }

    const auto values = ConvertSample(reading, Description.Sampling);
    // A reading that gives no values is skipped before it can affect the scale, the buffer or the
    // file.
    if (!values) return;
    // Before SampleAdded, whose redraw then already uses a range that takes account of the new
    // value.
    AutoScaleY(values->Main);

    const SampleNode node = MakeSampleNode(reading, *values, timeText, Description.Records.ModeRecord);
    // SampleAdded needs the sample in the buffer already, since the extremes and the cursor
    // readout are fetched from there by index.
    const int index = DataBuffer.Add(node);
    bool writeFailed = false;
    if (TempFileHandle.IsOpen() && !TempFileHandle.Append(node)) {
        // The run goes on in memory; the file keeps the samples written before.
        TempFileHandle.Close();
        writeFailed = true;
    }
    SampleAdded(values->Main, timeText, index);
    // Reported after the sample has been fully added: the box runs an event loop, and handlers
    // called from it should find the counts, chart and buffer in agreement.
    if (writeFailed) ReportTempWriteFailure();
}

// Expects the sample to be stored already while SampleCount still holds the number before it. With
// movesMaxMin false the sample is drawn and counted but leaves the maximum and minimum alone.
void TGraphicalForm::SampleAdded(float value, const std::string& timeText, int32_t index, bool movesMaxMin) {
    // Must precede the increment of SampleCount below, because UpdateMaxMin uses the old count as
    // the index of the new sample.
    if (movesMaxMin) UpdateMaxMin(value);

    PEGraph->AppendPointLabel(QString::fromStdString(timeText));
    PEGraph->AppendYData(value);
    PEGraph->PEnarg1 = 0;
    PEGraph->PEnarg2 = 0;
    PEGraph->PEactions = gReinitAndReset;

    PageCount = PageCountFor(SampleCount, PointsPerPage);
    // The new point is on the last page. Page and cursor are set before PEGraphCursorMoved, which
    // computes the sample to show from them.
    CurrentPage = PageCount;
    PEGraph->CursorPoint = PointsPerPage - 1;
    PEGraphCursorMoved(nullptr);

    AnnounceSample(index);

    StepProgressBar();
    ++SampleCount;
    // After the increment, so the panel shows the count with this sample included.
    UpdateStatusBar();
    Empty = false;
    Unsaved = true;
    UpdateButtons();
    UpdateMenus();
}

// The timer rests while the box is open, or every tick would add samples behind an unanswered
// message.
void TGraphicalForm::ReportTempWriteFailure() {
    WithTimerPaused([this] { return ShowMessageById(this, kErrorCaptionId, kTempWriteErrorId); });
}

// Counts the samples of a page and wraps round. With a range of 0 to 200, the step after 200 gives
// 201, which becomes 0 + (201 - 200) = 1, not 0. An empty range stays at its minimum.
void TGraphicalForm::StepProgressBar() {
    const int min = ProgressBar->minimum();
    const int max = ProgressBar->maximum();
    int next = ProgressBar->value() + 1;
    if (next > max) next = max > min ? min + (next - max) : min;
    ProgressBar->setValue(next);
}

// Passes the range to the free function of the same name, with a flag that is true until a finite
// value has been seen. An infinite or NaN reading at the start therefore does not count as the
// first value.
void TGraphicalForm::AutoScaleY(float value) {
    const TYRange range = ::AutoScaleY(TYRange{YMax, YMin}, value, !YScaled);
    YScaled = YScaled || std::isfinite(value);
    YMax = range.YMax;
    YMin = range.YMin;
    PEGraph->ManualMaxY = YMax;
    PEGraph->ManualMinY = YMin;
}

// The styles depend on the sample's code and so are set together with the texts; samples in one
// buffer can differ in prefix and unit.
void TGraphicalForm::ShowSampleOnPanels(int index, QLabel* data, QLabel* unit, QLabel* func) {
    const TShownSample sample = samples_.Shown(index);
    SetReadoutText(data, Latin1Text(sample.Display));
    ApplyReadoutStyle(unit, PrefixPanelStyle(sample.Code));
    SetReadoutText(unit, Latin1Text(sample.Prefix));
    ApplyReadoutStyle(func, UnitPanelStyle(sample.Code));
    SetReadoutText(func, Latin1Text(sample.Unit));
}

// Compares the newest sample with the present extremes and shows both. The extremes are kept as
// indexes, so their text, prefix and unit can be fetched from the samples.
void TGraphicalForm::UpdateMaxMin(float value) {
    const int32_t i = SampleCount;
    // The first sample has index 0 and is itself both extremes, so the panels stay empty until the
    // second. That one has index 1 with two samples stored and passes the test. An index beyond
    // the stored samples also clears the panels.
    if (i == 0 || i >= samples_.Count()) {
        MaxIndex = 0;
        MinIndex = 0;
        for (auto* panel :
             {MaxDataPanel, MaxUnitPanel, MaxFuncPanel, MinDataPanel, MinUnitPanel, MinFuncPanel})
            panel->clear();
        return;
    }
    const TMaxMin moved =
        MovedMaxMin({MaxIndex, MinIndex}, i, value, samples_.Value(MaxIndex), samples_.Value(MinIndex));
    MaxIndex = moved.MaxIndex;
    MinIndex = moved.MinIndex;
    ShowSampleOnPanels(MaxIndex, MaxDataPanel, MaxUnitPanel, MaxFuncPanel);
    ShowSampleOnPanels(MinIndex, MinDataPanel, MinUnitPanel, MinFuncPanel);
}

// ---- Pages and the cursor readout ----

void TGraphicalForm::ClearGraph() {
    TPEGraph& g = *PEGraph;
    g.SubsetLineTypes[0] = 0;
    g.Points = g.MaxPointsToGraph = g.PointsToGraph = PointsPerPage;
    g.ManualMaxY = YMax;
    g.ManualMinY = YMin;
    // Labels are blanked along with the values, or times of the old samples would remain on the
    // axis.
    for (int i = 0; i < PointsPerPage; ++i) {
        g.PointLabels[i] = kBlankLabel;
        g.YData[0][i] = kNullValue;
    }
    g.PEnarg1 = 0;
    g.PEnarg2 = 0;
    g.PEactions = gReinitAndReset;
    g.CursorPoint = PointsPerPage - 1;
    // The chart is empty now, so the readouts and the axis label must be worked out afresh.
    PEGraphCursorMoved(nullptr);
}

// Refills the chart's points with the samples of CurrentPage and sets the page commands to match.
// Callers change CurrentPage first and keep it between 1 and PageCount.
void TGraphicalForm::ShowPage() {
    TPEGraph& g = *PEGraph;
    const int32_t n = samples_.Count();
    for (int j = 0; j < PointsPerPage; ++j) {
        const int32_t k = SampleAtPoint(n, PageCount, CurrentPage, j, PointsPerPage);
        // No sample belongs to this point, as on a page that is not full. It is blanked explicitly
        // because the arrays still hold the page shown before.
        if (k < 0) {
            g.YData[0][j] = kNullValue;
            g.PointLabels[j] = kBlankLabel;
        } else {
            g.YData[0][j] = samples_.Value(k);
            g.PointLabels[j] = Latin1Text(samples_.TimeText(k));
        }
    }
    g.PEnarg1 = 0;
    g.PEnarg2 = 0;
    g.PEactions = gReinitAndReset;
    // The cursor stays on its point, but another sample now lies under it.
    PEGraphCursorMoved(nullptr);

    // With a single page both are true and all four page commands are disabled. On page 2 of 3
    // both are false and all four are enabled.
    const bool first = CurrentPage == 1;
    const bool last = CurrentPage == PageCount;
    sbtnPageUp->setEnabled(!first);
    sbtnFirstPage->setEnabled(!first);
    miPageUp->setEnabled(!first);
    miFirstPage->setEnabled(!first);
    sbtnPageDown->setEnabled(!last);
    sbtnLastPage->setEnabled(!last);
    miPageDown->setEnabled(!last);
    miLastPage->setEnabled(!last);
    UpdateStatusBar();
}

// Shows the sample under the chart's cursor in the readouts and on the axis. The sender is not
// used, so the form also calls this itself after changing pages or data.
void TGraphicalForm::PEGraphCursorMoved(QObject*) {
    auto blank = [this] {
        for (auto* panel : {TimePanel, ReadingDataPanel, ReadingUnitPanel, ReadingFuncPanel}) panel->clear();
    };
    QString label = kAxisLabel;
    // Turns the cursor's point into a sample index; -1 stands for an empty buffer, and any
    // negative result for a point without a sample.
    const int32_t k = samples_.IsEmpty() ? -1
                                         : SampleAtPoint(samples_.Count(), PageCount, CurrentPage,
                                                         PEGraph->CursorPoint, PointsPerPage);
    if (k < 0) {
        blank();
    } else {
        SetReadoutText(TimePanel, Latin1Text(samples_.TimeText(k)));
        ShowSampleOnPanels(k, ReadingDataPanel, ReadingUnitPanel, ReadingFuncPanel);
        // Reads the unit text back from its panel, so ShowSampleOnPanels must have filled it
        // first.
        label = AxisLabel(samples_.Shown(k).Code, ReadingFuncPanel->text());
    }
    CursorSampleShown(k);
    // The label follows the sample under the cursor and can change from point to point; the
    // reinitialisation below makes the chart take it over.
    PEGraph->YAxisLabel = label;
    PEGraph->PEnarg1 = 0;
    PEGraph->PEnarg2 = 0;
    PEGraph->PEactions = gReinitAndReset;
}

// The key is a reference: setting it to 0 withdraws it from the chart once a page command has
// taken it. Other keys pass unchanged.
void TGraphicalForm::PEGraphKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    // The keys act as the buttons' click handlers do, also while the buttons are disabled.
    if (key == kVkPageUp) {
        key = 0;
        sbtnPageUpClick();
    } else if (key == kVkPageDown) {
        key = 0;
        sbtnPageDownClick();
    }
}

// The counterpart of sbtnUndoZoomClick: undo becomes available with a zoom and is disabled again
// once used.
void TGraphicalForm::PEGraphZoomIn(QObject*) {
    sbtnUndoZoom->setEnabled(true);
    miUndoZoom->setEnabled(true);
}

void TGraphicalForm::sbtnFirstPageClick() {
    CurrentPage = 1;
    ShowPage();
}

void TGraphicalForm::sbtnPageUpClick() {
    // The limit is tested here and not left to the disabled button, because the chart's page keys
    // call this handler directly. Without it CurrentPage could fall to 0.
    if (CurrentPage == 1) {
        ShowMessageById(this, kWarningCaptionId, kFirstPageWarningId);
        return;
    }
    --CurrentPage;
    ShowPage();
}

void TGraphicalForm::sbtnPageDownClick() {
    // As with page up, the keys can arrive on the last page, and the test keeps CurrentPage from
    // passing PageCount.
    if (CurrentPage == PageCount) {
        ShowMessageById(this, kWarningCaptionId, kLastPageWarningId);
        return;
    }
    ++CurrentPage;
    ShowPage();
}

void TGraphicalForm::sbtnLastPageClick() {
    CurrentPage = PageCount;
    ShowPage();
}

void TGraphicalForm::sbtnFitViewClick() {
    if (FormViewGraphic != nullptr) FormViewGraphic->ShowModal();
}

void TGraphicalForm::sbtnUndoZoomClick() {
    // One step undoes the zoom, so both commands are disabled until PEGraphZoomIn reports another.
    PEGraph->PEactions = gUndoZoom;
    sbtnUndoZoom->setEnabled(false);
    miUndoZoom->setEnabled(false);
}
