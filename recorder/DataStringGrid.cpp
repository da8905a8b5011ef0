#include "recorder/DataStringGrid.h"

TDataStringGridForm* DataStringGridForm = nullptr;

TDataStringGridForm::TDataStringGridForm(QWidget* parent)
    : TForm(QStringLiteral("DataStringGridForm"), parent) {}
