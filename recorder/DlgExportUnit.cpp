#include "recorder/DlgExportUnit.h"

TDlgExportForm* DlgExportForm = nullptr;

TDlgExportForm::TDlgExportForm(QWidget* parent)
    : TExportDialogForm(QStringLiteral("DlgExportForm"), TPrinterScopeRule::FollowFlag, parent) {}
