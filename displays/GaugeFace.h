#pragma once
// The faces that every analog meter and comparator draws the same way: the dial's frame and scale,
// the panel row under the dial with the sign lamp beside it, and the comparator's frame, arc and
// limit rows. The windows keep their own fields and rules; these draw what they have in common.
#include "displays/NeedleLine.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QFrame;
class QLabel;
class QWidget;

// ---- analog meters ----

// Panel1 (lowered, 72 x 20) under the dial holding MultPanel, UnitPanel (19 wide) and FuncPanel
// (20 wide) from left to right, black with lime 11-pixel text.
struct AnalogPanelRow {
    QFrame* Panel1;
    QLabel* MultPanel;
    QLabel* UnitPanel;
    QLabel* FuncPanel;
};
AnalogPanelRow MakeAnalogPanelRow(QWidget* form);

// The frame centred at the top of the window and the scale 9 right and 28 down in it.
void DrawAnalogDial(QImage& canvas, int windowWidth, const QPixmap& frame, const QImage& scale);

// Where a sign lamp goes: left of Panel1 by one and a half lamp widths, bottom-aligned with it.
QRect SignLampRect(const QFrame* panel1, QSize lampSize);

// Draws the lamp over a dial on which the inverted needle stands at needleAngle. Where the lamp
// covered the needle those pixels are inverted again, so that the next move erases the needle
// there too and leaves the lamp clean.
void DrawSignLampOverNeedle(QImage& canvas, int windowWidth, const QRect& at, const QImage& lamp,
                            double needleAngle);

// ---- comparators ----

// The frame centred at the top of the window, and where the arc goes: centred in the frame, 22 down.
QPoint ComparatorFramePosition(int windowWidth, QSize frameSize);
QPoint ComparatorArcPosition(int windowWidth, QSize frameSize, QSize arcSize);

// One limit row: a lowered frame of the given size holding the limit panel, the prefix panel
// (unitWidth) and the unit panel (funcWidth) from left to right, named as the names say. The prefix
// panel's 12-pixel font is the rows' own; the others keep the window's.
struct LimitRowNames {
    const char* row;
    const char* limit;
    const char* unit;
    const char* func;
};
struct LimitRowWidths {
    int unit;
    int func;
};
QFrame* MakeLimitRow(QWidget* form, const LimitRowNames& names, QSize size, LimitRowWidths widths,
                     QLabel*& limitPanel, QLabel*& unitPanel, QLabel*& funcPanel);
