#pragma once
// The serial programs' analog meter. The poll loop computes the reading's count, full scale and
// multiplier, writes them with the reading's texts, code and sign into the fields here, and posts
// UM_NEW_READING while the window is visible and not minimized.
#include "platform/ui/Form.h"

#include <QPixmap>
#include <cstdint>

namespace series::streaming {

class TAnalogMeterForm : public TForm {
    Q_OBJECT
public:
    explicit TAnalogMeterForm(QWidget* parent = nullptr);

    void Dispatch(TMessage& message) override;
    void UMNewReading();

    QPixmap FrameBitmap; // the meter's frame, bitmap resource 11

    // The newest reading, written by the poll loop.
    uint32_t ReadingCode = 0;
    uint8_t Negative = 0;
    int64_t FullScale = 0;
    double Count = 0; // the reading's digits as a number
    int32_t MultiplierExponent = 2;
    char ReadingTexts[3][8] = {}; // value, prefix and unit texts
};

extern TAnalogMeterForm* AnalogMeterForm;

} // namespace series::streaming
