#pragma once
// What every main window of the family has: a strip across the top of the screen with the menu
// bar, a bevel, and the tool row of speed buttons (link toggle, the window buttons, tile, port,
// about) with three status panels after them, and the poll timer. The program's main window
// builds its menus, sizes the strip and wires the buttons to its handlers.
#include "platform/ui/Form.h"

#include <QSize>

class QFrame;
class QLabel;
class QMenuBar;
class QTimer;
class TSpeedButton;

class TMainStrip : public TForm {
    Q_OBJECT
public:
    ~TMainStrip() override;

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

protected:
    explicit TMainStrip(QWidget* parent);

    // The windows the tile command places; a null window is one the program does not have.
    struct TiledWindows {
        TForm* digitalMeter = nullptr;
        TForm* recorder = nullptr;
        TForm* analogMeter = nullptr;
        int analogFrameHeight = 0;
        TForm* dataList = nullptr;
        TForm* comparator = nullptr;
        QSize comparatorFrame;
        int comparatorButtonsHeight = 0; // its alarm and limit buttons together
    };
    // The strip across the top, the digital meter under it at the left with the analog meter and
    // the data list below, the recorder on the right, the comparator over them; the main window
    // keeps the focus.
    void TileWindows(const TiledWindows& windows);

    int BevelHeight() const;
    // The menu bar across the top, the bevel under it and the tool row a quarter button height
    // below; the strip grows when the row needs more height.
    void PlaceToolRow();
};

// The outer height of the program's main window, under which the other windows place themselves;
// 0 before it exists.
int MainWindowHeight();
