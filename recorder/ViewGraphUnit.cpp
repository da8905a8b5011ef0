/*
 * Shows all recorded samples on one chart, with panels for the largest and smallest reading, and
 * prints or exports that chart. The constructor builds the widgets and fixed settings; FormShow
 * fetches the data through DataSource, lets Plan choose between all samples and bucket extremes,
 * and fills the chart with LoadPoints, and FormClose shrinks it again. FullPlot, MaxPoint and
 * MinPoint carry the plan over to the panel clicks, which move the chart's cursor. Chart commands
 * run by assigning PEactions, so their arguments have to be set before that.
 */
#include "recorder/ViewGraphUnit.h"

#include "platform/chart/PEGraph.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringTable.h"
#include "recorder/DlgFitExportUnit.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicalRecord.h"
#include "recorder/Readout.h"
#include "records/FixedText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

TFormViewGraphic* FormViewGraphic = nullptr;

namespace {

constexpr int kCaptionId = 105;
constexpr int kExportHintId = 1054;
constexpr int kPrintHintId = 1044;
constexpr int kUndoZoomHintId = 1053;
constexpr int kCloseId = 7004;
constexpr int kNoFileNameId = 9013;

constexpr int kClosedPoints = 100; // the chart's size while the viewer is closed
constexpr float kClosedYMax = 100.0f;
constexpr float kClosedYMin = -100.0f;
constexpr int kLineType = 9;

const QColor kMaxColour(255, 0, 0);
const QColor kMinColour(255, 0, 255);

// A panel that reports a click of the mouse.
class TClickPanel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must still lie inside the panel, so pressing and then dragging off it
        // cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
            OnClick();
        QLabel::mouseReleaseEvent(event);
    }
};

QLabel* MakePanel(QWidget* parent, const char* name, const QColor& colour, bool clickable = false) {
    // A clickable panel is returned as a plain QLabel; Build casts it back to attach its OnClick.
    QLabel* panel = clickable ? new TClickPanel(parent) : new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(80);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, colour);
    panel->setPalette(palette);
    if (clickable) panel->setCursor(Qt::PointingHandCursor);
    return panel;
}

QLabel* MakeCaption(QWidget* parent, const char* text, const QColor& colour) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void ApplyStyle(QLabel* panel, const TPanelStyle& style) {
    QFont font = panel->font();
    font.setFamily(style.Font);
    panel->setFont(font);
    // The style decides the horizontal alignment only; the text is centred vertically for each
    // style.
    panel->setAlignment(style.Alignment | Qt::AlignVCenter);
}

// Infinities and NaN become the value set as the chart's NullDataValue in FormCreate, so the two
// must stay the same constant.
float PlotValue(float v) {
    return std::isfinite(v) ? v : kDefaultNullDataValue;
}

// The viewer opened without a recorder.
class TNoSamples final : public TRecordedSamples {
public:
    // With a count of 0 the loops over samples do not run and ShowExtreme finds each index out of
    // range, so the other methods need only harmless results.
    int32_t Count() const override { return 0; }
    float Value(int32_t) const override { return 0.0f; }
    std::string_view TimeText(int32_t) const override { return {}; }
    TShownSample Shown(int32_t) const override { return {}; }
    void Clear() override {}
};

TViewPlan PlanOfValues(const TRecordedSamples& samples, int32_t maxIndex, int32_t minIndex) {
    // PlanView takes one contiguous span, so the values are first copied out of the samples
    // interface.
    std::vector<float> values(static_cast<std::size_t>(samples.Count()));
    for (int32_t i = 0; i < samples.Count(); ++i) values[static_cast<std::size_t>(i)] = samples.Value(i);
    return PlanView(values, maxIndex, minIndex);
}

} // namespace

