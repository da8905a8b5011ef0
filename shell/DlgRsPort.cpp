#include "shell/DlgRsPort.h"

TDlgRsPortForm* DlgRsPortForm = nullptr;

TDlgRsPortForm::TDlgRsPortForm(QWidget* parent) : TForm(QStringLiteral("DlgRsPortForm"), parent) {}
