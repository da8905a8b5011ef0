#include "displays/DlgHiLow.h"

TDlgHiLowForm* DlgHiLowForm = nullptr;

TDlgHiLowForm::TDlgHiLowForm(QWidget* parent) : TForm(QStringLiteral("DlgHiLowForm"), parent) {}