// The result points at the recorder's own samples and owns nothing, so it is valid only while the
// recorder lives. A null recorder gives the defaults of TViewerData, which the callers check for
// missing Samples.
TViewerData RecorderViewerData(const TGraphicalForm* recorder) {
    TViewerData data;
    if (recorder != nullptr) {
        data.Samples = &recorder->Samples();
        data.YMax = recorder->YMax;
        data.YMin = recorder->YMin;
        data.MaxIndex = recorder->MaxIndex;
        data.MinIndex = recorder->MinIndex;
    }
    return data;
}

TFormViewGraphic::TFormViewGraphic(QWidget* parent, const char* exportHintPrefix)
    : TForm(QStringLiteral("FormViewGraphic"), parent),
      exportHintPrefix_(QString::fromLatin1(exportHintPrefix)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // GraphicalForm is read at each call, not captured, so a recorder created or replaced after
    // this form is still found.
    DataSource = [] { return RecorderViewerData(GraphicalForm); };
    Plan = PlanOfValues;
    // Build has to come first, because FormCreate works on the buttons, panels and chart it
    // creates.
    Build();
    FormCreate();
}

TFormViewGraphic::~TFormViewGraphic() = default;

// Each widget gets the form or one of its children as parent, so Qt deletes them with the form and
// the destructor has nothing to free.
void TFormViewGraphic::Build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    DisplayPanel = new QWidget(this);
    DisplayPanel->setObjectName(QStringLiteral("DisplayPanel"));
    auto* row = new QHBoxLayout(DisplayPanel);
    row->setContentsMargins(4, 2, 4, 2);
    sbtnExport = new TSpeedButton(QStringLiteral("sbtnExport"), DisplayPanel);
    sbtnPrint = new TSpeedButton(QStringLiteral("sbtnPrint"), DisplayPanel);
    sbtnUndoZoom = new TSpeedButton(QStringLiteral("sbtnUndoZoom"), DisplayPanel);
    for (TSpeedButton* b : {sbtnExport, sbtnPrint, sbtnUndoZoom}) row->addWidget(b);
    row->addSpacing(12);
    row->addWidget(MakeCaption(DisplayPanel, "Max.", kMaxColour));
    MaxTimePanel = MakePanel(DisplayPanel, "MaxTimePanel", kMaxColour);
    MaxDataPanel = MakePanel(DisplayPanel, "MaxDataPanel", kMaxColour, true);
    MaxUnitPanel = MakePanel(DisplayPanel, "MaxUnitPanel", kMaxColour);
    MaxFuncPanel = MakePanel(DisplayPanel, "MaxFuncPanel", kMaxColour);
    LabelPFMain = MakeCaption(DisplayPanel, "PF", kMaxColour);
    LabelPFMain->setObjectName(QStringLiteral("LabelPFMain"));
    MaxPFPanel = MakePanel(DisplayPanel, "MaxPFPanel", kMaxColour);
    LabelMaxSubFunc = MakeCaption(DisplayPanel, "", kMaxColour);
    LabelMaxSubFunc->setObjectName(QStringLiteral("LabelMaxSubFunc"));
    for (QLabel* p :
         {MaxTimePanel, MaxDataPanel, MaxUnitPanel, MaxFuncPanel, LabelPFMain, MaxPFPanel, LabelMaxSubFunc})
        row->addWidget(p);
    row->addSpacing(12);
    row->addWidget(MakeCaption(DisplayPanel, "Min.", kMinColour));
    MinTimePanel = MakePanel(DisplayPanel, "MinTimePanel", kMinColour);
    MinDataPanel = MakePanel(DisplayPanel, "MinDataPanel", kMinColour, true);
    MinUnitPanel = MakePanel(DisplayPanel, "MinUnitPanel", kMinColour);
    MinFuncPanel = MakePanel(DisplayPanel, "MinFuncPanel", kMinColour);
    LabelPFSub = MakeCaption(DisplayPanel, "PF", kMinColour);
    LabelPFSub->setObjectName(QStringLiteral("LabelPFSub"));
    MinPFPanel = MakePanel(DisplayPanel, "MinPFPanel", kMinColour);
    LabelMinSubFunc = MakeCaption(DisplayPanel, "", kMinColour);
    LabelMinSubFunc->setObjectName(QStringLiteral("LabelMinSubFunc"));
    for (QLabel* p :
         {MinTimePanel, MinDataPanel, MinUnitPanel, MinFuncPanel, LabelPFSub, MinPFPanel, LabelMinSubFunc})
        row->addWidget(p);
    row->addStretch(1);
    bbtnClose = new QPushButton(DisplayPanel);
    bbtnClose->setObjectName(QStringLiteral("bbtnClose"));
    row->addWidget(bbtnClose);
    layout->addWidget(DisplayPanel);

    PEGraphView = new TPEGraph(QStringLiteral("PEGraphView"), this);
    // Only the chart has a stretch factor, so it takes the height the panel row and status bar
    // leave over.
    layout->addWidget(PEGraphView, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    // The casts hold only because MakePanel made these two panels with clickable set; on a plain
    // QLabel they would be undefined behaviour.
    static_cast<TClickPanel*>(MaxDataPanel)->OnClick = [this] { MaxDataPanelClick(); };
    static_cast<TClickPanel*>(MinDataPanel)->OnClick = [this] { MinDataPanelClick(); };
    sbtnExport->OnClick = [this] { sbtnExportClick(); };
    sbtnPrint->OnClick = [this] { sbtnPrintClick(); };
    sbtnUndoZoom->OnClick = [this] { sbtnUndoZoomClick(); };
    connect(bbtnClose, &QPushButton::clicked, this, [this] {
        // A modal run ends through its result, while a viewer shown without one is simply closed.
        if (IsModal())
            SetModalResult(mrCancel);
        else
            close();
    });
    PEGraphView->OnZoomIn = [this](QObject*) { PEGraphViewZoomIn(); };
    PEGraphView->OnCursorMoved = [this](QObject*) { PEGraphViewCursorMoved(); };
}

