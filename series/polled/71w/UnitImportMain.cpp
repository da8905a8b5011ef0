/*
 * Runs the max/min window, whose grid, two-line chart and readout panels all draw on the records
 * in MaxMinList. ShowRecords walks a filled list once, setting the Y range, tracking the extremes,
 * adding grid rows and plotting points, and then redraws. Moving the chart's cursor shows the
 * record at that point in the Hi and Lo panels. BusyFlag and BufferEmpty decide which buttons and
 * menu items are enabled, and DataSaved whether closing asks first. EmptyWindow takes all of these
 * views back to their blank state, and its callers refresh the buttons and menus afterwards.
 */
#include "series/polled/71w/UnitImportMain.h"

#include "link/FunctionCode.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringTable.h"
#include "recorder/MesgForm.h"
#include "recorder/Readout.h"
#include "records/FixedText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace series::pt71w {

// Null while no window exists. The destructor clears it as well, so callers need only test for
// null.
TFormImport* FormImport = nullptr;
const TLineColorDefaults kLineColorDefaults{Qt::red, Qt::blue};

namespace {

// String ids.
enum : int {
    kCaption = 108,
    kSaveBeforeExit = 7005,
    kClearQuestion = 8002,
    kBufferHasData = 8003,
};

constexpr int kClientWidth = 803;
constexpr int kClientHeight = 453;
constexpr int kDefaultColWidth = 64;
constexpr int kEmptyPoints = 200;
// Places an axis end a third beyond the value that set it, so that value is drawn at about three
// quarters of the way from zero to the end.
constexpr float kScaleFactor = 1.33f;
constexpr double kEmptyMaxY = 100.0;
constexpr double kEmptyMinY = 0.0;
constexpr int kDisplayHeight = 36;
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kReadoutPixels = 12;
constexpr int kUnitPanelWidth = 14;
constexpr int kFuncPanelWidth = 20;
constexpr int kHiTimeWidth = 98;
constexpr int kMaxTimeWidth = 90;
constexpr int kPanelHeight = 21;

const QString kBlankLabel = QStringLiteral(" ");
const QString kLineColorSuffix = QStringLiteral(" Line Color");
const char* const kGridHeaders[] = {"No.", "Time", "Hi", "Lo"};
// The order must match kGridHeaders, which headerData indexes by column; kColumns is the count.
enum GridColumn : int { kColNo, kColTime, kColHi, kColLo, kColumns };

// The grid's width: four columns and a quarter of one, or a half once a record row was added.
int GridWidth(int share) {
    // Share 4 gives 256 + 16 = 272 pixels, share 2 gives 256 + 32 = 288.
    return 4 * kDefaultColWidth + kDefaultColWidth / share;
}

QLabel* MakeLabel(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void SetTextColor(QLabel* label, const QColor& color) {
    // palette() yields a copy, so the changed colour takes effect only through setPalette.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// A black time panel with white text.
QLabel* MakeTimePanel(const char* name, int width, QWidget* parent) {
    auto* panel = MakeLabel(name, "", parent);
    panel->setFixedSize(width, kPanelHeight);
    panel->setAlignment(Qt::AlignCenter);
    panel->setStyleSheet(QStringLiteral("background: black; color: white;"));
    return panel;
}

// Time, reading, unit and function panels of one half of a record.
struct TReadoutPanels {
    // Plain pointers to labels the window owns; the struct is made afresh for each use.
    QLabel* time;
    QLabel* data;
    QLabel* unit;
    QLabel* func;
};

// One panel of a row and its member of the window, named alike.
struct TNamedPanel {
    QLabel* TFormImport::*member;
    const char* name;
};
// Takes the member pointer and the object name from one token, so the two cannot drift apart.
#define PANEL(member) TNamedPanel{&TFormImport::member, #member}

// A row of panels: the record under the cursor ("Hi" or "Lo", lime), then an overall extreme.
struct TDisplayRowParts {
    QFrame* TFormImport::*panel;
    const char* panelName;
    TNamedPanel cursorLabel;
    const char* cursorCaption;
    TNamedPanel cursor[4]; // time, data, unit, function
    TNamedPanel extremeLabel;
    const char* extremeCaption;
    TNamedPanel extreme[4];
    const char* extremeColor;
};
const TDisplayRowParts kMaxDisplay{&TFormImport::PanelMaxDisplay, "PanelMaxDisplay", PANEL(LabelHi), "Hi",
                               {PANEL(PnlHiTime), PANEL(PnlHiReadingData), PANEL(PnlHiReadingUnit),
                                PANEL(PnlHiReadingFunc)},
                               PANEL(LabelMax), "Max.",
                               {PANEL(MaxTimePanel), PANEL(MaxDataPanel), PANEL(MaxUnitPanel), PANEL(MaxFuncPanel)},
                               "red"};
const TDisplayRowParts kMinDisplay{&TFormImport::PanelMinDisplay, "PanelMinDisplay", PANEL(LabelLo), "Lo",
                               {PANEL(PnlLowTime), PANEL(PnlLowReadingData), PANEL(PnlLowReadingUnit),
                                PANEL(PnlLowReadingFunc)},
                               PANEL(LabelMin), "Min.",
                               {PANEL(MinTimePanel), PANEL(MinDataPanel), PANEL(MinUnitPanel), PANEL(MinFuncPanel)},
                               "fuchsia"};
#undef PANEL

// A black frame holding a reading's data panel, then its unit (prefix) and function (unit) panels,
// in 12-pixel Times New Roman of the colour given.
QFrame* MakeReading(TFormImport& form, const TNamedPanel (&names)[4], const char* color, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setStyleSheet(QStringLiteral("QFrame { background: black; } QLabel { color: %1; }")
                             .arg(QString::fromLatin1(color)));
    frame->setFixedHeight(kPanelHeight);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(kReadoutPixels);
    // A width of 0 marks the data panel, which stretches over whatever the two fixed panels leave.
    const int widths[] = {0, kUnitPanelWidth, kFuncPanelWidth};
    for (int k = 0; k < 3; ++k) {
        // names[0] is the time panel, which MakeDisplayRow makes itself, so the three panels here
        // start at index 1. Each label is stored in the window through its member pointer.
        QLabel* label = form.*names[k + 1].member = MakeLabel(names[k + 1].name, "", frame);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        if (widths[k] > 0) label->setFixedWidth(widths[k]);
        row->addWidget(label, widths[k] > 0 ? 0 : 1);
    }
    return frame;
}

// Builds one row from left to right and stores every widget in the window's own member. The time
// panel stands before the cursor's reading but after the extreme's. Both readings have stretch 1
// and so share the spare width.
QFrame* MakeDisplayRow(TFormImport& form, const TDisplayRowParts& parts, QWidget* parent) {
    auto* panel = form.*parts.panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(parts.panelName));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(kDisplayHeight);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(form.*parts.cursorLabel.member = MakeLabel(parts.cursorLabel.name, parts.cursorCaption, panel));
    row->addWidget(form.*parts.cursor[0].member = MakeTimePanel(parts.cursor[0].name, kHiTimeWidth, panel));
    row->addWidget(MakeReading(form, parts.cursor, "lime", panel), 1);
    row->addSpacing(8);
    row->addWidget(form.*parts.extremeLabel.member = MakeLabel(parts.extremeLabel.name, parts.extremeCaption, panel));
    row->addWidget(MakeReading(form, parts.extreme, parts.extremeColor, panel), 1);
    row->addWidget(form.*parts.extreme[0].member = MakeTimePanel(parts.extreme[0].name, kMaxTimeWidth, panel));
    return panel;
}

void ShowHalf(const TReadoutPanels& p, const TRecord& half) {
    SetReadoutText(p.time, FieldText(half.TimeStr));
    SetReadoutText(p.data, FieldText(half.DisplayStr));
    // The style of the prefix and unit panels depends on the function code, so it is applied anew
    // with every record shown.
    ApplyReadoutStyle(p.unit, PrefixPanelStyle(static_cast<uint32_t>(half.Code)));
    SetReadoutText(p.unit, FieldText(half.PrefixStr));
    ApplyReadoutStyle(p.func, UnitPanelStyle(static_cast<uint32_t>(half.Code)));
    SetReadoutText(p.func, FieldText(half.UnitStr));
}

void EmptyPanels(const TReadoutPanels& p) {
    // Only the texts go; the styles set by ShowHalf stay until the next record.
    for (QLabel* l : {p.time, p.data, p.unit, p.func}) SetReadoutText(l, QString());
}

// This and the three functions below copy the label pointers as they are now, so they can be used
// only after BuildLayout has made the labels.
TReadoutPanels HiPanels(const TFormImport& f) {
    return {f.PnlHiTime, f.PnlHiReadingData, f.PnlHiReadingUnit, f.PnlHiReadingFunc};
}
TReadoutPanels LowPanels(const TFormImport& f) {
    return {f.PnlLowTime, f.PnlLowReadingData, f.PnlLowReadingUnit, f.PnlLowReadingFunc};
}
TReadoutPanels MaxPanels(const TFormImport& f) {
    return {f.MaxTimePanel, f.MaxDataPanel, f.MaxUnitPanel, f.MaxFuncPanel};
}
TReadoutPanels MinPanels(const TFormImport& f) {
    return {f.MinTimePanel, f.MinDataPanel, f.MinUnitPanel, f.MinFuncPanel};
}

// |x| x 1.33 on the side of sign, or that side's 1 when it comes to 0.
float ScaledEnd(float x, float sign) {
    // The sign of x is dropped: 50 and -50 both give 66.5 for sign 1 and -66.5 for sign -1.
    const float end = sign * std::abs(x) * kScaleFactor;
    // A reading of 0 would put both ends at 0 and leave the axis no height; this makes them 1 and
    // -1. The comparison also catches negative zero.
    return end == 0.0f ? sign : end;
}

} // namespace

// The grid's rows: the header, then one row a record shown and an empty row after them. The cells
// are made from the records when the grid draws them, so a long list costs the grid nothing.
class TMaxMinGridModel : public QAbstractTableModel {
public:
    // Keeps a reference to the list, not a copy, so the list must outlive the model. Rows appear
    // only through SetBlankRows and SetShownRecords, not when the list itself changes.
    TMaxMinGridModel(const std::vector<tagLoggRecord>& records, QObject* parent)
        : QAbstractTableModel(parent), records_(records) {}

