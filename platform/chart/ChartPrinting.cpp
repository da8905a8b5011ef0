#include "platform/chart/ChartPrinting.h"

#include "platform/ui/DialogScript.h"

#include <QCoreApplication>
#include <QPainter>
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
    if (setupOnly) {
        dialog.setWindowTitle(QStringLiteral("Printer Setup"));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    }
    return dialog.exec() == QDialog::Accepted;
}

struct Job {
    QPrinter* printer = nullptr;
    QPainter painter;
    int sheets = 0;
};

Job*& OpenJob() {
    static Job* job = nullptr;
    return job;
}

} // namespace

TPrintJob::TPrintJob(QPrinter& printer) {
    if (OpenJob() != nullptr) return;
    owner_ = true;
    OpenJob() = new Job;
    OpenJob()->printer = &printer;
}

TPrintJob::~TPrintJob() {
    if (!owner_) return;
    Job* job = OpenJob();
    OpenJob() = nullptr;
    if (job->painter.isActive()) job->painter.end();
    delete job;
}

QPainter* NextJobSheet(QPrinter& printer) {
    Job* job = OpenJob();
    if (job == nullptr || job->printer != &printer) return nullptr;
    if (job->sheets == 0) {
        if (!job->painter.begin(&printer)) return nullptr;
    } else if (!printer.newPage()) {
        return nullptr;
    }
    ++job->sheets;
    return &job->painter;
}

QPrinter& SharedPrinter() {
    if (!PrinterSlot()) {
        PrinterSlot() = new QPrinter(QPrinter::HighResolution);
        PrinterSlot()->setPageOrientation(QPageLayout::Landscape);
        qAddPostRoutine(ReleasePrinter);
    }
    return *PrinterSlot();
}

bool RunPrinterSetupDialog(QWidget* owner) {
    return Ask(owner, SharedPrinter(), true);
}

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
