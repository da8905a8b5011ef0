/*
 * Keeps one application-wide printer choice and makes printouts from it, on a printer or into a
 * PDF file. The setup dialog changes the shared printer, and a TPrintout copies its settings when
 * constructed, so later changes do not reach a printout under way. Sheets are then taken one by
 * one with NextSheet, and Finish closes the device and tells whether all went well. TPrintJob
 * wraps this for a scope: the outermost job owns the printout and reports a failure at its end,
 * and nested jobs share it. The print dialogs can be answered by a script.
 */
#include "platform/chart/ChartPrinting.h"

#include "platform/files/CheckedFile.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The log holds nothing but the count of dialogs shown.
struct Showing {};

using Script = DialogScript<Showing, bool>;

Script& TheScript() {
    static Script script;
    return script;
}

// The shared printer's pointer, null until SharedPrinter is first called and again after
// ReleasePrinter.
QPrinter*& PrinterSlot() {
    static QPrinter* printer = nullptr;
    return printer;
}

void ReleasePrinter() {
    delete PrinterSlot();
    PrinterSlot() = nullptr;
}

bool Ask(QWidget* owner, QPrinter& printer, bool setupOnly) {
    // An unanswered dialog prints.
    if (bool answer = true; TheScript().Intercept(Showing{}, answer) != Script::Outcome::NotScripted)
        return answer;
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName(setupOnly ? QStringLiteral("PrinterSetupDialog") : QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (setupOnly) {
        dialog.setWindowTitle(QStringLiteral("Printer Setup"));
        // Setup prints nothing, so choices that concern a single print run are switched off.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    }
    return dialog.exec() == QDialog::Accepted;
}

bool ToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat;
}

// The printout of the outermost open TPrintJob, or null. It does not own the printout; the job
// does.
TPrintout*& OpenJobPrintout() {
    static TPrintout* printout = nullptr;
    return printout;
}

} // namespace

void CopyPrinterChoice(const QPrinter& from, QPrinter& to) {
    to.setOutputFormat(from.outputFormat());
    // The name is copied only for a native printer, because QPrinter::setPrinterName can itself
    // change the output format and so undo the PDF choice made above.
    if (from.outputFormat() == QPrinter::NativeFormat) to.setPrinterName(from.printerName());
    to.setOutputFileName(from.outputFileName());
    to.setPageLayout(from.pageLayout());
    to.setColorMode(from.colorMode());
    to.setCopyCount(from.copyCount());
    to.setDuplex(from.duplex());
    to.setFullPage(from.fullPage());
    to.setDocName(from.docName());
    to.setCreator(from.creator());
}

// A printer device of the printout's own, or a PDF writer on a file that is replaced only when the
// printout is whole, so that a failed write is seen and leaves the old file as it was.
struct TPrintout::Device {
    // Members are destroyed in reverse order, and that order is needed: the painter goes before
    // the device it paints on, and the PDF writer before the file it writes to.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<TCheckedFile> file;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;
    // Sheets begun so far; 0 makes NextSheet begin the painter, and makes Finish count the
    // printout as failed.
    int sheets = 0;
    QString destination;
};

// A constructor that returns early leaves both pdf and printer null. NextSheet then finds no
// target and marks the printout as failed, so no separate error state is needed here.
TPrintout::TPrintout() : device_(std::make_unique<Device>()) {
    const QPrinter& chosen = SharedPrinter();
    if (ToFile(chosen)) {
        device_->destination = chosen.outputFileName();
        if (device_->destination.isEmpty()) return;
        device_->file = std::make_unique<TCheckedFile>(device_->destination);
        if (!device_->file->Open()) return;
        device_->pdf = std::make_unique<QPdfWriter>(&device_->file->Device());
        // The writer takes over the chosen printer's resolution, so that a PDF sheet is measured
        // in the same dots per inch.
        device_->pdf->setResolution(chosen.resolution());
        device_->pdf->setPageLayout(chosen.pageLayout());
        device_->pdf->setTitle(chosen.docName());
        device_->pdf->setCreator(chosen.creator());
    } else {
        device_->destination = chosen.printerName();
        device_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        CopyPrinterChoice(chosen, *device_->printer);
    }
}

// Closes a printout the caller did not finish. The result is lost here, so whoever needs it must
// call Finish before.
TPrintout::~TPrintout() {
    Finish();
}

