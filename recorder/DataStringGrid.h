#pragma once
#include "platform/ui/Form.h"

class TDataStringGridForm : public TForm {
    Q_OBJECT
public:
    explicit TDataStringGridForm(QWidget* parent = nullptr);
};

extern TDataStringGridForm* DataStringGridForm;
