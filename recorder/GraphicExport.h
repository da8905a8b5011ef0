#pragma once
// The recorder's Export and Print commands: the export dialog's choices dispatched to the text export
// or to pictures of whole pages, which the chart draws to the clipboard, a file or the printer.
#include "recorder/ExportChoices.h"

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class TDlgExportForm;
class TPEGraph;
class TRecordedSamples;

// Destinations of a picture export, numbered as the recorder passes them.
enum TGraphicDestination : int32_t { kToClipboard = 0, kToFile = 1, kToPrinter = 2 };

struct TGraphicOutput {
    bool isBitmap = true;
    int32_t destination = kToClipboard;
    int width = 0; // pixels for a bitmap, hundredths of a millimetre for a metafile
    int height = 0;
    QString fileName;
};

// Puts page `page` of samples (pageCount pages of 200 points) on the chart's 200 points: a page
// short of samples is right-aligned behind blank points, and a value that is not finite is a gap.
// The chart's point count, Y range and cursor stay.
void LoadChartPage(TPEGraph& chart, const TRecordedSamples& samples, int32_t pageCount, int32_t page);

// Loads one page on the chart; the export redraws it.
using TPageLoader = std::function<void(int32_t page)>;

// Draws the pages firstPage to lastPage in turn, each loaded, redrawn and put out; a printout of
// several pages is one document with one sheet per page. The caller shows its current page again.
void ExportPages(TPEGraph& chart, const TGraphicOutput& output, int32_t firstPage, int32_t lastPage,
                 const TPageLoader& load);

// Print this page: the chart as shown, in black and white, through the chart's print dialog.
void PrintShownPage(TPEGraph& chart);

// What the Export command needs of the recorder.
struct TRecorderExport {
    int32_t PageCount = 1;
    int32_t CurrentPage = 1;
    // The dialog's presets: the page scope, and the export file's name (none: to be chosen).
    TPageScope Scope = TPageScope::ThisPage;
    QString FileName;
    std::function<void(int32_t first, int32_t last)> ExportText;
    std::function<void(bool isBitmap, int32_t destination, int32_t first, int32_t last)> ExportGraphs;
};

// The Export command: presets and shows the dialog, refuses a file export without a name, and runs the
// text or picture export for the pages of the chosen scope (cut to the existing pages; From after To
// exports nothing).
void RunRecorderExport(QWidget* owner, TDlgExportForm& dialog, const TRecorderExport& recorder);
