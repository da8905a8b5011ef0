#include "recorder/DlgOption.h"

TDialogOption* DialogOption = nullptr;

TDialogOption::TDialogOption(QWidget* parent) : TForm(QStringLiteral("DialogOption"), parent) {}
