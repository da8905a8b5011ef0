/*
 * Shows the main and sub readings as text and wakes the other two displays. While linked, the
 * display thread waits for ReadingReadyEvent, copies the live reading under ReadingLock, sets the
 * events of the analog meter and the comparator and posts its copy for the window; while unlinked,
 * it blanks the window and sleeps on LinkChangedEvent. Layout runs on resize events: the window
 * sizes PanelLcd, and the event filter passes each panel's resize to a handler that places its
 * children or picks its font size.
 */
#include "displays/DigitalMeter.h"

#include "displays/PanelText.h"
#include "displays/Pictures.h"
#include "link/FunctionCode.h"
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/ui/StringTable.h"
#include "records/FixedText.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <cmath>
#include <cstring>
#include <mutex>

TDigitalMeterForm* DigitalMeterForm = nullptr;

namespace {

constexpr int kCaptionId = 100;
constexpr int kDarkIcon = 2;
constexpr int kLitIcon = 8;
constexpr uint32_t kIgnoredFirst = 1025, kIgnoredLast = 1028;
// Point sizes are worked out for this density and scaled down on denser screens, where a point
// covers more pixels.
constexpr double kDesignDpi = 96.0;

} // namespace

// ---- the display thread ----

TDigitalMeterThread::TDigitalMeterThread(TDigitalMeterForm* form)
    : form_(form), updates_([this](TDigitalMeterReading& reading) {
          // A reading that waited past an unlink is not shown on the blank window.
          if (!IsLinked()) return;
          // Shown is filled and read on the window's side of the hand-over, so UpdateDisplay needs
          // no lock.
          Shown = std::move(reading);
          UpdateDisplay();
      }) {}

TDigitalMeterThread::~TDigitalMeterThread() {
    // Stopped while updates_, Shown and the Wake override still exist, since the running thread
    // uses them.
    Stop();
}

void TDigitalMeterThread::Wake() {
    updates_.Cancel();
    // Execute may be asleep on either event, depending on the link, so both are set; with one
    // alone the thread could sleep on and never see that it should end.
    ReadingReadyEvent.Set();
    LinkChangedEvent.Set();
}

TDigitalMeterReading TDigitalMeterThread::CopyReading() {
    TDigitalMeterReading r;
    // One lock around all the fields keeps main and sub reading from the same moment. The fixed
    // texts become strings of their own, which stay valid once LiveReading changes.
    std::lock_guard lock(ReadingLock);
    r.MainCode = LiveReading.MainCode;
    r.MainMode = LiveReading.MainMode;
    r.MainData = LiveReading.MainData;
    r.MainUnit = std::string(FixedText(LiveReading.MainUnit));
    r.MainFunc = std::string(FixedText(LiveReading.MainFunc));
    r.SubMode = LiveReading.SubMode;
    r.SubText = std::string(FixedText(LiveReading.SubText));
    r.SubUnit = std::string(FixedText(LiveReading.SubUnit));
    r.SubFunc = std::string(FixedText(LiveReading.SubFunc));
    r.LowBattery = LiveReading.LowBattery;
    return r;
}

void TDigitalMeterThread::Execute() {
    while (!Terminated()) {
        if (IsLinked()) {
            ReadingReadyEvent.Wait();
            // The event may come from Wake instead of a new reading.
            if (Terminated()) break;
            TDigitalMeterReading reading = CopyReading();
            AnalogUpdateEvent.Set();
            // The comparator's thread takes its own copy of LiveReading, so it need not wait until
            // this window has been drawn.
            ComparatorUpdateEvent.Set();
            // The copy is moved away; nothing after this may use reading.
            updates_.Post(std::move(reading));
        } else {
            // The blank display is drawn once each time the link goes down; then the thread sleeps
            // until the link changes.
            Synchronize([this] { ClearDisplay(); });
            LinkChangedEvent.Wait();
        }
    }
}

