#include "recorder/DlgFitExportUnit.h"

TDlgFitExportForm* DlgFitExportForm = nullptr;

TDlgFitExportForm::TDlgFitExportForm(QWidget* parent) : TForm(QStringLiteral("DlgFitExportForm"), parent) {}
