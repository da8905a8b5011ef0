#include "displays/Comparator.h"

#include "shell/Globalvar.h"

#include <QPushButton>

TComparatorForm* ComparatorForm = nullptr;

TComparatorForm::TComparatorForm(QWidget* parent) : TForm(QStringLiteral("ComparatorForm"), parent) {
    HiLimit = fHiLimit;
    LowLimit = fLowLimit;
    bbtnAlart = new QPushButton(this);
    bbtnAlart->setObjectName(QStringLiteral("bbtnAlart"));
    bbtnHiLowLimit = new QPushButton(this);
    bbtnHiLowLimit->setObjectName(QStringLiteral("bbtnHiLowLimit"));
}
