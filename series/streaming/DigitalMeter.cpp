/*
 * Builds the digital meter's panels for one of several layouts and keeps their sizes and fonts in
 * step with the window. A window resize sets LcdPanel's geometry; the event filter sees that
 * panel's resize and places its children, whose own resizes then place their contents and set
 * their fonts. Panels that a layout lacks are null, so code shared by the layouts tests for them.
 */
#include "series/streaming/DigitalMeter.h"

#include "displays/PanelText.h"
#include "displays/Pictures.h"
#include "platform/ui/StringTable.h"
#include "series/streaming/Getunitfuncstr.h"
#include "shell/Globalvar.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <cmath>

namespace series::streaming {

TDigitalMeterForm* DigitalMeterForm = nullptr;

namespace {

constexpr int kCaptionId = 100;
constexpr int kIconId = 2;
constexpr uint32_t kIgnoredFirst = 1025, kIgnoredLast = 1028;
constexpr int kLcdBevel = 2;
constexpr double kDesignDpi = 96.0;

// The scaled rule: trunc(96 / P x (W x f) - 3) points, P the panel font's pixels per inch.
int ScaledSize(const QWidget* panel, double factor) {
    // At 96 pixels per inch a panel 300 wide with factor 0.2 gives 60 - 3 = 57 points; at 120
    // pixels per inch it gives 48 - 3 = 45.
    return static_cast<int>(std::trunc(kDesignDpi / panel->logicalDpiY() * (panel->width() * factor) - 3));
}

// Scaled-rule factors and whole-division divisors of the panels.
constexpr double kDataFactor = 0.2, kSubDataFactor = 0.125, kUnitFactor = 0.5, kFuncFactor = 0.5,
                 kModeFactor = 0.2, kSubFuncFactor = 1.0 / 3, kAcDcFactor = 0.25;
constexpr int kSingleDataDivisor = 6, kDataDivisor = 5, kSubDataDivisor = 8, kUnitDivisor = 2, kFuncDivisor = 2,
              kAcDcDivisor = 5;
constexpr int kSideColumns = 5; // the prefix and the unit take a fifth of the width each

// The other layouts take the panel width divided by a whole number as their point size.
bool ScaledFonts(DigitalLayout layout) {
    return layout == DigitalLayout::ModeSubAndMain || layout == DigitalLayout::SubUnderMain;
}

} // namespace

// The order matters: the panels come first, then the event filter on each, and Open last, so that
// the first geometry already runs through the resize handlers.
TDigitalMeterForm::TDigitalMeterForm(DigitalLayout layout, QWidget* parent)
    : TMeterWindow(QStringLiteral("DigitalMeterForm"), parent), Layout(layout) {
    LcdPanel = MakePanelContainer(this, "LcdPanel");
    LcdPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LcdPanel->setLineWidth(kLcdBevel);
    SetPanelColours(LcdPanel, Qt::black);
    QWidget* mainParent = LcdPanel;
    if (Layout == DigitalLayout::ModeSubAndMain) {
        ModePanel = MakeLcdPanel(LcdPanel, "ModePanel", "Arial", 15);
        SubPanel = MakePanelContainer(LcdPanel, "SubPanel");
        SubDataPanel = MakeLcdPanel(SubPanel, "SubDataPanel", "Arial", 15);
        SubDataPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SubFuncPanel = MakeLcdPanel(SubPanel, "SubFuncPanel", "Arial", 15);
        MainPanel = MakePanelContainer(LcdPanel, "MainPanel");
        mainParent = MainPanel;
    }
    DataPanel = MakeLcdPanel(mainParent, "DataPanel", "Arial", 27);
    UnitPanel = MakeLcdPanel(mainParent, "UnitPanel", "Arial", 15);
    FuncPanel = MakeLcdPanel(mainParent, "FuncPanel", "Arial", 15);
    // A child of FuncPanel, so it lies over that panel and moves with it.
    pnlAcDc = MakeLcdPanel(FuncPanel, "pnlAcDc", "Arial", 15);
    if (Layout == DigitalLayout::SubUnderMain || Layout == DigitalLayout::SubUnderMainWhole) {
        // In these layouts the sub display is a child of the value panel, and its position counts
        // from that panel's corner.
        SubDataPanel = MakeLcdPanel(DataPanel, "SubDataPanel", "Arial", 15);
        SubDataPanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (QWidget* panel : std::initializer_list<QWidget*>{LcdPanel, ModePanel, SubPanel, SubDataPanel, SubFuncPanel,
                                                          MainPanel, DataPanel, UnitPanel, FuncPanel, pnlAcDc})
        if (panel) panel->installEventFilter(this);
    Open();
}

// Makes only the outer frame, for a meter that adds panels of its own. It installs no event filter
// and does not call Open, which is left until those panels exist.
TDigitalMeterForm::TDigitalMeterForm(OwnPanelsTag, QWidget* parent)
    : TMeterWindow(QStringLiteral("DigitalMeterForm"), parent), Layout(DigitalLayout::OwnPanels) {
    LcdPanel = MakePanelContainer(this, "LcdPanel");
    LcdPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LcdPanel->setLineWidth(kLcdBevel);
    SetPanelColours(LcdPanel, Qt::black);
}

// The window is shown last because FormCreate sets the window flags, and Qt hides a widget when
// its flags change.
void TDigitalMeterForm::Open() {
    PlaceUnderMainWindow();
    FormCreate();
    show();
}

void TDigitalMeterForm::FormCreate() {
    // Minimize and maximize, but no Close: the main window shows and hides the meter.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    // The port number is read once here; a later change of iPort does not reach the caption by
    // itself.
    setWindowTitle(LoadStr(kCaptionId) + QStringLiteral(" : COM ") + QString::number(iPort));
    setWindowIcon(LoadIconResource(kIconId));
    ClearPanels();
    LcdPanel->setGeometry(rect());
}

void TDigitalMeterForm::ClearPanels() {
    for (QLabel* panel : {ModePanel, SubDataPanel, SubFuncPanel, DataPanel, UnitPanel, FuncPanel, pnlAcDc})
        if (panel) SetPanelText(panel, QString());
}

void TDigitalMeterForm::Dispatch(TMessage& message) {
    // The messages of the other windows mean nothing here.
    if (message.Msg >= kIgnoredFirst && message.Msg <= kIgnoredLast) return;
    TMeterWindow::Dispatch(message);
}

void TDigitalMeterForm::resizeEvent(QResizeEvent* event) {
    TMeterWindow::resizeEvent(event);
    // Setting this geometry is what starts the chain of panel resizes.
    LcdPanel->setGeometry(rect());
}

bool TDigitalMeterForm::eventFilter(QObject* watched, QEvent* event) {
    // A meter with its own panels does its own placing, so the filter leaves its resizes alone.
    if (event->type() == QEvent::Resize && Layout != DigitalLayout::OwnPanels) {
        if (watched == LcdPanel)
            LcdPanelResize();
        else if (watched == MainPanel)
            MainPanelResize();
        else if (watched == SubPanel)
            SubPanelResize();
        else if (watched == DataPanel)
            DataPanelResize();
        else if (watched == SubDataPanel)
            SubDataPanelResize();
        else if (watched == UnitPanel)
            UnitPanelResize();
        else if (watched == FuncPanel)
            FuncPanelResize();
        else if (watched == ModePanel)
            ModePanelResize();
        else if (watched == SubFuncPanel)
            SubFuncPanelResize();
    }
    // The resize is not consumed: the event still goes on to the base filter and the panel.
    return TMeterWindow::eventFilter(watched, event);
}

// Splits a row into value, unit and function from left to right. QRect::right() is the last column
// inside, hence the + 1. With x 2 and width 503, side is 100: the function starts at 405, the unit
// at 305, and the value takes 303 from 2, including the 3 left over.
void TDigitalMeterForm::PlaceMainRow(const QRect& area) {
    const int side = area.width() / kSideColumns;
    FuncPanel->setGeometry(area.right() + 1 - side, area.y(), side, area.height());
    UnitPanel->setGeometry(area.right() + 1 - 2 * side, area.y(), side, area.height());
    DataPanel->setGeometry(area.x(), area.y(), std::max(0, area.width() - 2 * side), area.height());
}

void TDigitalMeterForm::LcdPanelResize() {
    // The contents rectangle leaves out the sunken bevel, so the children do not cover it.
    const QRect area = LcdPanel->contentsRect();
    const int w = area.width();
    const int h = area.height();
    if (Layout == DigitalLayout::ModeSubAndMain) {
        // The top third holds mode and sub display side by side, the lower two thirds the main
        // row. An area of 300 by 150 gives a mode panel of 100 by 50, a sub panel of 200 by 50 and
        // a main panel of 300 by 100.
        ModePanel->setGeometry(area.x(), area.y(), w / 3, h / 3);
        SubPanel->setGeometry(area.x() + ModePanel->width(), area.y(), 2 * w / 3, h / 3);
        MainPanel->setGeometry(area.x(), area.y() + ModePanel->height(), w, 2 * h / 3);
        return;
    }
    PlaceMainRow(area);
    // Must follow PlaceMainRow, which settles the height of DataPanel that this position is
    // measured from.
    if (SubDataPanel) SubDataPanel->setGeometry(0, DataPanel->height() - h / 4, w, h / 4);
}

void TDigitalMeterForm::MainPanelResize() {
    PlaceMainRow(MainPanel->rect());
}

void TDigitalMeterForm::SubPanelResize() {
    const int w = SubPanel->width();
    const int h = SubPanel->height();
    // The function column takes a fifth, rounded down, and the digits the rest: a width of 203
    // splits into 40 and 163.
    const int side = w / kSideColumns;
    SubFuncPanel->setGeometry(w - side, 0, side, h);
    SubDataPanel->setGeometry(0, 0, w - side, h);
}

void TDigitalMeterForm::DataPanelResize() {
    const int divisor = Layout == DigitalLayout::SingleDisplay ? kSingleDataDivisor : kDataDivisor;
    // For a panel 300 wide at 96 pixels per inch this gives 57 points by the scaled rule, 50 in
    // the single display and 60 in the remaining whole-division layout.
    SetPointSize(DataPanel, ScaledFonts(Layout) ? ScaledSize(DataPanel, kDataFactor) : DataPanel->width() / divisor);
    // The sub display along the bottom follows the value panel's height.
    if (SubDataPanel && SubDataPanel->parentWidget() == DataPanel)
        SubDataPanel->move(0, DataPanel->height() - SubDataPanel->height());
}

void TDigitalMeterForm::SubDataPanelResize() {
    SetPointSize(SubDataPanel, ScaledFonts(Layout) ? ScaledSize(SubDataPanel, kSubDataFactor)
                                                   : SubDataPanel->width() / kSubDataDivisor);
}

void TDigitalMeterForm::UnitPanelResize() {
    SetPointSize(UnitPanel, ScaledFonts(Layout) ? ScaledSize(UnitPanel, kUnitFactor) : UnitPanel->width() / kUnitDivisor);
}

void TDigitalMeterForm::FuncPanelResize() {
    if (ScaledFonts(Layout)) {
        SetPointSize(FuncPanel, ScaledSize(FuncPanel, kFuncFactor));
    } else {
        // A width of 80 gives 40 points, or 20 for the reactive-power unit. The code is looked at
        // only when this method runs, so a new function code alone does not change the size.
        int size = FuncPanel->width() / kFuncDivisor;
        // The reactive-power unit "VAR" takes half the size.
        if (Layout == DigitalLayout::SubUnderMainWhole && LastFunctionCode == codes::kVoltAmpereReactive) size /= 2;
        SetPointSize(FuncPanel, size);
    }
    // The filter has no branch for pnlAcDc, so its font is set here, after the geometry whose
    // width the size is taken from.
    pnlAcDc->setGeometry(0, 0, FuncPanel->width(), FuncPanel->height() / 4);
    SetPointSize(pnlAcDc, ScaledFonts(Layout) ? ScaledSize(pnlAcDc, kAcDcFactor) : pnlAcDc->width() / kAcDcDivisor);
}

// The mode panel exists only in ModeSubAndMain, a scaled layout, so no whole-division case is
// needed; the same holds for SubFuncPanel.
void TDigitalMeterForm::ModePanelResize() {
    SetPointSize(ModePanel, ScaledSize(ModePanel, kModeFactor));
}

void TDigitalMeterForm::SubFuncPanelResize() {
    SetPointSize(SubFuncPanel, ScaledSize(SubFuncPanel, kSubFuncFactor));
}

} // namespace series::streaming
