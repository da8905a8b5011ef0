#include "shell/DlgAbout.h"

TDlgAboutForm* DlgAboutForm = nullptr;

TDlgAboutForm::TDlgAboutForm(QWidget* parent) : TForm(QStringLiteral("DlgAboutForm"), parent) {}