// Sets what stays the same between openings. Scale limits, points and labels depend on the samples
// and are loaded in FormShow.
void TFormViewGraphic::FormCreate() {
    setWindowTitle(LoadStr(kCaptionId));
    sbtnExport->setToolTip(exportHintPrefix_ + LoadStr(kExportHintId));
    sbtnPrint->setToolTip(LoadStr(kPrintHintId));
    bbtnClose->setText(LoadStr(kCloseId));
    sbtnUndoZoom->setEnabled(false);
    sbtnUndoZoom->setToolTip(LoadStr(kUndoZoomHintId));
    // The glyphs of the recorder's buttons of the same commands.
    sbtnExport->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    sbtnPrint->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    sbtnUndoZoom->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));

    TPEGraph& g = *PEGraphView;
    g.MainTitle = QStringLiteral("Data Logger");
    g.SubTitle.clear();
    g.YAxisLabel = QStringLiteral("Reading");
    g.XAxisLabel = QStringLiteral("Time");
    g.DeskColor = QApplication::palette().color(QPalette::Button);
    g.GraphForeColor = g.DeskColor;
    g.GraphBackColor = Qt::white;
    g.SubsetColors[0] = Qt::blue;
    g.PlottingMethod = gLine;
    g.SubsetLineTypes[0] = kLineType;
    g.ManualMaxDataString = QStringLiteral("00000000.000");
    g.ManualMaxPointLabel = QStringLiteral("00:00:00.000");
    g.DataPrecision = gThreeDecimals;
    g.NullDataValue = kDefaultNullDataValue;
    // The chart does not scale itself, so each reload has to set ManualMaxY and ManualMinY, as
    // LoadPoints and FormClose do.
    g.ManualScaleControlY = gManualMinAndMax;
    g.NoStackedData = true;
    g.AllowHistogram = false;
    g.AllowDataHotSpots = true;
    g.PointsToGraphInit = gLast;
    g.PointSize = gLargePoints;
    g.GridLineControl = gYPlusXAxis;
    g.CursorMode = gVertLine;
    g.MouseCursorControl = true;
    g.CursorPromptStyle = gNoPrompt;
    g.AllowZooming = gHorzPlusVertZooming;
    g.AllowPopup = false;

    // These stay hidden until FormShow finds SubText or SubFuncText set.
    for (QLabel* w : {LabelPFMain, LabelPFSub, MaxPFPanel, MinPFPanel, LabelMaxSubFunc, LabelMinSubFunc})
        w->hide();
    DecimationList.clear();
}

