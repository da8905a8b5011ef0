#pragma once
// The serial programs' analog meter: the needle over a scale chosen by the reading's code, the
// sign lamp, and the multiplier, prefix and unit under the dial. It does not read the reading's
// text: the poll loop computes the count, the full scale and the multiplier, writes them with the
// reading's texts, code and sign into the fields here, and posts UM_NEW_READING while the window is
// visible and not minimized.
#include "displays/AnalogMeterFace.h"
#include "series/streaming/AnalogDial.h"

#include <cstdint>

namespace series::streaming {

class TAnalogMeterForm : public TAnalogMeterFace {
    Q_OBJECT
public:
    explicit TAnalogMeterForm(const DialTable& dial = kSerialDial, QWidget* parent = nullptr);

    // The dial again when the code changed (or always for capacitance, whose scale follows the
    // multiplier), else the sign lamp; then the panels and the needle.
    void UMNewReading() override;
    void RedrawMeter();
    // The steps a program's meter may draw in its own way: the frame and scale, the panels under the
    // dial, and the needle's move to the newest count.
    void DrawDial() override;
    void UpdatePanels() override;
    void MoveNeedle() override;
    void DrawSign() override;

    double PreviousAngle = 150;

    // The newest reading, written by the poll loop.
    uint32_t ReadingCode = 5;
    uint8_t Negative = 0;
    int64_t FullScale = 0;
    double Count = 0; // the reading's digits as a number
    int32_t MultiplierExponent = 2;
    char ReadingTexts[3][8] = {}; // value, prefix and unit texts

private:
    void FormCreate();

    const DialTable& dial_;
};

extern TAnalogMeterForm* AnalogMeterForm;

} // namespace series::streaming
