#pragma once
#include "platform/ui/Form.h"

class TDlgFitExportForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgFitExportForm(QWidget* parent = nullptr);
};

extern TDlgFitExportForm* DlgFitExportForm;