// Fills the chart with count points. Without indexes point i is sample i; with them point i is
// sample (*indexes)[i], so the list needs at least count entries. YMax and YMin must be set before
// the call, as the scale is taken from them.
void TFormViewGraphic::LoadPoints(const TRecordedSamples& samples, int32_t count,
                                  const std::vector<int32_t>* indexes) {
    TPEGraph& g = *PEGraphView;
    g.Subsets = 1;
    g.Points = g.MaxPointsToGraph = g.PointsToGraph = count;
    g.ManualMaxY = YMax;
    g.ManualMinY = YMin;
    TPointValues& values = g.YData[0];
    // Values and labels are both resized before the loop writes to them, and stay the same length
    // so that each point has its time.
    values.Resize(count);
    g.PointLabels.Resize(count);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = indexes ? (*indexes)[static_cast<std::size_t>(i)] : i;
        values[i] = PlotValue(samples.Value(k));
        g.PointLabels[i] = Latin1Text(samples.TimeText(k));
    }
}

void TFormViewGraphic::FormShow() {
    // Qt stacks override cursors, so this needs the matching restore at the end; a return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    PEGraphView->setFocus();

    const TViewerData data = DataSource ? DataSource() : TViewerData{};
    // Static, so the reference below stays valid and no object is made at each opening.
    static const TNoSamples kNoSamples;
    const TRecordedSamples& samples = data.Samples ? *data.Samples : kNoSamples;
    // Set before LoadPoints, which copies them into the chart.
    YMax = data.YMax;
    YMin = data.YMin;
    const int32_t n = samples.Count();
    // The plan gets the recorder's extreme samples so that it can report at which chart points
    // they ended up.
    TViewPlan plan = Plan(samples, data.MaxIndex, data.MinIndex);
    FullPlot = plan.FullPlot;
    if (FullPlot) {
        PointCount = n;
        DecimationList.clear();
        LoadPoints(samples, n, nullptr);
    } else {
        // The list is kept as the map from chart point to sample; plan.Points is not read after
        // the move.
        DecimationList = std::move(plan.Points);
        if (plan.MaxPoint) MaxPoint = *plan.MaxPoint;
        if (plan.MinPoint) MinPoint = *plan.MinPoint;
        PointCount = static_cast<int32_t>(DecimationList.size());
        LoadPoints(samples, PointCount, &DecimationList);
    }

    TPEGraph& g = *PEGraphView;
    g.PrepareImages = true;
    // An earlier export leaves the picture size in these arguments, so they are cleared before the
    // next action.
    g.PEnarg1 = 0;
    g.PEnarg2 = 0;
    g.PEactions = gReinitAndReset;
    g.CursorPoint = 0;
    // A zoom left from the last opening would show only part of the new data; the button is
    // disabled to match.
    g.PEactions = gUndoZoom;
    sbtnUndoZoom->setEnabled(false);

    // SubText and SubFuncText are optional. Without them the panels they would fill are hidden,
    // and the PF labels need PFLabels as well.
    for (QLabel* panel : {MaxPFPanel, MinPFPanel}) panel->setVisible(static_cast<bool>(SubText));
    for (QLabel* label : {LabelPFMain, LabelPFSub}) label->setVisible(SubText && PFLabels);
    for (QLabel* label : {LabelMaxSubFunc, LabelMinSubFunc})
        label->setVisible(static_cast<bool>(SubFuncText));
    // The panels use the recorder's sample indexes, not chart points, so they show the true
    // extremes also when the chart is bucketed.
    ShowExtreme(samples, data.MaxIndex, MaxTimePanel, MaxDataPanel, MaxUnitPanel, MaxFuncPanel, MaxPFPanel,
                LabelMaxSubFunc);
    ShowExtreme(samples, data.MinIndex, MinTimePanel, MinDataPanel, MinUnitPanel, MinFuncPanel, MinPFPanel,
                LabelMinSubFunc);
    QApplication::restoreOverrideCursor();
}

