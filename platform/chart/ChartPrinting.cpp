#include "platform/chart/ChartPrinting.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <deque>

namespace {

struct Script {
    bool active = false;
    std::deque<bool> answers;
    int shown = 0;
};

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

// While the script runs: logs the dialog, sets answer from the queue and returns true.
bool Scripted(bool& answer) {
    Script& s = TheScript();
    if (!s.active) return false;
    ++s.shown;
    answer = true;
    if (!s.answers.empty()) {
        answer = s.answers.front();
        s.answers.pop_front();
    }
    return true;
}

bool Ask(QWidget* owner, QPrinter& printer, bool setupOnly) {
    bool answer = false;
    if (Scripted(answer)) return answer;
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
    TheScript() = Script();
    TheScript().active = true;
}
void Stop() {
    TheScript() = Script();
}
bool Active() {
    return TheScript().active;
}
void Answer(bool accept) {
    TheScript().answers.push_back(accept);
}
int Shown() {
    return TheScript().shown;
}
void Clear() {
    TheScript().shown = 0;
}
} // namespace PrintScript
