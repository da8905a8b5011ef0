#pragma once
// The serial programs' comparator: a needle over an NG-GO-NG arc shows where the newest reading
// lies between the lower and the upper limit, two rows show the limits with the reading's prefix
// and unit, and the alarm, when switched on, sounds a high tone above the upper limit and a low one
// below the lower. The poll loop writes the reading's value, code, prefix and unit into the fields
// here and posts UM_NEW_READING while the window is visible and not minimized; the limits start
// from the settings file and go back to it at exit. Drawing goes to a back buffer.
#include "displays/BufferedForm.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

namespace series::streaming {

class TComparatorForm : public TBufferedForm {
    Q_OBJECT
public:
    explicit TComparatorForm(QWidget* parent = nullptr);

    void Dispatch(TMessage& message) override;

    // The needle to the reading, the prefix and unit beside the limits, then the alarm.
    void UMNewReading();
    void UpdateNeedle();
    void ShowLimitUnits();
    void DrawNeedle(double angle);
    void XorNeedle(double angle);
    void bbtnAlartClick();
    void bbtnHiLowLimitClick();

    double NeedleAngle = 130;
    double PreviousAngle = 130;
    uint8_t AlarmOn = 0;
    QPixmap FrameBitmap; // the frame, bitmap resource 12
    QImage ArcBitmap;    // the arc with its lamps, bitmap resource 16
    double HiLimit = 0;
    double LowLimit = 0;

    // The newest reading, written by the poll loop.
    uint32_t ReadingCode = 0;
    float ReadingValue = 0;       // in the units of the display
    char ReadingTexts[2][8] = {}; // prefix and unit texts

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

private:
    void FormPaint() override;
    void ShowLimits();
};

extern TComparatorForm* ComparatorForm;

} // namespace series::streaming
