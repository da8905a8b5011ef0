#pragma once
#include "platform/ui/Form.h"

class TDlgExportForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgExportForm(QWidget* parent = nullptr);
};

extern TDlgExportForm* DlgExportForm;
