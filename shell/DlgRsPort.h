#pragma once
#include "platform/ui/Form.h"

class TDlgRsPortForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgRsPortForm(QWidget* parent = nullptr);
};

extern TDlgRsPortForm* DlgRsPortForm;
