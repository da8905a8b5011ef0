#pragma once
// What every comparator window of the family shares: the frame and the NG-GO-NG arc, the needle
// and its drawing, the alarm button, the button that opens the limit dialog, the two limit rows,
// the limits themselves and the message map. A comparator says how a new reading is placed, what
// the prefix and unit beside the limits are, and where its controls go.
#include "displays/BufferedForm.h"
#include "link/FunctionCode.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

class TComparatorFace : public TBufferedForm {
    Q_OBJECT
public:
    // UM_NEW_READING goes to UMNewReading; everything else to the default handling.
    void Dispatch(TMessage& message) override;
    virtual void UMNewReading() = 0;
    virtual void bbtnHiLowLimitClick() = 0;
    // The alarm on or off, and the caption "ON" or "OFF" with it.
    void bbtnAlartClick();
    void DrawNeedle(double angle);
    void XorNeedle(double angle);

    // The limits the user set; taken from the settings when the window is created.
    double HiLimit = 0;
    double LowLimit = 0;
    double NeedleAngle = 90; // degrees, 0 pointing right and 90 up
    uint8_t AlarmOn = 0;
    QPixmap FrameBitmap; // the frame, bitmap resource 12
    QImage ArcBitmap;    // the arc with its three lamps, bitmap resource 16

    QPushButton* bbtnAlart;
    QPushButton* bbtnHiLowLimit;
    QFrame* Panel1;
    QLabel* HiLimitPanel;
    QLabel* HiUnitPanel;
    QLabel* HiFuncPanel;
    QFrame* Panel2;
    QLabel* LowLimitPanel;
    QLabel* LowUnitPanel;
    QLabel* LowFuncPanel;

    static constexpr QSize kLimitButtonSize{72, 50};

protected:
    // The caption, icon, pictures and controls of a comparator, the limits from the settings, a
    // single border without a maximize button; the limit rows are rowSize large, and the window
    // places them. Hidden until the main window shows it.
    TComparatorFace(QSize rowSize, QWidget* parent);

    // The frame centred at the top and the arc centred in it.
    void DrawFace();
    QPoint ArcPosition() const;
    // The limits in their rows, as general floating-point text.
    void ShowLimits();
    // The prefix and unit beside both limits, in the fonts of the code.
    void ShowUnits(FunctionCode code, const QString& prefix, const QString& unit);
    // The limit dialog with the limits, the code and the texts beside them; after OK its limits are
    // the comparator's and the settings'.
    void AskLimits(FunctionCode code, const QString& prefix, const QString& unit);
};