void TFormViewGraphic::ShowExtreme(const TRecordedSamples& samples, int32_t index, QLabel* time, QLabel* data,
                                   QLabel* unit, QLabel* func, QLabel* sub, QLabel* subFunc) {
    // Covers an empty recorder and an index that was never set: all six labels are cleared so that
    // nothing from the last opening remains.
    if (index < 0 || index >= samples.Count()) {
        for (QLabel* p : {time, data, unit, func, sub, subFunc}) p->clear();
        return;
    }
    const TShownSample shown = samples.Shown(index);
    time->setText(Latin1Text(shown.Time));
    data->setText(Latin1Text(shown.Display));
    // The style goes with the function code of this one sample, so the two extremes may look
    // different.
    ApplyStyle(unit, PrefixPanelStyle(shown.Code));
    unit->setText(Latin1Text(shown.Prefix));
    ApplyStyle(func, UnitPanelStyle(shown.Code));
    func->setText(Latin1Text(shown.Unit));
    // The callback gets the sample index, so it must look the sample up in the same buffer.
    sub->setText(SubText ? SubText(index) : QString());
    subFunc->setText(SubFuncText ? SubFuncText(index) : QString());
}

// Reloads the chart with the first 100 samples on a fixed scale of -100 to 100, so that a closed
// viewer does not hold the points of a whole run. FormShow replaces all of it at the next opening.
void TFormViewGraphic::FormClose() {
    DecimationList.clear();
    // clear alone keeps the capacity; this asks for the memory to be given back.
    DecimationList.shrink_to_fit();
    PointCount = kClosedPoints;
    YMax = kClosedYMax;
    YMin = kClosedYMin;
    const TViewerData data = DataSource ? DataSource() : TViewerData{};
    TPEGraph& g = *PEGraphView;
    g.Subsets = 1;
    g.Points = g.MaxPointsToGraph = g.PointsToGraph = kClosedPoints;
    g.ManualMaxY = YMax;
    g.ManualMinY = YMin;
    TPointValues& values = g.YData[0];
    values.Resize(kClosedPoints);
    g.PointLabels.Resize(kClosedPoints);
    // The recorder may be gone by the time the viewer closes, and then all 100 points are blank.
    const int32_t n = data.Samples ? data.Samples->Count() : 0;
    for (int32_t i = 0; i < kClosedPoints; ++i) {
        // The recorder opens the viewer with at least 200 samples; fewer leave blank points.
        if (i < n) {
            values[i] = PlotValue(data.Samples->Value(i));
            g.PointLabels[i] = Latin1Text(data.Samples->TimeText(i));
        } else {
            values[i] = g.NullDataValue;
            g.PointLabels[i] = QStringLiteral(" ");
        }
    }
    g.PrepareImages = true;
    g.PEnarg1 = 0;
    g.PEnarg2 = 0;
    g.PEactions = gReinitAndReset;
}

void TFormViewGraphic::MaxDataPanelClick() {
    const TViewerData data = DataSource ? DataSource() : TViewerData{};
    // In a full plot chart point and sample index agree. Otherwise the plan's point is needed:
    // with 16384 samples in buckets of 4, a maximum at sample 4100 opens bucket 1025 and is point
    // 2050 if that bucket's minimum comes later.
    PEGraphView->CursorPoint = FullPlot ? data.MaxIndex : MaxPoint;
    PEGraphViewCursorMoved();
}

