/*
 * Runs the main window, a strip of tool buttons and menus that links the program to the meter and
 * brings the other windows to the front. The constructor sets locale, title, handlers and size;
 * FormCreate must follow, since it builds the menus that UpdateLinkControls writes to, probes the
 * ports, reads the settings and starts the watch thread. The link button's position is the request
 * that sbtnLinkClick carries out: down starts an acquisition thread, up stops it and puts the
 * displays at rest. FormDestroy stops both threads before the window goes.
 */
#include "shell/Main.h"

#include "displays/AnalogMeter.h"
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "link/Globalthreadvaribales.h"
#include "platform/serial/ComPorts.h"
#include "platform/sync/WorkerThread.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/DataStringGrid.h"
#include "recorder/GraphicalRecord.h"
#include "shell/Build.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Globalvar.h"
#include "shell/LinkToggle.h"
#include "shell/Rscomm.h"
#include "shell/SettingsFile.h"
#include "shell/WaitOffLine.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <clocale>

TFormMain* FormMain = nullptr;

namespace {

constexpr int kTitleId = 1;

// The values are keys into the string table, used by LoadStr, ShowMessageById and the menu
// helpers, so a number here can change only together with the table.
enum StringId {
    kLink = 600,
    kUnlink = 601,
    kPort = 701,
    kComPort = 703,
    kUsbPort = 704,
    kHelp = 996,
    kAbout = 999,
    kHintLink = 1000,
    kHintUnlink = 1001,
    kNoThread = 9006,
    kCableNotFound = 9015,
    kDigitalMeterCaption = 100,
};

} // namespace

TFormMain::TFormMain(QWidget* parent, const TMainWindowRules& rules) : TMainStrip(parent), Rules(rules) {
    // Every number text of the program uses the point, whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    // The line above governs C functions such as printf and strtod, this one QLocale objects made
    // without a locale; both are needed. On Unix, creating the QApplication takes over the user's
    // locale, so this has to come after it.
    QLocale::setDefault(QLocale::c());

    // ModelStringId is read here once, so a build's entry must have set it before it creates this
    // window.
    const QString title = LoadStr(ModelStringId) + QStringLiteral(" ") + LoadStr(kTitleId);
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

    TaskbarHeight = MeasureTaskbarHeight();

    // Single border, not resizable, no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Frame, caption, menu and bevel, plus one and a half button heights for the tool row: a
    // button 40 pixels high adds 60.
    const int height = 2 * GetSystemMetrics(SM_CYBORDER) + 2 * GetSystemMetrics(SM_CYDLGFRAME) +
                       GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + BevelHeight() +
                       (3 * sbtnLink->height()) / 2;
    SetBounds(0, 0, ScreenWidth(), height);
    PlaceToolRow();
}

// FormDestroy may have run already; it empties both thread pointers, so a second call does
// nothing.
TFormMain::~TFormMain() {
    FormDestroy();
}

void TFormMain::FormCreate() {
    BuildMenus();

    // The link button stays down or up after a click, which is what lets sbtnLinkClick read the
    // request from Down().
    sbtnLink->SetToggle(true);
    sbtnPort->setEnabled(false);

    // Entry n - 1 belongs to COMn. The port dialog greys its buttons by this table, so it shows
    // the ports as they were at start-up.
    for (int n = 1; n <= kProbedComPorts; ++n) ComPortAvailable[n - 1] = ProbeComPort(n) ? 1 : 0;

    // Taken before the settings are read, because their path is built from it.
    StartDir = QDir::currentPath();

    const Settings settings = ReadSettingsFile(SettingsFilePath(StartDir));
    iPort = settings.port;
    fHiLimit = settings.hiLimit;
    fLowLimit = settings.lowLimit;

    Panel1->hide();
    Panel2->hide();
    Panel3->hide();

    // The events are reset before the watch thread starts; the other way round, the reset could
    // wipe out an event the watch should see.
    ResetLinkEvents();

    WaitThread = std::make_unique<TWaitOffLineThread>();
    WaitThread->Start();
}

void TFormMain::BuildMenus() {
    BuildStripMenus();

    miPort = AddMenu(MainMenu, kPort, QStringLiteral("miPort"));
    miUsbPort = AddMenuItem(miPort, kUsbPort, QStringLiteral("miUsbPort"));
    miUsbPort->setCheckable(true);
    miUsbPort->setChecked(true);
    miComPort = AddMenuItem(miPort, kComPort, QStringLiteral("miComPort"), [this] { sbtnPortClick(); });
    // The COM entry starts disabled, like the port button in FormCreate, while USB is the checked
    // choice.
    miComPort->setEnabled(false);

    miHelp = AddMenu(MainMenu, kHelp, QStringLiteral("miHelp"));
    miAbout = AddMenuItem(miHelp, kAbout, QStringLiteral("miAbout"), [this] { sbtnAboutClick(); });

    // The constructor placed the row before these menus existed, so it is placed again.
    PlaceToolRow();
}

