/*
 * Turns the choices of the export dialog into calls of the recorder's text or picture export, and
 * draws chart pages to their destination. RunRecorderExport presets and shows the dialog, works
 * out a page range and hands it to one of two callbacks. ExportPages is the picture side: for each
 * page it loads the samples, redraws the chart and puts the image out. The chart is driven by
 * assignments to PEactions, so arguments and style must be set before the action that uses them.
 */
#include "recorder/GraphicExport.h"

#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/StringTable.h"
#include "recorder/ChartPages.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/RecordedSamples.h"
#include "records/FixedText.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr int kNoFileNameId = 9013;

void Redraw(TPEGraph& chart) {
    chart.PEnarg1 = 0;
    chart.PEnarg2 = 0;
    chart.PEactions = gReinitAndReset;
}

// The size and file name are stored first because the action assigned below reads them. A
// destination outside the three known ones puts nothing out.
void PutOut(TPEGraph& chart, const TGraphicOutput& output) {
    chart.PEnarg1 = output.width;
    chart.PEnarg2 = output.height;
    chart.PEstrarg1 = output.fileName;
    switch (output.destination) {
    case kToClipboard:
        chart.PEactions = output.isBitmap ? gBmpToClip : gMetaToClip;
        break;
    case kToFile:
        chart.PEactions = output.isBitmap ? gBmpToFile : gMetaToFile;
        break;
    case kToPrinter:
        // The image is rebuilt after the switch to monochrome so that the printout takes that
        // style. Colour is then restored and redrawn, or the screen would stay black and white.
        chart.ViewingStyle = gMonochrome;
        chart.PEactions = gResetImage;
        chart.PEactions = gPrintGraph;
        chart.ViewingStyle = gColor;
        Redraw(chart);
        break;
    default:
        break;
    }
}

// A page number text; the error box of an integer conversion and nothing when it is none.
std::optional<int32_t> PageNumber(QWidget* owner, const QString& text) {
    if (const auto n = ParseInt(text)) return *n;
    MessageBox(owner, QStringLiteral("'%1' is not a valid integer value.").arg(text),
               QApplication::applicationName(), BoxButtons::Ok, BoxIcon::Error);
    return std::nullopt;
}

// None has no button of its own and falls back to this page, so one scope button is checked
// whatever the preset.
QRadioButton* ScopeButton(TDlgExportForm& dialog, TPageScope scope) {
    switch (scope) {
    case TPageScope::AllPages:
        return dialog.rbtnPageAll;
    case TPageScope::Page:
        return dialog.rbtnPage;
    case TPageScope::ThisPage:
    case TPageScope::None:
        break;
    }
    return dialog.rbtnThisPage;
}

} // namespace

void LoadChartPage(TPEGraph& chart, const TRecordedSamples& samples, int32_t pageCount, int32_t page) {
    const int32_t n = samples.Count();
    TPointValues& values = chart.YData[0];
    for (int32_t j = 0; j < kPointsPerPage; ++j) {
        const int32_t k = SampleAtPoint(n, pageCount, page, j);
        // A negative index means that no sample belongs to this point. The label is overwritten
        // too, or the time of the page loaded before would remain.
        if (k < 0) {
            values[j] = chart.NullDataValue;
            chart.PointLabels[j] = QStringLiteral(" ");
            continue;
        }
        const float value = samples.Value(k);
        // A gap keeps its time label, unlike a blank point.
        values[j] = std::isfinite(value) ? value : chart.NullDataValue;
        chart.PointLabels[j] = Latin1Text(samples.TimeText(k));
    }
}

// The print job is made for the printer alone and lives until the function returns, which keeps
// the sheets of the loop in one document. An empty load leaves the chart's present data in place.
void ExportPages(TPEGraph& chart, const TGraphicOutput& output, int32_t firstPage, int32_t lastPage,
                 const TPageLoader& load) {
    std::optional<TPrintJob> job;
    if (output.destination == kToPrinter) job.emplace(&chart);
    for (int32_t p = firstPage; p <= lastPage; ++p) {
        if (load) load(p);
        Redraw(chart);
        // Lets pending paint events run, so the redrawn page is on the chart before it is put out.
        QApplication::processEvents();
        PutOut(chart, output);
    }
}

void PrintShownPage(TPEGraph& chart) {
    chart.ViewingStyle = gMonochrome;
    chart.PEactions = gResetImage;
    QApplication::processEvents();
    chart.PEactions = gPrintDialog;
    chart.ViewingStyle = gColor;
    Redraw(chart);
}

void RunRecorderExport(QWidget* owner, TDlgExportForm& dialog, const TRecorderExport& recorder) {
    dialog.rbtnText->setChecked(true);
    ScopeButton(dialog, recorder.Scope)->setChecked(true);
    dialog.editPageFrom->setText(QStringLiteral("1"));
    dialog.editPageTo->setText(QString::number(recorder.PageCount));
    dialog.SetFileName(recorder.FileName);
    dialog.btnBrowse->setFocus();
    dialog.PrintScopeFixed = 0;
    if (dialog.ShowModal() != mrOk) return;

    const TExportChoices& c = dialog.Choices();
    // The name is checked after the dialog has closed, so a refusal ends the command and the user
    // has to start it again.
    if (c.destination == TExportDestination::File && dialog.FileName().isEmpty()) {
        MessageBox(owner, LoadStr(kNoFileNameId), FormatStr(kErrorCaptionId, kNoFileNameId), BoxButtons::Ok,
                   BoxIcon::Error);
        return;
    }

    int32_t from = recorder.CurrentPage, to = recorder.CurrentPage;
    const bool text = c.type == TExportType::Text;
    // The page scope counts for text and for the printer. A picture for the clipboard or a file is
    // the current page: with AllPages chosen on page 3, from and to both stay 3.
    const bool scoped = text || c.destination == TExportDestination::Printer;
    if (scoped && c.scope == TPageScope::AllPages) {
        from = 1;
        to = recorder.PageCount;
    } else if (scoped && c.scope == TPageScope::Page) {
        // PageNumber has already shown its error box when it gives nothing, and returning here
        // avoids a second box for the other field.
        const auto first = PageNumber(owner, dialog.editPageFrom->text());
        if (!first) return;
        const auto last = PageNumber(owner, dialog.editPageTo->text());
        if (!last) return;
        from = *first;
        to = *last;
    }
    // A range beside the pages exports no page: text gets its header alone, pictures nothing.
    const TPageRange range = PagesWithin(from, to, recorder.PageCount);
    if (text) {
        if (recorder.ExportText) recorder.ExportText(range.first, range.last);
        return;
    }
    if (range.Empty()) return;
    int32_t destination = kToClipboard;
    if (c.destination == TExportDestination::File) destination = kToFile;
    if (c.destination == TExportDestination::Printer) destination = kToPrinter;
    if (recorder.ExportGraphs)
        recorder.ExportGraphs(c.type == TExportType::BitMap, destination, range.first, range.last);
}
