/*
 * Fixes the shared export dialog to the printer rule without scope choice.
 */
#include "recorder/DlgFitExportUnit.h"

TDlgFitExportForm* DlgFitExportForm = nullptr;

TDlgFitExportForm::TDlgFitExportForm(QWidget* parent)
    : TExportDialogForm(QStringLiteral("DlgFitExportForm"), TPrinterScopeRule::ThisPageOnly, parent) {}
