#pragma once
// What every analog meter window of the family shares: the frame with its scale picture, the
// panel row under the dial with the sign lamp beside it, the needle and its drawing, the paint
// handler and the message map. A meter says how it chooses its scale and its lamp, what its panels
// show and what a new reading does. Drawing goes to a back buffer that the paint handler shows, so
// the inverted (XOR) needle strokes look as they would on the screen.
#include "displays/BufferedForm.h"
#include "link/FunctionCode.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <cstdint>

class QFrame;
class QLabel;

class TAnalogMeterFace : public TBufferedForm {
    Q_OBJECT
public:
    // UM_NEW_READING goes to UMNewReading; everything else to the default handling.
    void Dispatch(TMessage& message) override;
    virtual void UMNewReading() = 0;
    virtual void DrawDial() = 0;
    virtual void DrawSign() = 0;
    virtual void UpdatePanels() = 0;
    virtual void MoveNeedle() = 0;
    void DrawNeedle(double angle);
    void XorNeedle(double angle);
    // Where the sign lamp stands: left of the panel row by one and a half lamps, bottom-aligned.
    QRect SignRect() const;

    int ScaleResource = 0; // the scale picture now drawn
    int SignResource = 0;  // the lamp now drawn: 17 (minus) or 18 (plus)
    QPixmap FrameBitmap;   // the meter's frame, bitmap resource 11
    QImage ScaleBitmap;
    QImage SignBitmap;
    double NeedleAngle = 150; // degrees, 0 pointing right and 90 up
    uint32_t ShownCode = 5;   // the code the dial was drawn for

    QFrame* Panel1;
    QLabel* MultPanel;
    QLabel* UnitPanel;
    QLabel* FuncPanel;

protected:
    // The caption, icon and frame of an analog meter; left at the screen's edge under the main window
    // and the window above (the digital meter), a quarter of the screen wide and as high as the frame
    // with its border; a single border without a maximize button; shown.
    TAnalogMeterFace(const TForm* above, QWidget* parent);

    // The dial, the panel row centred under it, the lamp, the panels and the needle.
    void FormPaint() override;
    // What every new reading does: the dial drawn again when its code differs from the one drawn,
    // or always for capacitance, whose scale follows the multiplier, else the lamp when it changes;
    // then the panels and the needle.
    void ShowReading(FunctionCode code, bool minus);
    // The dial for the code with its lamp and panels; the needle the dial covered is inverted in again.
    void RedrawMeterFor(FunctionCode code);
    // The frame and the scale picture of that number.
    void DrawScale(int scale);
    // The lamp of the sign over the dial.
    void DrawLamp(bool minus);
    // The same over the standing needle, when the lamp changes: where the lamp covers the needle,
    // the needle is inverted again, so that its next move leaves the lamp clean.
    void ChangeLamp(bool minus);
    // The needle swept from where it stands to angle; nothing is drawn when it stays.
    void SwingNeedleTo(double angle);

private:
    void LoadLamp(bool minus);
};
