/*
 * Lays out the k90 meter face as nested panels and derives their font sizes from the panel sizes.
 * The constructor builds the panels, puts one event filter on them and opens the form; after that
 * a Resize event selects the handler of the panel concerned. The handler of LcdPanel places the
 * three containers, theirs place the labels, and the labels' handlers set the fonts, so a new face
 * size works its way down level by level.
 */
#include "series/k90/DigitalMeter.h"

#include "displays/PanelText.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace series::k90 {

// Distinct from the pointer of the same name in streaming, which this unit does not set itself.
TDigitalMeterForm* DigitalMeterForm = nullptr;

namespace {

constexpr double kDesignDpi = 96.0;
constexpr int kStateColumns = 7;  // the state column takes a seventh of the face's width
constexpr int kSubRows = 4;       // the sub display a quarter of its height
constexpr int kStatePanels = 5;
constexpr int kSideColumns = 5;   // the prefix and the unit a fifth of the face's width each
constexpr int kPhaseColumns = 3;  // the phase panel a third of the sub display's width
constexpr double kUnitShare = 0.55;

// The size a rule gives at 96 pixels per inch, for the panel font's own pixels per inch.
int AtPanelDpi(const QWidget* panel, int size) {
    // At 96 pixels per inch the size is unchanged; at 192 a size of 45 becomes 22 and -45 becomes
    // -22, as trunc rounds towards zero for both signs.
    return static_cast<int>(std::trunc(kDesignDpi / panel->logicalDpiY() * size));
}

} // namespace

// The halving is in whole numbers before the share is applied: a width of 105 gives 52, then 28.6,
// cut to 28. The function code has no influence.
int UnitPanelPointSize(int width, FunctionCode) {
    return static_cast<int>(std::trunc(width / 2 * kUnitShare));
}

// Four tenths instead of a half, so the prefix is smaller than the unit at the same width: 105
// gives 42, then 23.1, cut to 23.
int FuncPanelPointSize(int width, FunctionCode) {
    return static_cast<int>(std::trunc(width * 4 / 10 * kUnitShare));
}

TDigitalMeterForm::TDigitalMeterForm(QWidget* parent) : streaming::TDigitalMeterForm(OwnPanelsTag{}, parent) {
    StatePanel = MakePanelContainer(LcdPanel, "StatePanel");
    pnlAcDc = MakeLcdPanel(StatePanel, "pnlAcDc", "Arial", 15);
    pnl3W4W = MakeLcdPanel(StatePanel, "pnl3W4W", "Arial", 15);
    pnlHold = MakeLcdPanel(StatePanel, "pnlHold", "Arial", 15);
    pnlMax = MakeLcdPanel(StatePanel, "pnlMax", "Arial", 15);
    pnlALag = MakeLcdPanel(StatePanel, "pnlALag", "Arial", 15);
    MasterLcdPanel = MakePanelContainer(LcdPanel, "MasterLcdPanel");
    DataPanel = MakeLcdPanel(MasterLcdPanel, "DataPanel", "Arial", 27);
    UnitPanel = MakeLcdPanel(MasterLcdPanel, "UnitPanel", "Arial", 15);
    FuncPanel = MakeLcdPanel(MasterLcdPanel, "FuncPanel", "Arial", 15);
    SubLcdPanel = MakePanelContainer(LcdPanel, "SubLcdPanel");
    SubDataPanel = MakeLcdPanel(SubLcdPanel, "SubDataPanel", "Arial", 15);
    pnlST1 = MakeLcdPanel(SubLcdPanel, "pnlST1", "Arial", 15);
    // A panel needs the filter as well as an entry in the handler table of eventFilter; with
    // either missing it would never be laid out again on a resize.
    for (QWidget* panel : std::initializer_list<QWidget*>{LcdPanel, StatePanel, MasterLcdPanel, SubLcdPanel,
                                                          SubDataPanel, pnlST1, DataPanel, UnitPanel, FuncPanel,
                                                          pnlAcDc, pnl3W4W, pnlHold, pnlMax, pnlALag})
        panel->installEventFilter(this);
    for (QLabel* panel : {pnlST1, pnl3W4W, pnlHold, pnlMax, pnlALag}) SetPanelText(panel, QString());
    DigitalMeterForm = this;
    // Opened last, when the panels, their filters and the global pointer are in place.
    Open();
}

TDigitalMeterForm::~TDigitalMeterForm() {
    // Cleared only while it still names this form, so that destroying an older form leaves a newer
    // one's pointer alone.
    if (DigitalMeterForm == this) DigitalMeterForm = nullptr;
}

bool TDigitalMeterForm::eventFilter(QObject* watched, QEvent* event) {
    // Other events go straight to the base, without building the table below.
    if (event->type() != QEvent::Resize) return streaming::TDigitalMeterForm::eventFilter(watched, event);
    const std::pair<QObject*, void (TDigitalMeterForm::*)()> handlers[] = {
        {LcdPanel, &TDigitalMeterForm::LcdPanelResize},
        {StatePanel, &TDigitalMeterForm::StatePanelResize},
        {SubLcdPanel, &TDigitalMeterForm::SubLcdPanelResize},
        {MasterLcdPanel, &TDigitalMeterForm::MasterLcdPanelResize},
        {SubDataPanel, &TDigitalMeterForm::SubDataPanelResize},
        {pnlST1, &TDigitalMeterForm::pnlST1Resize},
        {DataPanel, &TDigitalMeterForm::DataPanelResize},
        {UnitPanel, &TDigitalMeterForm::UnitPanelResize},
        {FuncPanel, &TDigitalMeterForm::FuncPanelResize},
        {pnlAcDc, &TDigitalMeterForm::pnlAcDcResize},
        {pnl3W4W, &TDigitalMeterForm::pnl3W4WResize},
        {pnlHold, &TDigitalMeterForm::pnlHoldResize},
        {pnlMax, &TDigitalMeterForm::pnlMaxResize},
        {pnlALag, &TDigitalMeterForm::pnlALagResize},
    };
    // Each panel has one entry, so at most one handler runs. The panel already has its new size
    // here, and the base still gets the event afterwards and decides whether it is consumed.
    for (const auto& [panel, handler] : handlers)
        if (watched == panel) (this->*handler)();
    return streaming::TDigitalMeterForm::eventFilter(watched, event);
}

