#include "displays/DigitalMeter.h"

TDigitalMeterForm* DigitalMeterForm = nullptr;

TDigitalMeterForm::TDigitalMeterForm(QWidget* parent) : TForm(QStringLiteral("DigitalMeterForm"), parent) {}
