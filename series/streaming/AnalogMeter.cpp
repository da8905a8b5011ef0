/*
 * Draws a reading from fields that the poll loop has already filled, with the drawing itself left
 * to the shared face. The face's steps come back through the overrides here, which choose the
 * scale, the sign lamp, the panel texts and the needle angle.
 */
#include "series/streaming/AnalogMeter.h"

#include "displays/Gauge.h"
#include "displays/PanelText.h"
#include "records/FixedText.h"
#include "series/streaming/DigitalMeter.h"

#include <QLabel>

namespace series::streaming {

TAnalogMeterForm* AnalogMeterForm = nullptr;

namespace {

constexpr double kRestAngle = 150;
constexpr uint32_t kRestCode = 5; // AC volts
constexpr int32_t kRestExponent = 2;

enum ReadingText { kValue, kPrefix, kUnit };

} // namespace

// The dial table is kept by reference, so it must outlive the window.
TAnalogMeterForm::TAnalogMeterForm(const DialTable& dial, QWidget* parent)
    : TAnalogMeterFace(DigitalMeterForm, parent), dial_(dial) {
    FormCreate();
}

// Rests the meter as an AC volts reading of zero, so that the dial can be drawn before a reading
// arrives.
void TAnalogMeterForm::FormCreate() {
    NeedleAngle = PreviousAngle = kRestAngle;
    FullScale = dial_.RestFullScale;
    Count = 0;
    MultiplierExponent = kRestExponent;
    ShownCode = ReadingCode = kRestCode;
    Negative = 0;
}

void TAnalogMeterForm::UMNewReading() {
    ShowReading(ReadingCode, Negative);
}

void TAnalogMeterForm::RedrawMeter() {
    RedrawMeterFor(ReadingCode);
}

void TAnalogMeterForm::DrawDial() {
    DrawScale(ScaleOf(dial_, ReadingCode, MultiplierExponent));
}

void TAnalogMeterForm::DrawSign() {
    DrawLamp(Negative);
}

void TAnalogMeterForm::UpdatePanels() {
    const char* own = OwnMultiplierText(dial_, ReadingCode, MultiplierExponent);
    const QString multiplier = own ? QString::fromLatin1(own) : MultiplierText(MultiplierExponent);
    // The label is touched only when its text differs, which spares a repaint at every reading.
    if (MultPanel->text() != multiplier) MultPanel->setText(multiplier);
    ShowPrefixAndUnit(UnitPanel, FuncPanel, ReadingCode, FieldText(ReadingTexts[kPrefix]),
                      FieldText(ReadingTexts[kUnit]));
}

void TAnalogMeterForm::MoveNeedle() {
    // The old angle is saved before the swing to the new one begins.
    PreviousAngle = NeedleAngle;
    SwingNeedleTo(AnalogNeedleAngle(static_cast<double>(Count), static_cast<double>(FullScale)));
}

} // namespace series::streaming
