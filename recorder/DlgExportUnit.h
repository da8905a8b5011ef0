#pragma once
// The recorder's and the import window's export dialog: the Printer destination leaves the page scope
// selectable unless the caller sets PrintScopeFixed.
#include "recorder/ExportDialogForm.h"

class TDlgExportForm : public TExportDialogForm {
    Q_OBJECT
public:
    explicit TDlgExportForm(QWidget* parent = nullptr);
};

extern TDlgExportForm* DlgExportForm;
