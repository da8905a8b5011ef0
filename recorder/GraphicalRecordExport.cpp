// The recorder's text and graphic export and its printing.
#include "recorder/GraphicalRecord.h"

void TGraphicalForm::sbtnExportClick() {}

void TGraphicalForm::sbtnPrintGraphicClick() {}

void TGraphicalForm::ExportGraphs(bool, int32_t, int32_t, int32_t) {}
