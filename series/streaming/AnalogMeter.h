#pragma once
// The serial programs' analog meter: the needle over a scale chosen by the reading's code, the
// sign lamp, and the multiplier, prefix and unit under the dial. It does not read the reading's
// text: the poll loop computes the count, the full scale and the multiplier, writes them with the
// reading's texts, code and sign into the fields here, and posts UM_NEW_READING while the window is
// visible and not minimized. Drawing goes to a back buffer that the paint handler shows, so the
// inverted (XOR) needle strokes look as they would on the screen.
#include "displays/BufferedForm.h"
#include "series/streaming/AnalogDial.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>

class QFrame;
class QLabel;

namespace series::streaming {

class TAnalogMeterForm : public TBufferedForm {
    Q_OBJECT
public:
    explicit TAnalogMeterForm(const DialTable& dial = kSerialDial, QWidget* parent = nullptr);

    void Dispatch(TMessage& message) override;

    // The dial again when the code changed (or always for capacitance, whose scale follows the
    // multiplier), else the sign lamp; then the panels and the needle.
    void UMNewReading();
    void RedrawMeter();
    void DrawSign();
    void DrawNeedle(double angle);
    void XorNeedle(double angle);
    // The steps a program's meter may draw in its own way: the frame and scale, the panels under the
    // dial, and the needle's move to the newest count.
    virtual void DrawDial();
    virtual void UpdatePanels();
    virtual void MoveNeedle();

    // The pictures now drawn: a scale of the dial table and the lamp, 17 (minus) or 18 (plus).
    int ScaleResource = 0;
    int SignResource = 0;

    QPixmap FrameBitmap; // the meter's frame, bitmap resource 11
    QImage ScaleBitmap;
    QImage SignBitmap;
    double NeedleAngle = 150;
    double PreviousAngle = 150;
    uint32_t ShownCode = 5; // the code the dial was drawn for

    // The newest reading, written by the poll loop.
    uint32_t ReadingCode = 5;
    uint8_t Negative = 0;
    int64_t FullScale = 0;
    int64_t Count = 0;
    int32_t MultiplierExponent = 2;
    char ReadingTexts[3][8] = {}; // value, prefix and unit texts

    QFrame* Panel1;
    QLabel* MultPanel;
    QLabel* UnitPanel;
    QLabel* FuncPanel;

private:
    void FormCreate();
    void FormPaint() override;
    void LoadSign();

    const DialTable& dial_;
};

extern TAnalogMeterForm* AnalogMeterForm;

} // namespace series::streaming