// Runs after the button has changed, so Down() is the new state. A link that fails must therefore
// raise the button again; the menu text and hints need no update then, as they still describe the
// unlinked state.
void TFormMain::sbtnLinkClick() {
    if (sbtnLink->Down()) {
        // Link: the probe only proves that the cable is there; the acquisition thread opens its own.
        if (!CableIsPresent()) {
            sbtnLink->SetDown(false);
            ShowMessageById(this, kErrorCaptionId, kCableNotFound);
            return;
        }
        AcquisitionThread = StartAcquisitionThread(Rules.NewAcquisitionThread);
        if (!AcquisitionThread) {
            sbtnLink->SetDown(false);
            ShowMessageById(this, kErrorCaptionId, kNoThread);
            return;
        }
        SetLinked(true);
        if (DigitalMeterForm)
            DigitalMeterForm->setWindowTitle(LoadStr(kDigitalMeterCaption) + QStringLiteral(" : USB Device"));
        UpdateLinkControls();
        return;
    }
    // Unlink; also runs when already unlinked, and then only resets the displays again.
    if (AcquisitionThread) {
        AcquisitionThread->Stop();
        // Joined, so the thread has set its end event as its last action: consume it.
        AcquisitionEndedEvent.Wait(std::chrono::milliseconds(0));
        AcquisitionThread.reset();
    }
    SetLinked(false);
    if (DigitalMeterForm) {
        DigitalMeterForm->setWindowTitle(LoadStr(kDigitalMeterCaption) + QStringLiteral(" : No Device"));
        DigitalMeterForm->ClearDisplay();
    }
    // Only a window shown returns to rest through its message, which sets the same values.
    if (AnalogMeterForm) {
        // With this rule a hidden or minimized display is put at rest too. Without it such a
        // window keeps its last values, since the message below goes only to a window in view.
        if (Rules.UnlinkRestsHiddenDisplays) {
            AnalogMeterForm->FullScale = 2000;
            AnalogMeterForm->MultiplierExponent = 2;
            AnalogMeterForm->Count = 0;
        }
        if (AnalogMeterForm->isVisible() && !AnalogMeterForm->IsMinimized())
            PostMessage(AnalogMeterForm, UM_NEW_READING);
    }
    if (ComparatorForm) {
        // Rests halfway between the limits: 4 and 10 give 7.
        if (Rules.UnlinkRestsHiddenDisplays)
            ComparatorForm->Value =
                static_cast<float>((ComparatorForm->HiLimit + ComparatorForm->LowLimit) * 0.5);
        if (ComparatorForm->isVisible() && !ComparatorForm->IsMinimized())
            PostMessage(ComparatorForm, UM_NEW_READING);
    }
    CloseCableHandle();
    SendMessage(GraphicalForm, UM_RECORD_STOP);
    UpdateLinkControls();
}

// Derives the state of the link, port, help and about controls from the link button and the busy
// state, so it must be called after either changes. Linked and idle, only the link controls stay
// enabled; while busy, those are locked as well, though their text still follows the button.
void TFormMain::UpdateLinkControls() {
    const bool linked = sbtnLink->Down();
    const bool busy = LinkCommandsBusy();
    miLink->setText(LoadStr(linked ? kUnlink : kLink));
    miLink->setEnabled(!busy);
    sbtnLink->setToolTip(LoadStr(linked ? kHintUnlink : kHintLink));
    sbtnLink->setEnabled(!busy);
    miPort->menuAction()->setEnabled(!linked && !busy);
    miHelp->menuAction()->setEnabled(!linked && !busy);
    sbtnAbout->setEnabled(!linked && !busy);
}

void TFormMain::sbtnDigitMeterClick() {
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
    if (DataStringGridForm) DataStringGridForm->ShowAndBringToFront();
}

void TFormMain::sbtnPortClick() {
    constexpr int kSelectValidPort = 8015;
    // The port is closed before the dialog opens and reopened afterwards even on Cancel, then with
    // the old number, because iPort changes only on OK.
    PortHandle.reset();
    if (DlgRsPortForm) {
        DlgRsPortForm->PortNumber = iPort;
        if (DlgRsPortForm->ShowModal() == mrOk) iPort = DlgRsPortForm->PortNumber;
    }
    ReopenPort([](int port) { return OpenLinkPort(port); }, kSelectValidPort, DigitalMeterForm);
}

void TFormMain::sbtnAboutClick() {
    if (DlgAboutForm) DlgAboutForm->ShowModal();
}

void TFormMain::sbtnWinTileClick() {
    TileWindows(Tiled(DigitalMeterForm, GraphicalForm, AnalogMeterForm, DataStringGridForm, ComparatorForm));
}

// With no graph window there is nothing to lose. Otherwise MayClose gets a save step that judges
// success by the Unsaved flag: a save that leaves the flag set, for instance one the user gave up,
// reports false.
bool TFormMain::FormCloseQuery() {
    if (!GraphicalForm) return true;
    return MayClose(GraphicalForm->Empty, GraphicalForm->Unsaved, [] {
        GraphicalForm->sbtnSaveFileClick();
        return !GraphicalForm->Unsaved;
    });
}

// The comparator's limits may have changed since start-up, so they go first; the values read at
// start-up stand in when that window does not exist.
void TFormMain::FormClose() {
    EndProgram(ComparatorForm ? ComparatorForm->HiLimit : fHiLimit,
               ComparatorForm ? ComparatorForm->LowLimit : fLowLimit);
}

// Each thread is stopped before its object is freed, acquisition first and then the watch. The
// null tests cover a program that was not linked and a window whose FormCreate did not run.
void TFormMain::FormDestroy() {
    if (AcquisitionThread) {
        AcquisitionThread->Stop();
        AcquisitionThread.reset();
    }
    // The watch is woken and joined before the objects it waits on go away.
    if (WaitThread) {
        WaitThread->Stop();
        WaitThread.reset();
    }
}
