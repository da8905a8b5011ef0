/*
 * Fills in the one SerialProgram description from which the shared serial windows run the 71w.
 * Link, display and window functions are handed over as callbacks, so describing the program
 * neither opens the port nor creates a window. The max/min window is reached through the global
 * FormImport, which the create callback sets and the destroy callback clears.
 */
#include "series/polled/71w/Program71w.h"

#include "series/polled/71w/Formats71w.h"
#include "series/polled/71w/Getunitfuncstr.h"
#include "series/polled/71w/Recorder71w.h"
#include "series/polled/71w/Rs6232wctrl.h"
#include "series/polled/71w/UnitImportMain.h"

#include <QApplication>

namespace series::pt71w {

namespace {

using streaming::Window;

// The max/min window, the program's own, comes between the export options and the line-colour
// dialog.
constexpr Window kWindows[] = {Window::PortDialog,     Window::About,         Window::AutoMessage,
                               Window::DigitalMeter,   Window::AnalogMeter,   Window::DataPageList,
                               Window::LimitDialog,    Window::Comparator,    Window::Recorder,
                               Window::IntervalOption, Window::Viewer,        Window::ViewerExportOptions,
                               Window::Progress,       Window::ExportOptions, Window::Own,
                               Window::LineColor};

constexpr int kPollIntervalMs = 750;

// Every link lowers RTS, so that the first poll's pulse is the meter's only request.
void LowerRts(serial::SerialPort* port) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A null port is passed over, and the wait cursor is taken down either way.
    if (port) port->SetRts(false);
    QApplication::restoreOverrideCursor();
}

void CreateImportWindow() {
    // Pairs with DestroyImportWindow: a second call without it would overwrite the pointer to the
    // first window.
    FormImport = new TFormImport(PortHandle);
}

void DestroyImportWindow() {
    // Deleting null does nothing, so this may run when no window was created.
    delete FormImport;
    FormImport = nullptr;
}

} // namespace

streaming::SerialProgram Description() {
    streaming::SerialProgram program;
    program.ModelStringId = kModelPt71w;
    program.OpenLinkPort = OpenLinkPort;
    program.ReadDisplayFrame = ReadDisplayFrame;
    program.OnLink = LowerRts;
    program.PollIntervalMs = kPollIntervalMs;
    program.PortDialog = streaming::PortDialogKind::RadioButtons;
    program.Formats = &kFormats;
    program.UnitTexts = &kUnitTexts;
    program.AcDcTexts = kAcDcTexts;
    program.AnalogScales = &kAnalogScales;
    program.Dial = &kDial;
    program.Layout = streaming::DigitalLayout::SingleDisplay;
    program.Windows = kWindows;
    program.Recorder = Recorder();
    program.CreateOwnWindows = CreateImportWindow;
    program.DestroyOwnWindows = DestroyImportWindow;
    return program;
}

} // namespace series::pt71w
