#pragma once
// The printer every window prints on: chosen in the printer set-up dialog and kept for the program's
// life, and the print dialog of the chart. Both dialogs can be scripted like the message boxes: while
// the script runs they are logged instead of shown and answered from a queue, so nothing waits.
class QPainter;
class QPrinter;
class QWidget;

// The shared printer; made on first use and released when the application ends.
QPrinter& SharedPrinter();

// The printer set-up dialog: chooses the shared printer and its page. False when cancelled.
bool RunPrinterSetupDialog(QWidget* owner);

// The chart's print dialog on printer; true when the user asks to print.
bool RunPrintDialog(QWidget* owner, QPrinter& printer);

// While a job lives, every chart printed on its printer becomes the next sheet of one printout instead
// of a printout of its own, so that printing several pages gives one document of several sheets.
class TPrintJob {
public:
    explicit TPrintJob(QPrinter& printer);
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

private:
    bool owner_ = false; // a job opened inside another one joins it
};
// The painter of the job open on printer, begun with its first sheet and moved to a new sheet for each
// later one; null when no job is open there or the printer cannot be painted on.
QPainter* NextJobSheet(QPrinter& printer);

namespace PrintScript {
// From now on both dialogs are logged and answered from the queue; an empty queue answers "print".
void Start();
void Stop();
bool Active();
void Answer(bool accept);
int Shown(); // dialogs logged since Start or Clear
void Clear();
} // namespace PrintScript