void TDigitalMeterThread::UpdateDisplay() {
    auto* f = form_;
    const TDigitalMeterReading& r = Shown;
    SetPanelColours(f->pnlLB, r.LowBattery ? Qt::red : Qt::black,
                    f->pnlLB->palette().color(QPalette::WindowText));
    const QString lamp = r.LowBattery ? QStringLiteral("LB") : QString();
    if (f->pnlLB->text() != lamp) f->pnlLB->setText(lamp);
    if (f->FuncPanel->alignment() != Qt::AlignCenter) f->FuncPanel->setAlignment(Qt::AlignCenter);
    // The same rule as in FuncPanelResize; change both together.
    SetPointSize(f->FuncPanel, f->FuncPanel->width() / 2);
    // Chosen at each reading, so that the normal font returns when the function changes from ohms
    // to something else.
    SetPanelFont(f->FuncPanel, QString::fromLatin1(fc::IsOhm(r.MainCode) ? kSymbolFont : kPanelFont));

    SetPanelText(f->pnlAcDc, Latin1Text(r.MainMode));
    SetPanelText(f->DataPanel, Latin1Text(r.MainData));
    SetPanelText(f->UnitPanel, Latin1Text(r.MainUnit));
    SetPanelText(f->FuncPanel, Latin1Text(r.MainFunc));
    SetPanelText(f->pnlSubAcDc, Latin1Text(r.SubMode));
    // Three texts share one panel: "50.00", "k" and "Hz" read as "50.00kHz".
    SetPanelText(f->SubDataPanel, Latin1Text(r.SubText + r.SubUnit + r.SubFunc));

    // Each shown reading flips the icon, so it blinks while readings arrive and one full cycle
    // takes two of them.
    if (IconToggle) {
        f->SetIcon(kLitIcon);
        IconToggle = 0;
    } else {
        f->SetIcon(kDarkIcon);
        IconToggle = 1;
    }
}

void TDigitalMeterThread::ClearDisplay() {
    form_->ClearDisplay();
}

// ---- the window ----

TDigitalMeterForm::TDigitalMeterForm(QWidget* parent, const TDigitalMeterLook& look)
    : TMeterWindow(QStringLiteral("DigitalMeterForm"), parent), Look(look) {
    // The form's design.
    PanelLcd = MakePanelContainer(this, "PanelLcd");
    pnlSubLcd = MakePanelContainer(PanelLcd, "pnlSubLcd");
    SetPanelColours(pnlSubLcd, Qt::black);
    pnlLB = MakeLcdPanel(pnlSubLcd, "pnlLB", Look.LampFont, 10);
    // This text colour lasts: later calls read it back from the palette and change only the
    // background.
    SetPanelColours(pnlLB, Qt::black,
                    Look.LampTextColour ? QColor(*Look.LampTextColour)
                                        : palette().color(QPalette::WindowText));
    pnlSubAcDc = MakeLcdPanel(pnlSubLcd, "pnlSubAcDc", "Arial", 9);
    SubDataPanel = MakeLcdPanel(pnlSubLcd, "SubDataPanel", "Arial", 9);
    pnlMainLcd = MakePanelContainer(PanelLcd, "pnlMainLcd");
    pnlAcDc = MakeLcdPanel(pnlMainLcd, "pnlAcDc", "Arial", 15);
    DataPanel = MakeLcdPanel(pnlMainLcd, "DataPanel", "Arial", 27);
    UnitPanel = MakeLcdPanel(pnlMainLcd, "UnitPanel", "Arial", 15);
    FuncPanel = MakeLcdPanel(pnlMainLcd, "FuncPanel", "Arial", 15);
    // Has to list every panel that eventFilter tests; one left out would never get its layout or
    // font size. Installed before FormCreate sets the first geometry.
    for (QWidget* w : std::initializer_list<QWidget*>{PanelLcd, pnlSubLcd, pnlMainLcd, pnlLB, pnlSubAcDc,
                                                      SubDataPanel, pnlAcDc, DataPanel, UnitPanel, FuncPanel})
        w->installEventFilter(this);

    FormCreate();

    // The constructor's own steps.
    PlaceUnderMainWindow();
    for (QLabel* panel : {pnlLB, pnlSubAcDc, SubDataPanel, pnlAcDc, DataPanel, UnitPanel, FuncPanel})
        SetPanelText(panel, QString());
    MakeBlack();
    show();
}

