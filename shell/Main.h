#pragma once
// The main window: a strip across the top of the screen with the menu bar and the tool row.
#include "shell/MainStrip.h"

#include <memory>

class QAction;
class QMenu;
class TWaitOffLineThread;
class WorkerThread;

class TFormMain : public TMainStrip {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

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