// The painter belongs to the printout and is the same for every sheet. The first call begins it,
// which opens the first page; later calls add a page. One failure is final, and all further calls
// return null.
QPainter* TPrintout::NextSheet() {
    if (failed_ || finished_) return nullptr;
    QPaintDevice* target =
        device_->pdf ? static_cast<QPaintDevice*>(device_->pdf.get()) : device_->printer.get();
    bool ok = target != nullptr;
    if (ok && device_->sheets == 0)
        ok = device_->painter.begin(target);
    else if (ok)
        ok = device_->pdf ? device_->pdf->newPage() : device_->printer->newPage();
    if (!ok) {
        failed_ = true;
        return nullptr;
    }
    ++device_->sheets;
    return &device_->painter;
}

bool TPrintout::Finish() {
    // A second call only repeats the result, so the destructor may follow an explicit Finish.
    if (finished_) return !failed_;
    finished_ = true;
    // The painter must end before the file is committed, since ending it completes the document.
    if (device_->painter.isActive() && !device_->painter.end()) failed_ = true;
    if (device_->printer && device_->printer->printerState() == QPrinter::Error) failed_ = true;
    if (device_->file) {
        // The writer is destroyed before Commit, so that nothing still refers to the file's
        // device.
        device_->pdf.reset();
        // A file not committed is removed, and the old one stays as it was.
        if (failed_ || device_->sheets == 0 || !device_->file->Commit()) failed_ = true;
    }
    if (device_->sheets == 0) failed_ = true;
    return !failed_;
}

QString TPrintout::Destination() const {
    return device_->destination;
}

void ReportPrintFailure(QWidget* owner, const TPrintout& printout) {
    // An empty destination means that neither a printer name nor a PDF file name was set, which
    // selects the first text.
    const QString where = printout.Destination();
    const QString text =
        where.isEmpty()
            ? QStringLiteral("Nothing was printed: no printer is chosen. Choose a printer or a PDF "
                             "file in Printer Setup.")
            : QStringLiteral("The printout could not be made on %1.").arg(where);
    MessageBox(owner, text, QCoreApplication::applicationName(), BoxButtons::Ok, BoxIcon::Error);
}

TPrintJob::TPrintJob(QWidget* owner) : owner_(owner) {
    // A nested job leaves printout_ null, so its destructor does nothing and the outer job's
    // sheets go on in one printout.
    if (OpenJobPrintout() != nullptr) return;
    printout_ = std::make_unique<TPrintout>();
    OpenJobPrintout() = printout_.get();
}

TPrintJob::~TPrintJob() {
    if (!printout_) return;
    // The slot is cleared before the failure message, so a job begun while the message box is open
    // gets a printout of its own.
    OpenJobPrintout() = nullptr;
    if (!printout_->Finish()) ReportPrintFailure(owner_, *printout_);
}

TPrintout* TPrintJob::OpenPrintout() {
    return OpenJobPrintout();
}

QPrinter& SharedPrinter() {
    if (!PrinterSlot()) {
        PrinterSlot() = new QPrinter(QPrinter::HighResolution);
        PrinterSlot()->setPageOrientation(QPageLayout::Landscape);
        // Qt runs the routine when the application object is destroyed, so the printer does not
        // outlive it as a plain static object would.
        qAddPostRoutine(ReleasePrinter);
    }
    return *PrinterSlot();
}

// Works on the shared printer, so an accepted choice holds for later printouts.
bool RunPrinterSetupDialog(QWidget* owner) {
    return Ask(owner, SharedPrinter(), true);
}

// Works on the caller's printer. A TPrintout reads only SharedPrinter, so choices made on another
// printer object must be carried over, as CopyPrinterChoice does.
bool RunPrintDialog(QWidget* owner, QPrinter& printer) {
    return Ask(owner, printer, false);
}

namespace PrintScript {
void Start() {
    TheScript().Start();
}
void Stop() {
    TheScript().Stop();
}
bool Active() {
    return TheScript().Active();
}
void Answer(bool accept) {
    TheScript().Queue(accept);
}
int Shown() {
    return static_cast<int>(TheScript().Shown().size());
}
void Clear() {
    TheScript().Clear();
}
} // namespace PrintScript