TDigitalMeterForm::~TDigitalMeterForm() {
    FormDestroy();
}

void TDigitalMeterForm::FormCreate() {
    // Runs before show(), because setWindowFlags hides a window that is already visible.
    setWindowTitle(LoadStr(kCaptionId) + QStringLiteral(" : No Device"));
    SetIcon(kDarkIcon);
    // Minimize and maximize, but no Close.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    PanelLcd->setGeometry(rect());
    // Called directly because Qt holds back the resize event of a hidden widget until it is shown.
    PanelLcdResize();
    // Started last: without a link the thread asks for ClearDisplay at once, which needs the
    // panels.
    DisplayThread = std::make_unique<TDigitalMeterThread>(this);
    DisplayThread->Start();
}

void TDigitalMeterForm::FormDestroy() {
    // Runs in the destructor's body, before the panels the thread's updates write to are deleted.
    if (DisplayThread) DisplayThread->Stop();
}

void TDigitalMeterForm::MakeBlack() {
    for (QWidget* panel : std::initializer_list<QWidget*>{pnlSubLcd, pnlLB, pnlSubAcDc, SubDataPanel, pnlAcDc,
                                                          DataPanel, UnitPanel, FuncPanel})
        SetPanelColours(panel, Qt::black, panel->palette().color(QPalette::WindowText));
}

void TDigitalMeterForm::FormShow() {
    MakeBlack();
}

void TDigitalMeterForm::SetIcon(int id) {
    // An icon is handed to the window system only when it changes.
    if (id == IconResource && iconShown_) return;
    IconResource = id;
    // Marks that an icon has really been set; until then even a matching number is not skipped.
    iconShown_ = true;
    setWindowIcon(LoadIconResource(id));
}

void TDigitalMeterForm::ClearDisplay() {
    for (QLabel* panel : {DataPanel, UnitPanel, FuncPanel, pnlAcDc}) SetPanelText(panel, QString());
    // Without this a low-battery lamp would stay red after the link goes down.
    SetPanelColours(pnlLB, Qt::black, pnlLB->palette().color(QPalette::WindowText));
    if (!pnlLB->text().isEmpty()) pnlLB->clear();
    SetPanelText(pnlSubAcDc, QString());
    SetPanelText(SubDataPanel, QString());
    SetIcon(kDarkIcon);
}

void TDigitalMeterForm::Dispatch(TMessage& message) {
    // The recorder's and the serial programs' messages mean nothing here.
    if (message.Msg >= kIgnoredFirst && message.Msg <= kIgnoredLast) return;
    TForm::Dispatch(message);
}

void TDigitalMeterForm::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    // The start of the layout chain: a changed size sends PanelLcd a resize event, which the
    // filter turns into PanelLcdResize.
    PanelLcd->setGeometry(rect());
}

bool TDigitalMeterForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == PanelLcd)
            PanelLcdResize();
        else if (watched == pnlMainLcd)
            pnlMainLcdResize();
        else if (watched == pnlSubLcd)
            pnlSubLcdResize();
        else if (watched == SubDataPanel)
            SubDataPanelResize();
        else if (watched == pnlSubAcDc)
            pnlSubAcDcResize();
        else if (watched == pnlLB)
            pnlLBResize();
        else if (watched == DataPanel)
            DataPanelResize();
        else if (watched == UnitPanel)
            UnitPanelResize();
        else if (watched == FuncPanel)
            FuncPanelResize();
        else if (watched == pnlAcDc)
            pnlAcDcResize();
    }
    // The event is passed on, so the panel still handles its own resize.
    return TForm::eventFilter(watched, event);
}

