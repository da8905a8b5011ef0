#pragma once
// Printing the chart. The printer every window prints on is the one chosen in the printer set-up
// dialog, kept for the program's life: a printer or a PDF file. The chosen printer only holds that
// choice; every printout is made on a printer (or PDF writer) of its own made from it, so a printout
// that failed leaves nothing behind that a later one would trip over, and a failure is reported in a
// box, never passed over. Both dialogs can be scripted like the message boxes: while the script runs
// they are logged instead of shown and answered from a queue, so nothing waits.
#include <QString>

#include <memory>

class QPainter;
class QPrinter;
class QWidget;

// The chosen printer's settings; made on first use and released when the application ends.
QPrinter& SharedPrinter();

// The printer set-up dialog: chooses the shared printer, its page, or printing to a PDF file (the
// only choice where no printer is installed). False when cancelled.
bool RunPrinterSetupDialog(QWidget* owner);

// The chart's print dialog on printer; true when the user asks to print.
bool RunPrintDialog(QWidget* owner, QPrinter& printer);

// Copies the choice of one printer (device or file, page, colour, copies) to another.
void CopyPrinterChoice(const QPrinter& from, QPrinter& to);

// One printout of one or more sheets on the shared printer, from a clean start.
class TPrintout {
public:
    TPrintout();
    ~TPrintout();
    TPrintout(const TPrintout&) = delete;
    TPrintout& operator=(const TPrintout&) = delete;

    // The painter of the next sheet: the first one begins the printout. Null when the printer or the
    // file cannot take it; the printout has then failed.
    QPainter* NextSheet();
    // Ends the printout; true when every sheet reached the printer or the file whole.
    bool Finish();
    // Where the printout goes, for the user: the printer's name or the file; empty when nowhere.
    QString Destination() const;

private:
    struct Device;
    std::unique_ptr<Device> device_;
    bool failed_ = false;
    bool finished_ = false;
};

// The box of a printout that failed.
void ReportPrintFailure(QWidget* owner, const TPrintout& printout);

// While a job lives, every chart printed becomes the next sheet of its one printout instead of a
// printout of its own, so that printing several pages gives one document of several sheets. At its
// end a failure of any sheet is reported once.
class TPrintJob {
public:
    explicit TPrintJob(QWidget* owner = nullptr);
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    // The printout of the job open now; null when none is.
    static TPrintout* OpenPrintout();

private:
    QWidget* owner_;
    std::unique_ptr<TPrintout> printout_; // none when the job opened inside another one joins it
};

namespace PrintScript {
// From now on both dialogs are logged and answered from the queue; an empty queue answers "print".
void Start();
void Stop();
bool Active();
void Answer(bool accept);
int Shown(); // dialogs logged since Start or Clear
void Clear();
} // namespace PrintScript