    // A cell has no children, so a valid parent gives 0 rows, as Qt expects of a table model.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        // The list's size is checked besides shown_, because EmptyWindow clears the list before
        // ResetGrid sets shown_ back to 0; a cell drawn in between must not index past the end.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shown_ ||
            index.row() >= static_cast<int>(records_.size()))
            return {};
        const tagLoggRecord& r = records_[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
        case kColNo:
            return QString::number(index.row() + 1);
        // The maximum's time stands for the whole pair.
        case kColTime:
            return FieldText(r.Max.TimeStr);
        case kColHi:
            return ReadingWithUnit(r.Max);
        case kColLo:
            return ReadingWithUnit(r.Min);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumns)
            return {};
        return QString::fromLatin1(kGridHeaders[section]);
    }

    // Empty rows below the header.
    void SetBlankRows(int rows) {
        // The reset makes the view drop what it knows of the old rows, so the count may shrink
        // here as well as grow.
        beginResetModel();
        shown_ = 0;
        rows_ = rows;
        endResetModel();
    }
    // Records 0 to shown - 1 in their rows, then one empty row.
    void SetShownRecords(int shown) {
        // Rows are inserted only when the blank ones run out. With 4 blank rows, showing 3 records
        // needs 3 + 1 = 4 and inserts nothing; with 1 blank row, the first record needs 2 and
        // inserts row 1.
        const int rows = shown + 1;
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            // Qt requires the count to change between the begin and end calls.
            rows_ = rows;
            endInsertRows();
        }
        shown_ = shown;
    }

