#pragma once
#include "platform/ui/Form.h"

class TFormViewGraphic : public TForm {
    Q_OBJECT
public:
    explicit TFormViewGraphic(QWidget* parent = nullptr);
};

extern TFormViewGraphic* FormViewGraphic;
