#include "recorder/ViewGraphUnit.h"

TFormViewGraphic* FormViewGraphic = nullptr;

TFormViewGraphic::TFormViewGraphic(QWidget* parent) : TForm(QStringLiteral("FormViewGraphic"), parent) {}