// The sub row on top, a third of the LCD; the main row takes the rest.
void TDigitalMeterForm::PanelLcdResize() {
    const int w = PanelLcd->width();
    const int h = PanelLcd->height();
    // The division rounds down and the main row takes the remainder: a height of 151 gives 50 and
    // 101, with no gap.
    const int subHeight = h / 3;
    pnlSubLcd->setGeometry(0, 0, w, subHeight);
    pnlMainLcd->setGeometry(0, subHeight, w, h - subHeight);
}

// Mode left; unit and function right, the function right-most; the reading in between.
void TDigitalMeterForm::pnlMainLcdResize() {
    const int w = pnlMainLcd->width();
    const int h = pnlMainLcd->height();
    // At a width of 300 the mode takes 0 to 49, the reading 130 pixels from 50, the unit 60 from
    // 180 and the function 60 from 240.
    const int modeWidth = w / 6;
    const int unitWidth = w / 5;
    pnlAcDc->setGeometry(0, 0, modeWidth, h);
    FuncPanel->setGeometry(w - unitWidth, 0, unitWidth, h);
    UnitPanel->setGeometry(w - 2 * unitWidth, 0, unitWidth, h);
    DataPanel->setGeometry(modeWidth, 0, std::max(0, w - modeWidth - 2 * unitWidth), h);
}

// The lamp left; mode and sub reading right, the reading right-most.
void TDigitalMeterForm::pnlSubLcdResize() {
    const int w = pnlSubLcd->width();
    const int h = pnlSubLcd->height();
    // At a width of 300 the reading takes 180 pixels from 120, the mode 60 from 60, and the lamp
    // 40 at the left edge in the upper half.
    const int dataWidth = w * 3 / 5;
    const int modeWidth = w / 5;
    SubDataPanel->setGeometry(w - dataWidth, 0, dataWidth, h);
    pnlSubAcDc->setGeometry(w - dataWidth - modeWidth, 0, modeWidth, h);
    pnlLB->setGeometry(0, 0, w * 2 / 15, h / 2);
}

void TDigitalMeterForm::pnlLBResize() {
    SetPointSize(pnlLB, pnlLB->width() / 3);
    // The same formula as in pnlSubLcdResize, so after a normal layout the sizes agree and the
    // handler does not trigger itself; change both together.
    const QSize size(pnlSubLcd->width() * 2 / 15, pnlSubLcd->height() / 2);
    if (pnlLB->size() != size) pnlLB->resize(size);
}

void TDigitalMeterForm::DataPanelResize() {
    const double dpi = DataPanel->logicalDpiY();
    // With a factor of 0.1, a 400-pixel panel gets 40 - 3 = 37 points at 96 dpi and 20 - 3 = 17 at
    // 192.
    SetPointSize(DataPanel, static_cast<int>(
                                std::trunc(kDesignDpi / dpi * DataPanel->width() * Look.DataFontFactor - 3)));
}

void TDigitalMeterForm::SubDataPanelResize() {
    // DataPanel's density serves here too, as both panels are in one window. At 96 dpi a width of
    // 180 gives 22.5 - 3 = 19.5, cut to 19.
    const double dpi = DataPanel->logicalDpiY();
    SetPointSize(SubDataPanel,
                 static_cast<int>(std::trunc(kDesignDpi / dpi * SubDataPanel->width() * 0.125 - 3)));
}

void TDigitalMeterForm::UnitPanelResize() {
    SetPointSize(UnitPanel, UnitPanel->width() / 2);
}

void TDigitalMeterForm::FuncPanelResize() {
    SetPointSize(FuncPanel, FuncPanel->width() / 2);
}

void TDigitalMeterForm::pnlAcDcResize() {
    // A fifth of the width, against half for unit and function: 50 pixels give 10 points.
    SetPointSize(pnlAcDc, pnlAcDc->width() / 5);
}

void TDigitalMeterForm::pnlSubAcDcResize() {
    SetPointSize(pnlSubAcDc, pnlSubAcDc->width() / 5);
}
