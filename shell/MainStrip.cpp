/*
 * Builds the main strip's controls, lays out the strip and the windows under it, and winds the
 * program down at exit. The constructor makes the buttons and panels at the top edge;
 * BuildStripMenus adds the menus and PlaceToolRow moves the row under the menu bar later. The Link
 * and Window menu items and the link messages go through the tool buttons or their handlers, so a
 * command takes one path whatever starts it. TileWindows settles the strip first, because the
 * other windows' places follow from its final height. EndProgram and ReopenPort work on the global
 * iPort and PortHandle.
 */
#include "shell/MainStrip.h"

#include "platform/ui/Menus.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "shell/Globalvar.h"
#include "shell/Rscomm.h"
#include "shell/SettingsFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kGlyphSize = 16;

// Tool-row lefts as the form places them: the link toggle, the window buttons, tile, port, about.
constexpr int kLinkLeft = 5;
// The five window buttons stand one kButtonWidth apart, so they touch (36 + 23 = 59). Between
// groups there are 8 free pixels: the comparator button ends at 128 + 23 = 151 and tile starts at
// 159. A change of kButtonWidth needs new lefts here.
constexpr int kDigitMeterLeft = 36, kAnalogMeterLeft = 59, kDataListLeft = 82, kGraphicalLeft = 105,
              kComparatorLeft = 128, kWinTileLeft = 159, kPortLeft = 190, kAboutLeft = 221;
// Three panels with these sizes start at 260, 384 and 508, and the last ends at 628.
constexpr int kPanelLeft = 260, kPanelWidth = 120, kPanelGap = 4;
constexpr int kTileToolRowHeight = 33;

enum StringId {
    kFile = 501,
    kExit = 509,
    kLink = 600,
    kWindow = 631,
    kTile = 632,
    kDigitalMeter = 633,
    kAnalogMeter = 634,
    kComparator = 635,
    kGraphicalRecorder = 636,
    kDataList = 637,
    kDigitalMeterCaption = 100,
    kSaveBeforeExit = 7005,
    kBufferHasData = 8003,
    kFileSaveError = 9005,
};

enum HintId {
    kHintLink = 1000,
    kHintTile = 1010,
    kHintDigitMeter = 1011,
    kHintAnalogMeter = 1012,
    kHintComparator = 1013,
    kHintGraphical = 1014,
    kHintDataList = 1015,
    kHintPort = 1020,
    kHintAbout = 1031,
};

// Lets MainWindowHeight reach the strip without a pointer to it. The strip does not own itself
// through this; it only registers and unregisters.
TMainStrip* TheMainStrip = nullptr;

// The top of 0 is provisional, since PlaceToolRow keeps each control's left and sets the real top.
// The form is the parent and deletes the button.
TSpeedButton* MakeButton(QWidget* form, const char* name, int left, int hintId, const char* glyph) {
    auto* button = new TSpeedButton(QString::fromLatin1(name), form);
    button->setGeometry(left, 0, kButtonWidth, kButtonHeight);
    button->setToolTip(LoadStr(hintId));
    button->setIcon(QIcon(QStringLiteral(":/glyphs/%1.svg").arg(QString::fromLatin1(glyph))));
    button->setIconSize(QSize(kGlyphSize, kGlyphSize));
    return button;
}

QLabel* MakePanel(QWidget* form, const char* name, int left) {
    auto* panel = new QLabel(form);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(left, 0, kPanelWidth, kButtonHeight);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

} // namespace

TMainStrip::TMainStrip(QWidget* parent) : TForm(QStringLiteral("FormMain"), parent) {
    SetSingleBorder(); // the strip is not resizable
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    MainMenu->setNativeMenuBar(false);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // With a height of 0 the bevel takes no room. BevelHeight reads the height back from the
    // widget, so a bevel given another height moves the tool row and enlarges the tiled strip
    // without further changes.
    Bevel1->setFixedHeight(0);

    sbtnLink = MakeButton(this, "sbtnLink", kLinkLeft, kHintLink, "link");
    sbtnDigitMeter = MakeButton(this, "sbtnDigitMeter", kDigitMeterLeft, kHintDigitMeter, "digital");
    sbtnAnalogMeter = MakeButton(this, "sbtnAnalogMeter", kAnalogMeterLeft, kHintAnalogMeter, "analog");
    sbtnDataList = MakeButton(this, "sbtnDataList", kDataListLeft, kHintDataList, "datalist");
    sbtnGraphical = MakeButton(this, "sbtnGraphical", kGraphicalLeft, kHintGraphical, "recorder");
    sbtnComparator = MakeButton(this, "sbtnComparator", kComparatorLeft, kHintComparator, "comparator");
    sbtnWinTile = MakeButton(this, "sbtnWinTile", kWinTileLeft, kHintTile, "tile");
    sbtnPort = MakeButton(this, "sbtnPort", kPortLeft, kHintPort, "port");
    sbtnAbout = MakeButton(this, "sbtnAbout", kAboutLeft, kHintAbout, "about");
    Panel1 = MakePanel(this, "Panel1", kPanelLeft);
    Panel2 = MakePanel(this, "Panel2", kPanelLeft + kPanelWidth + kPanelGap);
    Panel3 = MakePanel(this, "Panel3", kPanelLeft + 2 * (kPanelWidth + kPanelGap));

    TimerGetSd = new QTimer(this);
    TimerGetSd->setObjectName(QStringLiteral("TimerGetSd"));
    // Registered last, when the controls exist.
    TheMainStrip = this;
}

