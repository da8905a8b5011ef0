#pragma once
#include "platform/ui/Form.h"

#include <QPixmap>

class TAnalogMeterForm : public TForm {
    Q_OBJECT
public:
    explicit TAnalogMeterForm(QWidget* parent = nullptr);

    QPixmap FrameBitmap; // the meter's frame, resource 11
};

extern TAnalogMeterForm* AnalogMeterForm;
