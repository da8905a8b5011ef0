#pragma once
// The main window: a strip across the top of the screen with the menu bar and the tool row.
#include "link/Thread_QV6434w.h"
#include "shell/LinkToggle.h"
#include "shell/MainStrip.h"

#include <memory>

class QAction;
class QMenu;
class TWaitOffLineThread;
class WorkerThread;

// What a series' main window differs in.
struct TMainWindowRules {
    // The acquisition thread that the link starts.
    TNewAcquisitionThread NewAcquisitionThread = ::NewAcquisitionThread<T6434wThread>;
    // Whether the unlink sets the rest values of the analog meter and the comparator itself, hidden
    // or minimized windows included, or leaves them to the rest message of the windows shown.
    bool UnlinkRestsHiddenDisplays = true;
};

class TFormMain : public TMainStrip {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr, const TMainWindowRules& rules = {});
    ~TFormMain() override;

    const TMainWindowRules Rules;

    void FormCreate();
    // Stops the threads and leaves the link objects idle; the entry calls it after the message loop.
    void FormDestroy();

    void sbtnLinkClick() override;
    void sbtnDigitMeterClick();
    void sbtnAnalogMeterClick();
    void sbtnComparatorClick();
    void sbtnGraphicalClick();
    void sbtnDataListClick();
    void sbtnWinTileClick();
    void sbtnPortClick();
    void sbtnAboutClick();
    void UpdateLinkControls() override;

    // TimerGetSd is never started in this program.

    QMenu* miPort;
    QAction* miUsbPort;
    QAction* miComPort;
    QMenu* miHelp;
    QAction* miAbout;

    // The running acquisition thread while linked.
    std::unique_ptr<WorkerThread> AcquisitionThread;
    std::unique_ptr<TWaitOffLineThread> WaitThread;

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void BuildMenus();
};

extern TFormMain* FormMain;