TMainStrip::~TMainStrip() {
    // The test keeps a strip that is destroyed late from clearing the pointer of another one that
    // has registered since.
    if (TheMainStrip == this) TheMainStrip = nullptr;
}

int MainWindowHeight() {
    return TheMainStrip ? TheMainStrip->OuterHeight() : 0;
}

int TMainStrip::BevelHeight() const {
    return Bevel1->height();
}

// The quarter button height is integer division, 22 / 4 = 5. With a menu bar of 20 and a bevel of
// 0 the row's top is 25 and the needed client height is 25 + 22 + 5 = 52.
void TMainStrip::PlaceToolRow() {
    const int menuHeight = MainMenu->sizeHint().height();
    MainMenu->setGeometry(0, 0, width(), menuHeight);
    Bevel1->setGeometry(0, menuHeight, width(), BevelHeight());
    const int top = menuHeight + BevelHeight() + sbtnLink->height() / 4;
    for (QWidget* control : std::initializer_list<QWidget*>{
             sbtnLink, sbtnDigitMeter, sbtnAnalogMeter, sbtnDataList, sbtnGraphical, sbtnComparator,
             sbtnWinTile, sbtnPort, sbtnAbout, Panel1, Panel2, Panel3})
        control->move(control->x(), top);
    const int needed = top + kButtonHeight + sbtnLink->height() / 4;
    // height() is the client area and SetBounds takes outer sizes, so only the shortfall is added
    // to the outer height: a client height of 40 against a need of 52 adds 12. A strip that is
    // already high enough is left as it is, never shrunk.
    if (height() < needed) SetBounds(Left(), Top(), OuterWidth(), OuterHeight() + needed - height());
}

// Places the windows from the top down, each below the measured height of the one before. On a
// 1920 by 1080 screen with a strip of 100 and a taskbar of 40, the digital meter is asked to take
// 480 by 245 at the left.
void TMainStrip::TileWindows(const TiledWindows& windows) {
    TaskbarHeight = MeasureTaskbarHeight();
    const int sw = ScreenWidth();
    const int sh = ScreenHeight();
    SetBounds(0, 0, sw,
              2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                  GetSystemMetrics(SM_CYMENU) + BevelHeight() + kTileToolRowHeight);
    PlaceToolRow();
    // The strip may have grown to hold the tool row; the windows go under it as it is.
    const int mh = OuterHeight();
    // Only the recorder-below arrangement restores minimized windows. This comes before SetBounds
    // so that the bounds apply to the normal window.
    const auto place = [&](TForm* window, int left, int top, int width, int height) {
        if (windows.recorderBelow && window->isMinimized()) window->showNormal();
        window->SetBounds(left, top, width, height);
    };
    const auto shown = [](TForm* window) { return window && window->isVisible(); };

    // This quarter is the fallback when there is no digital meter. Otherwise the height is read
    // back after placing, because the window may not have taken the size asked for, and the
    // windows below must follow the real edge.
    int digitalHeight = (sh - mh) / 4;
    if (windows.digitalMeter) {
        place(windows.digitalMeter, 0, mh, sw / 4, digitalHeight);
        digitalHeight = windows.digitalMeter->OuterHeight();
    }
    if (shown(windows.recorder)) {
        if (windows.recorderBelow) {
            const int top = mh + digitalHeight;
            place(windows.recorder, 0, top, sw, sh - top - TaskbarHeight);
        } else {
            // The width is sw - sw / 4 and not three quarters, so that rounding leaves no gap: a
            // width of 1366 splits into 341 and 1025.
            place(windows.recorder, sw / 4, mh, sw - sw / 4, sh - mh - TaskbarHeight);
        }
    }
    // The list and the grid get the same bounds, so one covers the other when both are shown. They
    // match the digital meter's height, which keeps the recorder's top edge clear of them.
    if (windows.recorderBelow)
        for (TForm* list : {windows.dataList, windows.dataGrid})
            if (shown(list)) place(list, sw / 4, mh, sw - sw / 4, digitalHeight);
    // The data list under the analog meter leaves room for it also when the meter is hidden.
    int analogHeight = 0;
    if (windows.analogMeter) {
        if (windows.analogMeter->isVisible())
            place(windows.analogMeter, 0, mh + digitalHeight, sw / 4,
                  windows.analogFrameHeight + 4 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION));
        analogHeight = windows.analogMeter->OuterHeight();
    }
    // The list takes what remains down to the taskbar. With a strip of 100, a digital meter of 245
    // and an analog meter of 300 its top is 645, and 1080 - 645 - 40 leaves 395.
    if (!windows.recorderBelow && shown(windows.dataList)) {
        const int top = mh + digitalHeight + analogHeight;
        place(windows.dataList, 0, top, sw / 4, sh - top - TaskbarHeight);
    }
    if (shown(windows.comparator)) {
        // One frame-and-caption allowance serves both as the offset from the corner and as the
        // extra size around the bitmap. The top uses the nominal quarter height, not the digital
        // meter's measured one. The comparator overlaps the windows placed before it, hence the
        // raise.
        const int v = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
        place(windows.comparator, v, (sh - mh) / 4 + mh + v, windows.comparatorFrame.width() + v,
              windows.comparatorFrame.height() + windows.comparatorButtonsHeight + v + 2);
        windows.comparator->raise();
    }
    activateWindow();
}

