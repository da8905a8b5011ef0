#pragma once
// What every main window of the family has: a strip across the top of the screen with the menu
// bar, a bevel, and the tool row of speed buttons (link toggle, the window buttons, tile, port,
// about) with three status panels after them, and the poll timer; the File, Link and Window
// menus, the messages that link, unlink and reset it, the tiled layout, and the end of the
// program. The program's main window adds its Port and Help menus, sizes the strip and wires the
// buttons to its handlers.
#include "platform/ui/Form.h"
#include "shell/Rscomm.h"

#include <QSize>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class TSpeedButton;

class TMainStrip : public TForm {
    Q_OBJECT
public:
    ~TMainStrip() override;

    // UM_MAIN_UNLINK and UM_MAIN_LINK put the link button up or down and run its handler;
    // UM_RESET_STATE applies the enable rules.
    void Dispatch(TMessage& message) override;
    virtual void sbtnLinkClick() = 0;
    virtual void UpdateLinkControls() = 0;

    TSpeedButton* sbtnLink;
    TSpeedButton* sbtnDigitMeter;
    TSpeedButton* sbtnAnalogMeter;
    TSpeedButton* sbtnDataList;
    TSpeedButton* sbtnGraphical;
    TSpeedButton* sbtnComparator;
    TSpeedButton* sbtnWinTile;
    TSpeedButton* sbtnPort;
    TSpeedButton* sbtnAbout;
    QLabel* Panel1;
    QLabel* Panel2;
    QLabel* Panel3;
    QFrame* Bevel1;
    QMenuBar* MainMenu;
    QTimer* TimerGetSd;

    QMenu* miFile;
    QAction* miExit;
    QAction* miLink;
    QMenu* miWindow;
    QAction* miTile;
    QAction* miDigitalMeter;
    QAction* miAnalogMeter;
    QAction* miComparator;
    QAction* miGraphicalRecorder;
    QAction* miDataList;

protected:
    explicit TMainStrip(QWidget* parent);

    // The windows the tile command places; a null window is one the program does not have.
    struct TiledWindows {
        TForm* digitalMeter = nullptr;
        TForm* recorder = nullptr;
        TForm* analogMeter = nullptr;
        int analogFrameHeight = 0;
        TForm* dataList = nullptr;
        TForm* dataGrid = nullptr; // placed as the data list is
        TForm* comparator = nullptr;
        QSize comparatorFrame;
        int comparatorButtonsHeight = 0; // its alarm and limit buttons together
        // The recorder across the screen under the digital meter and the data list right of the
        // digital meter, each window restored first when it is minimized; else the recorder on the
        // right and the data list under the analog meter.
        bool recorderBelow = false;
    };
    // The windows of a program whose analog meter and comparator have their frame bitmaps and
    // the comparator its two buttons.
    template <typename Analog, typename Comparator>
    static TiledWindows Tiled(TForm* digitalMeter, TForm* recorder, Analog* analogMeter, TForm* dataList,
                              Comparator* comparator) {
        TiledWindows windows;
        windows.digitalMeter = digitalMeter;
        windows.recorder = recorder;
        windows.analogMeter = analogMeter;
        if (analogMeter) windows.analogFrameHeight = analogMeter->FrameBitmap.height();
        windows.dataList = dataList;
        windows.comparator = comparator;
        if (comparator) {
            windows.comparatorFrame = comparator->FrameBitmap.size();
            windows.comparatorButtonsHeight =
                comparator->bbtnAlart->height() + comparator->bbtnHiLowLimit->height();
        }
        return windows;
    }
    // The strip across the top, the digital meter under it at the left with the analog meter below,
    // the recorder and the data list where the arrangement puts them, the comparator over them; the
    // main window keeps the focus.
    void TileWindows(const TiledWindows& windows);
    // After the port dialog: PortHandle opened again on iPort (the warning selectPortId, with the
    // error icon, when it does not open), and the digital meter titled with the port and brought
    // forward.
    void ReopenPort(const std::function<TPortHandle(int port)>& open, int selectPortId, TForm* digitalMeter);

    int BevelHeight() const;
    // The File menu (Exit), the Link item and the Window menu, whose items click the tool row's
    // buttons.
    void BuildStripMenus();
    // The Link item turns the link button over and runs its handler.
    void LinkMenuClick();
    // At exit, when the recorder holds unsaved data, the W8003 question: Cancel keeps the program,
    // No lets it close, Yes runs save, which tells whether the data were saved. True to close.
    bool MayClose(bool bufferEmpty, bool unsaved, const std::function<bool()>& save);
    // The settings file written with the port and the limits, the timer stopped, the port closed,
    // and the program's end.
    void EndProgram(double hiLimit, double lowLimit);
    // The menu bar across the top, the bevel under it and the tool row a quarter button height
    // below; the strip grows when the row needs more height.
    void PlaceToolRow();
};

// The outer height of the program's main window, under which the other windows place themselves;
// 0 before it exists.
int MainWindowHeight();
