#pragma once
#include "platform/ui/Form.h"

class TDigitalMeterForm : public TForm {
    Q_OBJECT
public:
    explicit TDigitalMeterForm(QWidget* parent = nullptr);
};

extern TDigitalMeterForm* DigitalMeterForm;
