#include "recorder/GraphicalRecord.h"

TGraphicalForm* GraphicalForm = nullptr;

TGraphicalForm::TGraphicalForm(QWidget* parent) : TForm(QStringLiteral("GraphicalForm"), parent) {}

void TGraphicalForm::sbtnSaveFileClick() {}
