#pragma once
// The recorder's and the import window's export dialog: the Printer destination leaves the page scope
// selectable unless the caller sets PrintScopeFixed.
#include "recorder/ExportDialogForm.h"

class TDlgExportForm : public TExportDialogForm {
    Q_OBJECT
public:
    // textFileScope: the page scope that choosing File checks for a text export.
    explicit TDlgExportForm(QWidget* parent = nullptr, TPageScope textFileScope = TPageScope::ThisPage);
};

extern TDlgExportForm* DlgExportForm;
