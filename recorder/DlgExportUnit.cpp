/*
 * Fixes the shared export dialog to the flag-driven printer rule and passes the text scope on.
 */
#include "recorder/DlgExportUnit.h"

TDlgExportForm* DlgExportForm = nullptr;

TDlgExportForm::TDlgExportForm(QWidget* parent, TPageScope textFileScope)
    : TExportDialogForm(QStringLiteral("DlgExportForm"), TPrinterScopeRule::FollowFlag, parent,
                        textFileScope) {}
