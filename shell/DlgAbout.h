#pragma once
#include "platform/ui/Form.h"

class TDlgAboutForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgAboutForm(QWidget* parent = nullptr);
};

extern TDlgAboutForm* DlgAboutForm;
