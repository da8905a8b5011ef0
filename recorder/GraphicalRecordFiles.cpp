// The recorder's data-logger files: open and save.
#include "recorder/GraphicalRecord.h"

void TGraphicalForm::sbtnOpenFileClick() {}

void TGraphicalForm::sbtnSaveFileClick() {}