private:
    const std::vector<tagLoggRecord>& records_;
    int rows_ = 0;
    int shown_ = 0;
};

TFormImport::TFormImport(const TPortHandle& port, QWidget* parent)
    : TImportWindow(QStringLiteral("FormImport"), parent), port_(port) {
    // No minimize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    BuildMenus([this] { UndoZoomingClick(); });
    BuildLayout();
    resize(kClientWidth, kClientHeight);
    // rect().center() is half the size just set, so the resize has to come first. Without a
    // primary screen the position is left alone.
    if (auto* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Comes last, because it uses the buttons, grid, labels and chart that BuildLayout creates.
    FormCreate();
}

TFormImport::~TFormImport() {
    // Clears the global only if it points to this window, so that another window held there is not
    // lost.
    if (FormImport == this) FormImport = nullptr;
}

void TFormImport::BuildLayout() {
    QHBoxLayout* tools = nullptr;
    QVBoxLayout* root = BuildColumnWithToolRow(tools);
    tools->setSpacing(0);
    struct TToolButton {
        TSpeedButton* TFormImport::*member;
        const char* name;
        QStyle::StandardPixmap glyph;
        void (TFormImport::*click)();
    };
    const TToolButton buttons[] = {
        {&TFormImport::sbtnOpen, "sbtnOpen", QStyle::SP_DialogOpenButton, &TFormImport::sbtnOpenClick},
        {&TFormImport::sbtnSave, "sbtnSave", QStyle::SP_DialogSaveButton, &TFormImport::sbtnSaveClick},
        {&TFormImport::sbtnClear, "sbtnClear", QStyle::SP_TrashIcon, &TFormImport::sbtnClearClick},
        {&TFormImport::sbtnImport, "sbtnImport", QStyle::SP_ArrowDown, &TFormImport::sbtnImportClick},
        {&TFormImport::sbtnExport, "sbtnExport", QStyle::SP_ArrowUp, &TFormImport::sbtnExportClick},
    };
    for (const TToolButton& entry : buttons) {
        auto* button = new TSpeedButton(QString::fromLatin1(entry.name), ToolBar1);
        button->setFixedSize(kButtonWidth, kButtonHeight);
        button->setIcon(style()->standardIcon(entry.glyph));
        // The click member is copied into the lambda, since the table it comes from is gone once
        // this function returns.
        connect(button, &TSpeedButton::clicked, this, [this, click = entry.click] { (this->*click)(); });
        this->*entry.member = button;
        tools->addWidget(button);
    }
    tools->addStretch();
    root->addWidget(ToolBar1);

    PanelClient = new QWidget(this);
    PanelClient->setObjectName(QStringLiteral("PanelClient"));
    auto* client = new QHBoxLayout(PanelClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    root->addWidget(PanelClient, 1);

    StringGrid1 = new QTableView(PanelClient);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The model reads MaxMinList in place. Its parent is the grid, which deletes it.
    grid_ = new TMaxMinGridModel(MaxMinList, StringGrid1);
    StringGrid1->setModel(grid_);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Added without stretch: the grid's width is fixed by ResetGrid and AddRecordRow, and the
    // graph panel takes the rest.
    client->addWidget(StringGrid1);

    PanelGraph = new QFrame(PanelClient);
    PanelGraph->setObjectName(QStringLiteral("PanelGraph"));
    PanelGraph->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* graph = new QVBoxLayout(PanelGraph);
    graph->setContentsMargins(1, 1, 1, 1);
    graph->setSpacing(0);
    client->addWidget(PanelGraph, 1);

    graph->addWidget(MakeDisplayRow(*this, kMaxDisplay, PanelGraph));
    graph->addWidget(MakeDisplayRow(*this, kMinDisplay, PanelGraph));

    PEGraph = new TPEGraph(QStringLiteral("PEGraph"), PanelGraph);
    graph->addWidget(PEGraph, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    root->addWidget(StatusBar1);
}

void TFormImport::FormCreate() {
    setWindowTitle(LoadStr(kCaption));
    PEGraph->setFocus();
    // Has to run before the steps below: the buttons and menus read BufferEmpty, and ClearGraph
    // reads PointCount.
    ResetState();
    UpdateButtons();
    UpdateMenus();
    ResetGrid();
    SetTextColor(LabelHi, Qt::red);
    SetTextColor(LabelMax, Qt::red);
    SetTextColor(LabelLo, Qt::blue);
    SetTextColor(LabelMin, Qt::blue);
    SetupChart();
    ClearGraph();
}

void TFormImport::SetupChart() {
    PEGraph->MainTitle = kBlankLabel;
    PEGraph->SubTitle = QString();
    PEGraph->YAxisLabel = kAxisLabel;
    PEGraph->XAxisLabel = QStringLiteral("Time");
    PEGraph->NullDataValue = kDefaultNullDataValue;
    // Subset 0 holds the maxima and subset 1 the minima; ShowRecords and the line colours rely on
    // this order.
    PEGraph->Subsets = 2;
    PEGraph->SubsetLabels[0] = QStringLiteral("Hi");
    PEGraph->SubsetLabels[1] = QStringLiteral("Lo");
    PEGraph->PlottingMethod = gLine;
    PEGraph->DataPrecision = gThreeDecimals;
    PEGraph->GraphForeColor = Qt::gray;
    PEGraph->SubsetColors[0] = kLineColorDefaults.Line1;
    PEGraph->SubsetColors[1] = kLineColorDefaults.Line2;
    // The Y range comes from AutoScaleY, through ManualMaxY and ManualMinY, instead of being
    // worked out by the chart.
    PEGraph->ManualScaleControlY = gManualMinAndMax;
    PEGraph->NoStackedData = true;
    PEGraph->AllowHistogram = false;
    PEGraph->AllowDataHotSpots = true;
    PEGraph->PointsToGraphInit = gLast;
    PEGraph->PointSize = gLargePoints;
    PEGraph->GridLineControl = gYPlusXAxis;
    PEGraph->CursorMode = gVertLine;
    PEGraph->MouseCursorControl = true;
    // The chart shows no prompt at the cursor; the handler set below writes the record to the Hi
    // and Lo panels instead.
    PEGraph->CursorPromptStyle = gNoPrompt;
    PEGraph->GridStyle = gDot;
    PEGraph->AllowZooming = gHorzPlusVertZooming;
    PEGraph->AllowPopup = false;
    PEGraph->OnCursorMoved = [this](QObject* sender) { PEGraphCursorMoved(sender); };
}

// Sets the values of an empty window. BusyFlag is not touched, so a caller that ends an import has
// to clear it itself, as ResetImport does.
void TFormImport::ResetState() {
    PointCount = kEmptyPoints;
    ShownCount = 0;
    BufferEmpty = 1;
    DataSaved = 0;
}

void TFormImport::ClearGraph() {
    BlankChart(PointCount, kEmptyMaxY, kEmptyMinY);
    RedrawChart();
    // With the 200 points of an empty window this is point 199, the last one.
    PEGraph->CursorPoint = PointCount - 1;
    // Called directly so that the Hi and Lo panels follow at once; the handler ignores its sender,
    // so null will do.
    PEGraphCursorMoved(nullptr);
}

void TFormImport::ResetGrid() {
    // One row more than there are records: an empty list leaves a single blank row, and 10 records
    // get 11 rows, enough for AddRecordRow to fill without inserting.
    grid_->SetBlankRows(static_cast<int>(MaxMinList.size()) + 1);
    StringGrid1->setFixedWidth(GridWidth(4));
}

void TFormImport::AddRecordRow(int index) {
    grid_->SetShownRecords(index + 1);
    StringGrid1->setFixedWidth(GridWidth(2));
}

// Nothing in here lets window messages run: the chart is drawn once, at the end.
void TFormImport::ShowRecords() {
    // Needs ShownCount to be 0 on entry, as ResetState leaves it. AutoScaleY and UpdateMaxMin take
    // ShownCount for the index of the record being added, so it has to equal i in every pass.
    const int count = static_cast<int>(MaxMinList.size());
    for (int i = 0; i < count; ++i) {
        const tagLoggRecord& r = MaxMinList[static_cast<std::size_t>(i)];
        AutoScaleY(r.Max.Value);
        AutoScaleY(r.Min.Value);
        UpdateMaxMin(r.Max.Value);
        UpdateMaxMin(r.Min.Value);
        AddRecordRow(i);
        // Record i is stored at point i, which lets PEGraphCursorMoved use the cursor's point as
        // an index into the list.
        PEGraph->YData[0][i] = r.Max.Value;
        PEGraph->YData[1][i] = r.Min.Value;
        PEGraph->PointLabels[i] = FieldText(r.Max.TimeStr);
        // Raised only after the calls above, which still need it as this record's index.
        ++ShownCount;
    }
    PEGraph->PrepareImages = true;
    RedrawChart();
}

void TFormImport::AutoScaleY(float value) {
    if (ShownCount == 0) {
        YMax = ScaledEnd(value, 1.0f);
        YMin = ScaledEnd(value, -1.0f);
    } else {
        // An end moves once a value reaches the one that set it. With YMax at 66.5 the threshold
        // is about 50, so 40 changes nothing and 60 moves the end to about 79.8. YMax is always
        // above 0 and YMin below, so a negative value never moves YMax nor a positive one YMin.
        if (value >= YMax / kScaleFactor) YMax = ScaledEnd(value, 1.0f);
        if (value <= YMin / kScaleFactor) YMin = ScaledEnd(value, -1.0f);
    }
    PEGraph->ManualMaxY = YMax;
    PEGraph->ManualMinY = YMin;
}

void TFormImport::UpdateMaxMin(float value) {
    if (ShownCount == 0) {
        MaxIndex = MinIndex = 0;
        EmptyPanels(MaxPanels(*this));
        EmptyPanels(MinPanels(*this));
        // -1 matches no index, so the next record writes both extreme panels whatever the indexes
        // are.
        maxShown_ = minShown_ = -1;
        return;
    }
    // An equal value counts as a new extreme, so the latest record wins: maxima of 5, 8 and 8
    // leave MaxIndex at 2. A value that becomes the maximum is not tried as the minimum.
    if (value >= MaxMinList[static_cast<std::size_t>(MaxIndex)].Max.Value)
        MaxIndex = ShownCount;
    else if (value <= MaxMinList[static_cast<std::size_t>(MinIndex)].Min.Value)
        MinIndex = ShownCount;
    // The panels are written when they are to show another record.
    if (maxShown_ != MaxIndex) {
        ShowHalf(MaxPanels(*this), MaxMinList[static_cast<std::size_t>(MaxIndex)].Max);
        maxShown_ = MaxIndex;
    }
    if (minShown_ != MinIndex) {
        ShowHalf(MinPanels(*this), MaxMinList[static_cast<std::size_t>(MinIndex)].Min);
        minShown_ = MinIndex;
    }
}

// Opening and importing need only an idle window; saving, clearing and exporting also need
// records. Call it together with UpdateMenus, which applies the same two conditions, whenever
// BusyFlag or BufferEmpty changes.
void TFormImport::UpdateButtons() {
    const bool idle = BusyFlag == 0;
    const bool holds = idle && BufferEmpty == 0;
    sbtnOpen->setEnabled(idle);
    sbtnSave->setEnabled(holds);
    sbtnClear->setEnabled(holds);
    sbtnImport->setEnabled(idle);
    sbtnExport->setEnabled(holds);
}

void TFormImport::UpdateMenus() {
    const bool idle = BusyFlag == 0;
    const bool holds = idle && BufferEmpty == 0;
    miOpen->setEnabled(idle);
    miSaveAs->setEnabled(holds);
    miImport->setEnabled(idle);
    miExport->setEnabled(holds);
    miPrintThisPage->setEnabled(holds);
    miPrinterSetup->setEnabled(idle);
    // Stays enabled even while busy; FormCloseQuery is what refuses to close then.
    miExit->setEnabled(true);
    miClearAll->setEnabled(holds);
    miUndoZooming->setEnabled(holds);
    miGraphLineColor->setEnabled(idle);
}

void TFormImport::PEGraphCursorMoved(QObject*) {
    if (MaxMinList.empty()) {
        EmptyPanels(HiPanels(*this));
        EmptyPanels(LowPanels(*this));
        return;
    }
    QString axis = kAxisLabel;
    const int k = PEGraph->CursorPoint;
    // The cursor can stand on a point without a record, as when the chart has more points than the
    // list has records; the panels are then blank and the axis label carries no unit.
    if (k < 0 || k >= static_cast<int>(MaxMinList.size())) {
        EmptyPanels(HiPanels(*this));
        EmptyPanels(LowPanels(*this));
    } else {
        const tagLoggRecord& r = MaxMinList[static_cast<std::size_t>(k)];
        ShowHalf(HiPanels(*this), r.Max);
        ShowHalf(LowPanels(*this), r.Min);
        // The unit is read back from the Hi panel, so ShowHalf must have filled it first: a panel
        // reading "V" adds "(V)" to the label. Ohm codes are spelled out instead.
        axis += fc::IsOhm(static_cast<uint32_t>(r.Max.Code))
                    ? QStringLiteral("(Ohm)")
                    : QStringLiteral("(") + PnlHiReadingFunc->text() + QStringLiteral(")");
    }
    PEGraph->YAxisLabel = axis;
    RedrawChart();
}

// The order matters. ResetState supplies the PointCount that ClearGraph uses, and the list must be
// empty before ClearGraph, whose cursor call then blanks the panels, and before ResetGrid, which
// sizes the grid by the list.
void TFormImport::EmptyWindow() {
    ResetState();
    MaxMinList.clear();
    // clear() keeps the capacity; this asks for the memory of a long import to be given back.
    MaxMinList.shrink_to_fit();
    ClearGraph();
    ResetGrid();
    // The value goes unused: with ShownCount at 0 the call just resets both indexes and blanks the
    // Max. and Min. panels.
    UpdateMaxMin(0.0f);
}

void TFormImport::Dispatch(TMessage& message) {
    // Handled here in full and not passed on; any other message goes to the base window.
    if (message.Msg == UM_RESET_STATE) {
        ResetImport();
        return;
    }
    TImportWindow::Dispatch(message);
}

// An import or a file read that ends early: nothing of it stays.
void TFormImport::ResetImport() {
    // Cleared before the updates below, which would otherwise leave the buttons and menus disabled
    // as busy.
    BusyFlag = 0;
    EmptyWindow();
    UpdateButtons();
    UpdateMenus();
}

void TFormImport::sbtnClearClick() {
    if (BufferEmpty == 1) return;
    if (MessageBox(this, LoadStr(kClearQuestion), FormatStr(kWarningCaptionId, kClearQuestion),
                   BoxButtons::OkCancel, BoxIcon::Question, IDCANCEL) != IDOK)
        return;
    EmptyWindow();
    UpdateButtons();
    UpdateMenus();
}

void TFormImport::sbtnExportClick() {
    // Setting PEactions is itself the command to the chart, here and in UndoZoomingClick.
    PEGraph->PEactions = gExportDialog;
}

void TFormImport::UndoZoomingClick() {
    PEGraph->PEactions = gUndoZoom;
}

void TFormImport::GraphLineColorClick() {
    TdlgGraphLineColor* dlg = LineColors(kLineColorDefaults);
    // The dialog starts from the chart's present colours, while the defaults are passed to it
    // separately.
    dlg->ShapeLineColor1->SetBrushColor(PEGraph->SubsetColors.At(0));
    dlg->ShapeLineColor2->SetBrushColor(PEGraph->SubsetColors.At(1));
    dlg->btnLineColor1->setText(PEGraph->SubsetLabels.At(0) + kLineColorSuffix);
    dlg->btnLineColor2->setText(PEGraph->SubsetLabels.At(1) + kLineColorSuffix);
    // Any other answer leaves chart and labels alone, as the dialog's colours are read only after
    // this.
    if (dlg->ShowModal() != mrOk) return;
    const QColor hi = dlg->ShapeLineColor1->BrushColor();
    const QColor lo = dlg->ShapeLineColor2->BrushColor();
    // The panel captions take the colour of their line: Hi and Max. follow subset 0, Lo and Min.
    // subset 1.
    SetTextColor(LabelHi, hi);
    SetTextColor(LabelMax, hi);
    SetTextColor(LabelLo, lo);
    SetTextColor(LabelMin, lo);
    PEGraph->SubsetColors[0] = hi;
    PEGraph->SubsetColors[1] = lo;
    RedrawChart();
}

bool TFormImport::FormCloseQuery() {
    // An import or a file read fills the list from inside its own loop; it ends first.
    if (BusyFlag != 0) return false;
    if (BufferEmpty == 1 || DataSaved == 1) return true;
    const int answer = MessageBox(this, LoadStr(kBufferHasData) + QStringLiteral("\n") + LoadStr(kSaveBeforeExit),
                                  FormatStr(kWarningCaptionId, kBufferHasData), BoxButtons::YesNoCancel,
                                  BoxIcon::Question, IDCANCEL);
    if (answer == IDYES) {
        sbtnSaveClick();
        // Closes only if DataSaved is 1 after the save; otherwise the window stays open with its
        // records.
        return DataSaved == 1;
    }
    // No closes and gives the records up; Cancel keeps the window open.
    return answer == IDNO;
}

void TFormImport::FormClose() {
    // The window object outlives closing and is shown again by the next import, so it is emptied
    // here to start blank.
    EmptyWindow();
    UpdateButtons();
    UpdateMenus();
    // Drops a maximized state, so that the next opening is at normal size.
    setWindowState(Qt::WindowNoState);
}

} // namespace series::pt71w
