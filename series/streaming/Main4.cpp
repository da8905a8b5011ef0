/*
 * Runs the main window of a serial program: the tool strip opens the other windows, and a timer
 * polls the meter while the link button is down. A tick stops the timer, reads one frame on a
 * worker thread, formats it into this window's members, and passes the result to the digital
 * meter, recorder, analog meter and comparator before polling resumes. What differs between meters
 * comes from the SerialProgram, as values, tables and optional hooks. The constructor sets up the
 * window; FormCreate then adds the menus, settings and port.
 */
#include "series/streaming/Main4.h"

#include "displays/PanelText.h"
#include "platform/serial/ComPorts.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "records/FixedText.h"
#include "recorder/MesgForm.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/DlgRsPort.h"
#include "series/streaming/Getunitfuncstr.h"
#include "series/streaming/GraphicalRecord.h"
#include "shell/Build.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Globalvar.h"
#include "shell/SettingsFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <exception>
#include <thread>

namespace series::streaming {

// Set to 1 once a reading has been shown and back to 0 on unlinking; the recorder's
// ReadingAvailable answers from it.
uint8_t ReadingSeen = 0;
TFormMain* FormMain = nullptr;
TForm* DataGridForm = nullptr;

namespace {

constexpr int kTitleId = 1;
constexpr int kStripRowHeight = 33;

enum StringId {
    kLink = 600,
    kUnlink = 601,
    kPort = 701,
    kHelp = 996,
    kContents = 997,
    kIndex = 998,
    kAbout = 999,
    kHintLink = 1000,
    kHintUnlink = 1001,
    kWillRetry = 7006,
    kCheckCable = 7007,
    kWillContinue = 7009,
    kLowBattery = 8000,
    kSelectValidPort = 8001,
    kNoData = 8004,
};

QString Latin(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

template <size_t N> QString FieldText(const char (&field)[N]) {
    return Latin(FixedText(field));
}

// A null form counts as not shown, so callers may pass a window that the program does not have.
bool ShownAndNotMinimized(const TForm* form) {
    return form && form->isVisible() && !form->IsMinimized();
}

} // namespace

TFormMain::TFormMain(const SerialProgram& program, QWidget* parent) : TMainStrip(parent), program_(program) {
    const QString title = LoadStr(program_.ModelStringId) + QStringLiteral(" ") + LoadStr(kTitleId);
    QCoreApplication::setApplicationName(title);
    setWindowTitle(title);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/7.svg")));
    setWindowIcon(QApplication::windowIcon());

    sbtnLink->OnClick = [this] { sbtnLinkClick(); };
    sbtnDigitMeter->OnClick = [this] { sbtnDigitMeterClick(); };
    sbtnAnalogMeter->OnClick = [this] { sbtnAnalogMeterClick(); };
    sbtnDataList->OnClick = [this] { sbtnDataListClick(); };
    sbtnGraphical->OnClick = [this] { sbtnGraphicalClick(); };
    sbtnComparator->OnClick = [this] { sbtnComparatorClick(); };
    sbtnWinTile->OnClick = [this] { sbtnWinTileClick(); };
    sbtnPort->OnClick = [this] { sbtnPortClick(); };
    sbtnAbout->OnClick = [this] { sbtnAboutClick(); };

    TimerGetSd->setInterval(program_.PollIntervalMs);
    connect(TimerGetSd, &QTimer::timeout, this, &TFormMain::TimerGetSdTimer);

    TaskbarHeight = MeasureTaskbarHeight();
    // Single border, not resizable, no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The height is the sum of both frame edges, caption, menu bar, bevel and button row. With a
    // frame of 3, caption 22, menu 20 and bevel 4 it is 6 + 22 + 20 + 4 + 33 = 85.
    const int height = 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                       GetSystemMetrics(SM_CYMENU) + BevelHeight() + kStripRowHeight;
    SetBounds(0, 0, ScreenWidth(), height);
    PlaceToolRow();
    ReadingSeen = 0;
    FailCount = 0;
}

void TFormMain::FormCreate() {
    BuildMenus();

    // As a toggle the button stays down after a click, and its Down() state is what the rest of
    // this code takes as "linked".
    sbtnLink->SetToggle(true);

    // Port n is kept at index n - 1. Ports above ProbedPorts are marked 0 without being probed.
    // The probing comes before this window opens its own port, which could otherwise affect the
    // result.
    for (int n = 1; n <= kProbedComPorts; ++n)
        ComPortAvailable[n - 1] = n <= program_.ProbedPorts && ProbeComPort(n) ? 1 : 0;

    StartDir = QDir::currentPath();

    const Settings settings = ReadSettingsFile(SettingsFilePath(StartDir));
    iPort = settings.port;
    fHiLimit = settings.hiLimit;
    fLowLimit = settings.lowLimit;

    // A port that does not open leaves PortHandle null and the program running; the user can pick
    // another through the port dialog.
    PortHandle = program_.OpenLinkPort(iPort);
    if (!PortHandle)
        MessageBox(this, LoadStr(kSelectValidPort), FormatStr(kWarningCaptionId, kSelectValidPort), BoxButtons::Ok,
                   BoxIcon::Warning);

    Panel1->hide();
    Panel2->hide();
    Panel3->hide();
    // Has to follow BuildMenus, since it sets the text and state of the menu entries made there.
    UpdateLinkControls();
}

void TFormMain::BuildMenus() {
    BuildStripMenus();

    // The entry clicks the tool button instead of calling the handler, so menu and button share
    // one path.
    miPort = AddMenuBarItem(MainMenu, kPort, QStringLiteral("miPort"), [this] { sbtnPort->Click(); });

    miHelp = AddMenu(MainMenu, kHelp, QStringLiteral("miHelp"));
    miContents = nullptr;
    miIndex = nullptr;
    if (program_.HelpHasContents) {
        miContents = AddMenuItem(miHelp, kContents, QStringLiteral("miContents"));
        miContents->setEnabled(false);
        miIndex = AddMenuItem(miHelp, kIndex, QStringLiteral("miIndex"));
        miIndex->setEnabled(false);
        AddSeparator(miHelp);
    }
    miAbout = AddMenuItem(miHelp, kAbout, QStringLiteral("miAbout"), [this] { sbtnAbout->Click(); });

    PlaceToolRow();
}

// Brings menu and buttons in line with the link and busy states. Port, Help and About are off
// while linked; in particular the port dialog gives up PortHandle, which the polling needs. The
// link control itself is off only while busy.
void TFormMain::UpdateLinkControls() {
    const bool linked = sbtnLink->Down();
    const bool busy = BusyFlag != 0;
    miLink->setText(LoadStr(linked ? kUnlink : kLink));
    miLink->setEnabled(!busy);
    sbtnLink->setToolTip(LoadStr(linked ? kHintUnlink : kHintLink));
    sbtnLink->setEnabled(!busy);
    miPort->setEnabled(!linked && !busy);
    miHelp->menuAction()->setEnabled(!linked && !busy);
    sbtnPort->setEnabled(!linked && !busy);
    sbtnAbout->setEnabled(!linked && !busy);
}

// Runs after the button's state has changed, so Down() tells what is wanted: true prepares a link,
// false ends one. The timer is started last, when the interval, purge and program hook are done.
void TFormMain::sbtnLinkClick() {
    if (sbtnLink->Down()) {
        FailCount = 0;
        if (program_.LinkedIntervalMs) TimerGetSd->setInterval(*program_.LinkedIntervalMs);
        // Drops bytes that arrived before the link, so that the first frame is not read from old
        // data.
        if (program_.PurgeOnLink && PortHandle) PortHandle->Purge(serial::Buffer::Receive);
        if (program_.OnLink) program_.OnLink(PortHandle.get());
    } else {
        SendMessage(GraphicalForm, UM_RECORD_STOP);
        ReadingSeen = 0;
        if (program_.ClearPanelsOnUnlink && DigitalMeterForm) DigitalMeterForm->ClearPanels();
    }
    UpdateLinkControls();
    if (sbtnLink->Down())
        TimerGetSd->start();
    else
        TimerGetSd->stop();
}

// Puts the button up and then runs the click handler's steps, so an unlink from the code also
// stops the recorder and the timer.
void TFormMain::Unlink() {
    sbtnLink->SetDown(false);
    sbtnLinkClick();
}

void TFormMain::sbtnDigitMeterClick() {
    // The digital meter is always shown; it is only brought back and forward.
    if (DigitalMeterForm) DigitalMeterForm->ShowAndBringToFront(false);
}

void TFormMain::sbtnAnalogMeterClick() {
    if (AnalogMeterForm) AnalogMeterForm->ShowAndBringToFront();
}

void TFormMain::sbtnComparatorClick() {
    if (ComparatorForm) ComparatorForm->ShowAndBringToFront();
}

void TFormMain::sbtnGraphicalClick() {
    if (GraphicalForm) GraphicalForm->ShowAndBringToFront();
}

void TFormMain::sbtnDataListClick() {
    // A program with a data grid lists its samples there.
    if (DataGridForm)
        DataGridForm->ShowAndBringToFront();
    else if (DataPageListForm)
        DataPageListForm->ShowAndBringToFront();
}

void TFormMain::sbtnPortClick() {
    // The port is released before the dialog opens. The list dialog shows the ports that can be
    // opened at that moment, and the one in use would be missing while held here.
    PortHandle.reset();
    if (program_.PortDialog == PortDialogKind::PortList && DlgRsPortForm) {
        DlgRsPortForm->SelectedPort = iPort;
        if (DlgRsPortForm->ShowModal() == mrOk) iPort = DlgRsPortForm->SelectedPort;
    } else if (program_.PortDialog == PortDialogKind::RadioButtons && ::DlgRsPortForm) {
        ::DlgRsPortForm->PortNumber = iPort;
        if (::DlgRsPortForm->ShowModal() == mrOk) iPort = ::DlgRsPortForm->PortNumber;
    }
    // The port is opened again after a Cancel too.
    ReopenPort(program_.OpenLinkPort, kSelectValidPort, DigitalMeterForm);
}

void TFormMain::sbtnAboutClick() {
    if (DlgAboutForm) DlgAboutForm->ShowModal();
}

void TFormMain::sbtnWinTileClick() {
    TiledWindows windows = Tiled(DigitalMeterForm, GraphicalForm, AnalogMeterForm, DataPageListForm, ComparatorForm);
    windows.dataGrid = DataGridForm;
    windows.recorderBelow = program_.Tiling == TileLayout::RecorderBelow;
    TileWindows(windows);
}

// ---- the poll loop ----

void TFormMain::RestartPolling() {
    // Does nothing after an unlink during the tick, so a link that has gone down is not polled
    // again.
    if (sbtnLink->Down()) TimerGetSd->start();
}

// Reads one frame and returns 1 if it is complete, else 0. The reader works on a copy of the last
// reading: fields that its meter lacks keep their values, and a failed read changes no member.
// Posted messages handled during the wait, such as the recorder's, therefore see the last whole
// reading and not a half-written one.
int32_t TFormMain::ReadFrame() {
    FrameReading frame;
    frame.ValueText = ValueText;
    frame.ExponentText = ExponentText;
    frame.RawCode = RawCode;
    frame.SubValueText = SubValueText;
    frame.SubExponentText = SubExponentText;
    frame.SubRawCode = SubRawCode;
    frame.SubFuncText = SubFuncText;
    frame.ModeFlags = ModeFlags;

    // The read may wait up to the port's time-out. It runs beside the event loop, which meanwhile
    // paints and runs the timers and posted messages but keeps the user's input for afterwards, so
    // that nothing else touches the port and no tick starts inside this one.
    int32_t result = 0;
    // An exception that left the thread function would end the process, so it is carried over to
    // this thread.
    std::exception_ptr failure;
    QEventLoop wait;
    // While this is set, FormCloseQuery puts off closing the window.
    reading_ = true;
    std::thread reader([&] {
        try {
            result = program_.ReadDisplayFrame(PortHandle.get(), frame);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so that quit runs in the window's thread. It also waits in the queue if the
        // reader finishes before exec has begun, where a direct quit would have no effect.
        QMetaObject::invokeMethod(&wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // After the join the thread's writes to result, failure and frame can be read without a lock,
    // and the locals it refers to may go.
    reader.join();
    reading_ = false;
    // A read that went wrong ends the link, and the application's box tells what happened.
    if (failure) {
        Unlink();
        std::rethrow_exception(failure);
    }

    if (result != 1) return 0;
    ValueText = frame.ValueText;
    ExponentText = frame.ExponentText;
    RawCode = frame.RawCode;
    SubValueText = frame.SubValueText;
    SubExponentText = frame.SubExponentText;
    SubRawCode = frame.SubRawCode;
    SubFuncText = frame.SubFuncText;
    ModeFlags = frame.ModeFlags;
    return 1;
}

void TFormMain::TimerGetSdTimer() {
    // The timer rests for the whole tick, including message boxes. A path that wants to go on must
    // call RestartPolling; the others leave the polling stopped.
    TimerGetSd->stop();
    const int32_t result = ReadFrame();
    // Code is the function code without the low-battery bit: 0x80000006 becomes 6, DC volts.
    // RawCode keeps the bit for the check further down.
    Code = fc::WithoutLowBattery(RawCode);
    SubCode = SubRawCode;
    if (closeAfterRead_) {
        // The window was asked to close while the port was busy: it closes now instead.
        closeAfterRead_ = false;
        // Closing is left to the event loop, so that it starts after this handler has returned.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }

    if (result != 1) {
        // With a MissThreshold of 3, two misses in a row pass silently and the third brings the
        // message. A good frame sets the count back to 0.
        if (++FailCount < program_.MissThreshold) {
            RestartPolling();
            return;
        }
        FailCount = 0;
        if (ShowAutoMessage(kNoData, kWillRetry, kCheckCable) == mrAbort)
            Unlink();
        else
            RestartPolling();
        return;
    }
    FailCount = 0;
    // Comes before the battery message and the display, so a refused reading reaches no window.
    // Refuse has already unlinked, so polling is not resumed.
    if (Refuse()) return;

    if ((RawCode & fc::kLowBattery) != 0 && ShowAutoMessage(kLowBattery, kWillContinue, kNoLine) == mrAbort) {
        Unlink();
        return;
    }

    // Must come first: it fills the texts, Code and Decimals that the recorder, analog meter and
    // comparator take from this window.
    ShowReading();
    ReadingSeen = 1;
    if (GraphicalForm) GraphicalForm->NotifyNewReading();
    FeedAnalogMeter();
    FeedComparator();
    RestartPolling();
}

bool TFormMain::Refuse() {
    // Null for a program that refuses no reading. The comparison uses Code, so a low battery does
    // not hide a refused code.
    const RefusedReadings* refused = program_.Refused;
    if (!refused || !fc::IsAnyOf(Code, refused->Codes)) return false;
    // The link is down before the box says why; nothing of the reading is shown.
    Unlink();
    MessageBox(this, QString::fromUtf8(refused->Text), FormatStr(kWarningCaptionId, refused->MessageId),
               BoxButtons::Ok, BoxIcon::Error);
    return true;
}

// Formats the frame into the members and then fills the digital meter's panels. The members are
// filled even without a digital meter, because the other windows read them too.
void TFormMain::ShowReading() {
    auto* meter = DigitalMeterForm;

    MainValue previous;
    previous.Reading = Reading;
    previous.Decimals = Decimals;
    // The previous reading and decimals go in as well, for the formatter to fall back on; its
    // results replace them below.
    const MainValue value = FormatMainValue(*program_.Formats, ValueText, ExponentText, Code, previous);
    ValueText = value.ValueText;
    // A program may show a reading of one code as another's for the rest of the tick; the unit
    // text still follows the code as read.
    Code = value.Code;
    Reading = value.Reading;
    Decimals = value.Decimals;
    Code = value.Code;
    SetFixedText(DisplayText, value.DisplayText);
    // The panel shows the bounded display text, or the table's own text for a code it has no row for.
    const bool ownPanelText = value.PanelText != value.DisplayText;
    if (meter) SetPanelText(meter->DataPanel, ownPanelText ? Latin(value.PanelText) : FieldText(DisplayText));

    if (program_.ShowSubDisplay) program_.ShowSubDisplay(*this);

    // The prefix is found in two steps, from the range to an SI exponent and from that to its
    // text; in the serial tables -3 gives "m".
    PrefixExponent = ExponentOfRange(*program_.UnitTexts, Code, ExponentText);
    PrefixText(*program_.UnitTexts, Code, PrefixExponent, PrefixTextBuf);
    UnitText(*program_.UnitTexts, RawCode, UnitTextBuf);
    if (!meter) return;

    // For a plain degree the sign stands at the right edge of this panel and the unit at the left
    // edge of the next, so the two read as one text. Alignment and font are set for each reading,
    // which undoes the setting of an earlier function.
    meter->UnitPanel->setAlignment(fc::IsPlainDegree(Code) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    SetPanelFont(meter->UnitPanel, QLatin1String(fc::IsPlainDegree(Code) ? kSymbolFont : kPanelFont));
    if (program_.UnitPanelPointSize)
        SetPointSize(meter->UnitPanel, program_.UnitPanelPointSize(meter->UnitPanel->width(), Code));
    SetPanelText(meter->UnitPanel, FieldText(PrefixTextBuf));

    meter->FuncPanel->setAlignment(fc::IsPlainDegree(Code) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // The tables give "W" for ohms, and the Symbol font draws that letter as the ohm sign. A watt
    // keeps the panel font.
    SetPanelFont(meter->FuncPanel, QLatin1String(fc::IsOhm(Code) ? kSymbolFont : kPanelFont));
    if (program_.FuncPanelPointSize)
        SetPointSize(meter->FuncPanel, program_.FuncPanelPointSize(meter->FuncPanel->width(), Code));
    SetPanelText(meter->pnlAcDc, Latin(AcDcText(program_.AcDcTexts, Code)));
    SetPanelText(meter->FuncPanel, FieldText(UnitTextBuf));
    meter->LastFunctionCode = Code;

    if (program_.ShowMode) program_.ShowMode(*this);
}

void TFormMain::FeedAnalogMeter() {
    auto* meter = AnalogMeterForm;
    if (!meter) return;
    SetFixedText(meter->ReadingTexts[0], FixedText(DisplayText));
    SetFixedText(meter->ReadingTexts[1], FixedText(PrefixTextBuf));
    SetFixedText(meter->ReadingTexts[2], FixedText(UnitTextBuf));
    meter->ReadingCode = Code;
    // The meter's present values go in and the results are copied back, so a field that
    // FillAnalogFields leaves alone keeps its value.
    AnalogFields fields{meter->Negative, meter->Count, meter->MultiplierExponent, meter->FullScale};
    FillAnalogFields(*program_.AnalogScales, FixedText(DisplayText), ValueText, Code, Decimals, fields);
    meter->Negative = fields.Negative;
    meter->Count = fields.Count;
    meter->MultiplierExponent = fields.MultiplierExponent;
    meter->FullScale = fields.FullScale;
    // The fields are up to date even while the window is hidden or minimized; only the message is
    // held back then.
    if (ShownAndNotMinimized(meter)) PostMessage(meter, UM_NEW_READING);
}

void TFormMain::FeedComparator() {
    auto* comparator = ComparatorForm;
    if (!comparator) return;
    SetFixedText(comparator->ReadingTexts[0], FixedText(PrefixTextBuf));
    SetFixedText(comparator->ReadingTexts[1], FixedText(UnitTextBuf));
    comparator->ReadingCode = Code;
    const auto value = ComparatorValue(FixedText(DisplayText), ValueText, comparator->HiLimit, comparator->LowLimit);
    // Without a comparable value the texts and code are already the new ones, but ReadingValue
    // stays and no message is sent.
    if (!value) return;
    comparator->ReadingValue = *value;
    if (ShownAndNotMinimized(comparator)) PostMessage(comparator, UM_NEW_READING);
}

// A ShowSubDisplay hook for meters whose sub display shows a frequency. Any code but hertz empties
// the sub texts, so an old frequency does not stay on the panel. It has to cope without a digital
// meter, since ShowReading calls it before its own check.
void ShowFrequencySubDisplay(TFormMain& form) {
    auto* meter = DigitalMeterForm;
    if (form.SubCode == codes::kHertz) {
        const SubValue sub =
            FormatSubValue(form.SubValueText, form.SubExponentText, {form.SubReading, form.SubDecimals, {}});
        form.SubReading = sub.Reading;
        form.SubDecimals = sub.Decimals;
        SetFixedText(form.SubDisplayText, sub.DisplayText);
        UnitText(*form.Program().UnitTexts, form.SubCode, form.SubUnitTextBuf);
    } else {
        form.SubValueText.clear();
        SetFixedText(form.SubDisplayText, {});
        SetFixedText(form.SubUnitTextBuf, {});
    }
    if (!meter) return;
    // The sub panels are null in a layout that does not hold them.
    if (meter->SubDataPanel) SetPanelText(meter->SubDataPanel, FieldText(form.SubDisplayText));
    if (meter->SubFuncPanel) SetPanelText(meter->SubFuncPanel, FieldText(form.SubUnitTextBuf));
}

void ShowModeFlags(TFormMain& form) {
    if (DigitalMeterForm && DigitalMeterForm->ModePanel)
        SetPanelText(DigitalMeterForm->ModePanel, Latin(ModeText(form.ModeFlags)));
}

// Half the panel's width in whole points, and half of that again for "VAR", the longest unit text:
// a width of 61 gives 30, or 15 for "VAR".
int HalfWidthPointSize(int width, FunctionCode code) {
    const int size = width / 2;
    return code == codes::kVoltAmpereReactive ? size / 2 : size;
}

// ---- closing ----

bool TFormMain::FormCloseQuery() {
    // A close asked for while the port is read waits until the read is over.
    if (reading_) {
        closeAfterRead_ = true;
        return false;
    }
    // Without a recorder there are no samples to ask about.
    if (!GraphicalForm) return true;
    // The callback saves through the recorder's own button and reports success only if Unsaved has
    // gone down, so a save that was not carried out does not count.
    return MayClose(GraphicalForm->BufferEmpty, GraphicalForm->Unsaved, [] {
        GraphicalForm->sbtnSaveFileClick();
        return !GraphicalForm->Unsaved;
    });
}

void TFormMain::FormClose() {
    // The comparator's limits are the current ones; without that window the limits read at the
    // start are passed on.
    EndProgram(ComparatorForm ? ComparatorForm->HiLimit : fHiLimit, ComparatorForm ? ComparatorForm->LowLimit : fLowLimit);
}

} // namespace series::streaming
