#pragma once
// The serial programs' comparator: a needle over the NG-GO-NG arc shows where the newest reading
// lies between the lower and the upper limit, the limit rows carry the reading's prefix and unit,
// and the alarm, when switched on, sounds a high tone above the upper limit and a low one below the
// lower. The poll loop writes the reading's value, code, prefix and unit into the fields here and
// posts UM_NEW_READING while the window is visible and not minimized.
#include "displays/ComparatorFace.h"

#include <cstdint>

namespace series::streaming {

class TComparatorForm : public TComparatorFace {
    Q_OBJECT
public:
    explicit TComparatorForm(QWidget* parent = nullptr);

    // The needle to the reading, the prefix and unit beside the limits, then the alarm.
    void UMNewReading() override;
    void UpdateNeedle();
    void ShowLimitUnits();
    void bbtnHiLowLimitClick() override;

    double PreviousAngle = 130;

    // The newest reading, written by the poll loop.
    uint32_t ReadingCode = 0;
    float ReadingValue = 0;       // in the units of the display
    char ReadingTexts[2][8] = {}; // prefix and unit texts

private:
    void FormPaint() override;
};

extern TComparatorForm* ComparatorForm;

} // namespace series::streaming
