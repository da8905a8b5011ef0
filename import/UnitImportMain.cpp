#include "import/UnitImportMain.h"

TFormImport* FormImport = nullptr;

TFormImport::TFormImport(QWidget* parent) : TForm(QStringLiteral("FormImport"), parent) {}
