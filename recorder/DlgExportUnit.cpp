#include "recorder/DlgExportUnit.h"

TDlgExportForm* DlgExportForm = nullptr;

TDlgExportForm::TDlgExportForm(QWidget* parent) : TForm(QStringLiteral("DlgExportForm"), parent) {}
