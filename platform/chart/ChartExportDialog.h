#pragma once
// The chart's own export dialog (action gExportDialog): picture type, destination, size and file.
// Scripted like the message boxes: while the script runs it is logged and answered from a queue.
#include <QString>

class QWidget;

struct TChartExportChoice {
    enum Destination { Clipboard, File, Printer };
    bool metafile = true;
    Destination destination = Clipboard;
    int width = 1000; // pixels for a bitmap, hundredths of a millimetre for a metafile
    int height = 641;
    QString fileName;
};

// Shows the dialog preset with choice; true and the user's choice on OK.
bool RunChartExportDialog(QWidget* owner, TChartExportChoice& choice);

namespace ExportScript {
// From now on the dialog is answered from the queue; an empty queue answers Cancel.
void Start();
void Stop();
void Answer(const TChartExportChoice& choice);
void Cancel();
int Shown();
} // namespace ExportScript