void TFormViewGraphic::MinDataPanelClick() {
    const TViewerData data = DataSource ? DataSource() : TViewerData{};
    // The same mapping as for the maximum, with the minimum's place in its bucket.
    PEGraphView->CursorPoint = FullPlot ? data.MinIndex : MinPoint;
    PEGraphViewCursorMoved();
}

void TFormViewGraphic::PEGraphViewCursorMoved() {}

void TFormViewGraphic::PEGraphViewZoomIn() {
    // There is something to undo only after a zoom; FormShow and sbtnUndoZoomClick disable the
    // button again.
    sbtnUndoZoom->setEnabled(true);
}

void TFormViewGraphic::sbtnUndoZoomClick() {
    PEGraphView->PEactions = gUndoZoom;
    sbtnUndoZoom->setEnabled(false);
}

void TFormViewGraphic::sbtnPrintClick() {
    TPEGraph& g = *PEGraphView;
    // The new style reaches the image through gResetImage, so the reset must come before printing.
    // The same pair afterwards puts the colours back on the screen.
    g.ViewingStyle = gMonochrome;
    g.PEactions = gResetImage;
    g.PEactions = gPrintDialog;
    g.ViewingStyle = gColor;
    g.PEactions = gResetImage;
}

// The export's way of printing a metafile: as sbtnPrintClick, but gPrintGraph prints at once with
// no dialog to cancel it.
void TFormViewGraphic::PrintWithoutDialog() {
    TPEGraph& g = *PEGraphView;
    g.ViewingStyle = gMonochrome;
    g.PEactions = gResetImage;
    g.PEactions = gPrintGraph;
    g.ViewingStyle = gColor;
    g.PEactions = gReinitAndReset;
}

void TFormViewGraphic::sbtnExportClick() {
    TDlgFitExportForm* dlg = DlgFitExportForm;
    if (dlg == nullptr) return;
    // The dialog outlives this call and may hold choices from its last use, so its fields are
    // preset each time before ShowModal. Text is switched off because the viewer exports only the
    // chart's picture.
    dlg->rbtnText->setEnabled(false);
    dlg->rbtnText->hide();
    dlg->rbtnMetaFile->setChecked(true);
    dlg->rbtnThisPage->setChecked(true);
    dlg->editPageFrom->setText(QStringLiteral("1"));
    dlg->editPageTo->setText(QStringLiteral("1"));
    dlg->SetFileName(QString());
    dlg->PrintScopeFixed = 1;
    dlg->btnBrowse->setFocus();
    if (dlg->ShowModal() != mrOk) return;

    const TExportChoices& c = dlg->Choices();
    // Only the file destination needs a name; the clipboard and printer go ahead without one.
    if (c.destination == TExportDestination::File && dlg->FileName().isEmpty()) {
        MessageBox(this, LoadStr(kNoFileNameId), FormatStr(kErrorCaptionId, kNoFileNameId), BoxButtons::Ok,
                   BoxIcon::Error);
        return;
    }
    TPEGraph& g = *PEGraphView;
    // Width, height and file name have to be in place before the switch, where assigning PEactions
    // starts the export.
    g.PEnarg1 = dlg->ObjectWidthInt();
    g.PEnarg2 = dlg->ObjectHeightInt();
    g.PEstrarg1 = dlg->FileName();
    const bool bitmap = c.type == TExportType::BitMap;
    switch (c.destination) {
    case TExportDestination::ClipBoard:
        g.PEactions = bitmap ? gBmpToClip : gMetaToClip;
        break;
    case TExportDestination::File:
        g.PEactions = bitmap ? gBmpToFile : gMetaToFile;
        break;
    case TExportDestination::Printer:
        // On the printer the picture type chooses the route: a bitmap goes through the print
        // dialog, a metafile prints directly.
        if (bitmap)
            sbtnPrintClick();
        else
            PrintWithoutDialog();
        break;
    case TExportDestination::None:
        break;
    }
}
