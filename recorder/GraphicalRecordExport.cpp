// The recorder's text and graphic export and its printing.
#include "recorder/GraphicalRecord.h"

#include "platform/chart/PEGraph.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicExport.h"

void TGraphicalForm::sbtnExportClick() {
    if (DlgExportForm == nullptr) return;
    TRecorderExport recorder;
    recorder.PageCount = PageCount;
    recorder.CurrentPage = CurrentPage;
    recorder.Scope = Description.ExportScope;
    recorder.FileName = QString::fromLatin1(Description.ExportFileName);
    // The callbacks hold a bare pointer to the form, so they must not be kept past its lifetime;
    // recorder itself is gone once this handler returns.
    recorder.ExportText = [this](int32_t first, int32_t last) { ExportText(first, last); };
    recorder.ExportGraphs = [this](bool isBitmap, int32_t destination, int32_t first, int32_t last) {
        ExportGraphs(isBitmap, destination, first, last);
    };
    RunRecorderExport(this, *DlgExportForm, recorder);
}

void TGraphicalForm::sbtnPrintGraphicClick() {
    PrintShownPage(*PEGraph);
}

// Reads size and file name from the export dialog once, before any page, and gives ExportPages a
// loader that fills the recorder's own chart with one page of samples.
void TGraphicalForm::ExportGraphs(bool isBitmap, int32_t destination, int32_t firstPage, int32_t lastPage) {
    if (DlgExportForm == nullptr) return;
    const TGraphicOutput output{isBitmap, destination, DlgExportForm->ObjectWidthInt(),
                                DlgExportForm->ObjectHeightInt(), DlgExportForm->FileName()};
    ExportPages(*PEGraph, output, firstPage, lastPage,
                [this](int32_t page) { LoadChartPage(*PEGraph, Samples(), PageCount, page); });
    // The loader above works on the same PEGraph, so without this the chart could be left holding
    // an exported page.
    ShowPage();
}