// The button is set before its handler runs, as in LinkMenuClick, so the handler finds the state
// that the message asks for. Messages not listed here must reach TForm.
void TMainStrip::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case UM_MAIN_UNLINK:
        sbtnLink->SetDown(false);
        sbtnLinkClick();
        break;
    case UM_MAIN_LINK:
        sbtnLink->SetDown(true);
        sbtnLinkClick();
        break;
    case UM_RESET_STATE:
        UpdateLinkControls();
        break;
    default:
        TForm::Dispatch(message);
    }
}

// The order of the calls is the order on the menu bar. The actions are kept in members so that
// other code can reach them after they are built.
void TMainStrip::BuildStripMenus() {
    miFile = AddMenu(MainMenu, kFile, QStringLiteral("miFile"));
    miExit = AddMenuItem(miFile, kExit, QStringLiteral("miExit"), [this] { close(); });

    miLink = AddMenuBarItem(MainMenu, kLink, QStringLiteral("miLink"), [this] { LinkMenuClick(); });

    miWindow = AddMenu(MainMenu, kWindow, QStringLiteral("miWindow"));
    miTile = AddMenuItem(miWindow, kTile, QStringLiteral("miTile"), [this] { sbtnWinTile->Click(); });
    AddSeparator(miWindow);
    miDigitalMeter = AddMenuItem(miWindow, kDigitalMeter, QStringLiteral("miDigitalMeter"),
                                 [this] { sbtnDigitMeter->Click(); });
    miAnalogMeter = AddMenuItem(miWindow, kAnalogMeter, QStringLiteral("miAnalogMeter"),
                                [this] { sbtnAnalogMeter->Click(); });
    miComparator = AddMenuItem(miWindow, kComparator, QStringLiteral("miComparator"),
                               [this] { sbtnComparator->Click(); });
    miGraphicalRecorder = AddMenuItem(miWindow, kGraphicalRecorder, QStringLiteral("miGraphicalRecorder"),
                                      [this] { sbtnGraphical->Click(); });
    miDataList =
        AddMenuItem(miWindow, kDataList, QStringLiteral("miDataList"), [this] { sbtnDataList->Click(); });
}

void TMainStrip::LinkMenuClick() {
    sbtnLink->SetDown(!sbtnLink->Down());
    sbtnLinkClick();
}

// An empty buffer or data already saved closes without a question. Any answer but Yes or No keeps
// the program open, and so does a save that returns false, so a failed or abandoned save does not
// lose the data.
bool TMainStrip::MayClose(bool bufferEmpty, bool unsaved, const std::function<bool()>& save) {
    if (bufferEmpty || !unsaved) return true;
    const QString text = LoadStr(kBufferHasData) + QStringLiteral("\n") + LoadStr(kSaveBeforeExit);
    const int answer = MessageBox(this, text, FormatStr(kWarningCaptionId, kBufferHasData),
                                  BoxButtons::YesNoCancel, BoxIcon::Question, IDCANCEL);
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    return save();
}

void TMainStrip::EndProgram(double hiLimit, double lowLimit) {
    Settings settings;
    settings.port = iPort;
    settings.hiLimit = hiLimit;
    settings.lowLimit = lowLimit;
    // A failed write is reported but does not stop the exit; the timer and the port are still shut
    // down.
    if (!WriteSettingsFile(SettingsFilePath(StartDir), settings))
        ShowMessageById(this, kErrorCaptionId, kFileSaveError);
    TimerGetSd->stop();
    CloseLinkPort(PortHandle);
    // Closing the main window ends the program.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// open runs before the assignment releases the old handle, so a port still held in PortHandle
// stays open during the attempt. After a failure PortHandle is null, yet the digital meter is
// still titled with iPort and shown.
void TMainStrip::ReopenPort(const std::function<TPortHandle(int port)>& open, int selectPortId,
                            TForm* digitalMeter) {
    PortHandle = open(iPort);
    if (!PortHandle)
        MessageBox(this, LoadStr(selectPortId), FormatStr(kWarningCaptionId, selectPortId), BoxButtons::Ok,
                   BoxIcon::Error);
    if (digitalMeter) {
        digitalMeter->setWindowTitle(LoadStr(kDigitalMeterCaption) + QStringLiteral(" : COM ") +
                                     QString::number(iPort));
        digitalMeter->ShowAndBringToFront(false);
    }
}
