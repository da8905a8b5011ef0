// The recorder's text export: the samples of a range of pages as comma-separated lines.
#include "recorder/GraphicalRecord.h"

#include "platform/ui/MessageBoxes.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/Globalvar.h"
#include "recorder/TextExport.h"

void TGraphicalForm::ExportText(int32_t firstPage, int32_t lastPage) {
    if (DlgExportForm == nullptr) return;
    const QString path = DlgExportForm->FileName();
    QString reason;
    if (!WriteTextFile(path, TextExport(firstPage, lastPage), &reason))
        ShowFileWriteError(this, path, reason);
}

std::string TGraphicalForm::TextExport(int32_t firstPage, int32_t lastPage) const {
    return BuildTextExport(DataBuffer, PageCount, firstPage, lastPage, Description.TextSubColumns);
}
