#include "recorder/GraphLineColor.h"

TdlgGraphLineColor* dlgGraphLineColor = nullptr;

TdlgGraphLineColor::TdlgGraphLineColor(QWidget* parent)
    : TForm(QStringLiteral("dlgGraphLineColor"), parent) {}
