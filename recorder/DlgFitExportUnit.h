#pragma once
// The graph viewer's export dialog: the Printer destination allows This Page only.
#include "recorder/ExportDialogForm.h"

class TDlgFitExportForm : public TExportDialogForm {
    Q_OBJECT
public:
    explicit TDlgFitExportForm(QWidget* parent = nullptr);
};

extern TDlgFitExportForm* DlgFitExportForm;