// The divisions round down and the main display takes what is left, so no gap opens: a face of 710
// x 410 gives a state column 101 wide, a sub display of 609 x 102 at the bottom and a main display
// of 609 x 308 above it.
void TDigitalMeterForm::LcdPanelResize() {
    const QRect area = LcdPanel->contentsRect();
    const int stateWidth = area.width() / kStateColumns;
    StatePanel->setGeometry(area.x(), area.y(), stateWidth, area.height());
    const int subHeight = area.height() / kSubRows;
    SubLcdPanel->setGeometry(area.x() + stateWidth, area.y() + area.height() - subHeight, area.width() - stateWidth,
                             subHeight);
    MasterLcdPanel->setGeometry(area.x() + stateWidth, area.y(), area.width() - stateWidth,
                                area.height() - subHeight);
}

void TDigitalMeterForm::StatePanelResize() {
    // Rounded down: 403 pixels give five labels of 80, and the last 3 pixels stay free at the
    // bottom.
    const int height = StatePanel->height() / kStatePanels;
    int top = 0;
    for (QLabel* panel : {pnlAcDc, pnl3W4W, pnlHold, pnlMax, pnlALag}) {
        panel->setGeometry(0, top, StatePanel->width(), height);
        top += height;
    }
}

void TDigitalMeterForm::SubLcdPanelResize() {
    const int width = SubLcdPanel->width();
    // A width of 609 gives the phase panel 203 at the right and the sub reading the other 406.
    const int phaseWidth = width / kPhaseColumns;
    pnlST1->setGeometry(width - phaseWidth, 0, phaseWidth, SubLcdPanel->height());
    SubDataPanel->setGeometry(0, 0, width - phaseWidth, SubLcdPanel->height());
}

void TDigitalMeterForm::MasterLcdPanelResize() {
    // The prefix and unit columns follow the whole face's width, not the main display's.
    const int side = LcdPanel->contentsRect().width() / kSideColumns;
    // For a face 710 wide each column takes 142; in a main display of 609 the prefix starts at 467
    // and the unit at 325, which leaves the reading 325.
    const int width = MasterLcdPanel->width();
    const int height = MasterLcdPanel->height();
    FuncPanel->setGeometry(width - side, 0, side, height);
    UnitPanel->setGeometry(width - 2 * side, 0, side, height);
    // The two widths come from different panels, so the bound keeps the reading's width from
    // turning negative while they are out of step.
    DataPanel->setGeometry(0, 0, std::max(0, width - 2 * side), height);
}

// Half the panel's height, negated before the division: a height of 102 gives -51 at 96 pixels per
// inch and -25 at 192.
void TDigitalMeterForm::SubDataPanelResize() {
    // A negative size: the height of the character cell.
    SetFontSize(SubDataPanel, AtPanelDpi(SubDataPanel, (-SubDataPanel->height() * 5) / 10));
}

void TDigitalMeterForm::pnlST1Resize() {
    // A negative height: the character's own height in pixels.
    SetFontHeight(pnlST1, AtPanelDpi(pnlST1, -((pnlST1->height() * 4) / 10)));
}

// The size follows the width alone: 325 gives 65 at 96 pixels per inch and 32 at 192.
void TDigitalMeterForm::DataPanelResize() {
    SetPointSize(DataPanel, AtPanelDpi(DataPanel, DataPanel->width() / 5));
}

void TDigitalMeterForm::UnitPanelResize() {
    SetPointSize(UnitPanel, UnitPanelPointSize(UnitPanel->width(), LastFunctionCode));
}

void TDigitalMeterForm::FuncPanelResize() {
    SetPointSize(FuncPanel, FuncPanelPointSize(FuncPanel->width(), LastFunctionCode));
    pnlAcDc->setGeometry(0, 0, FuncPanel->width(), FuncPanel->height() / 4);
}

void TDigitalMeterForm::pnlAcDcResize() {
    SetPointSize(pnlAcDc, pnlAcDc->width() / 3);
}

void TDigitalMeterForm::pnl3W4WResize() {
    SetPointSize(pnl3W4W, pnl3W4W->width() / 3);
}

// A quarter of the width, where the labels above take a third: 101 gives 25 here and 33 there.
void TDigitalMeterForm::pnlHoldResize() {
    SetPointSize(pnlHold, pnlHold->width() / 4);
}

void TDigitalMeterForm::pnlMaxResize() {
    SetPointSize(pnlMax, pnlMax->width() / 4);
}

// The one state label whose size is corrected for the pixels per inch: a width of 101 gives 20 at
// 96, but 10 at 192.
void TDigitalMeterForm::pnlALagResize() {
    SetPointSize(pnlALag, AtPanelDpi(pnlALag, pnlALag->width() / 5));
}

// The form gets no parent widget that would delete it.
streaming::TDigitalMeterForm* MakeDigitalMeter() {
    return new TDigitalMeterForm();
}

} // namespace series::k90
