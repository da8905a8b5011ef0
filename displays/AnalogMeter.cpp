#include "displays/AnalogMeter.h"

TAnalogMeterForm* AnalogMeterForm = nullptr;

TAnalogMeterForm::TAnalogMeterForm(QWidget* parent) : TForm(QStringLiteral("AnalogMeterForm"), parent) {}
