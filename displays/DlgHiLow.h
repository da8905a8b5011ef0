#pragma once
#include "platform/ui/Form.h"

class TDlgHiLowForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgHiLowForm(QWidget* parent = nullptr);
};

extern TDlgHiLowForm* DlgHiLowForm;
