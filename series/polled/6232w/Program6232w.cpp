#include "series/polled/6232w/Program6232w.h"

#include "series/polled/6232w/Formats6232w.h"
#include "series/polled/6232w/Getunitfuncstr.h"
#include "series/polled/6232w/MemoryImport6232w.h"
#include "series/polled/6232w/Rs6232wctrl.h"

#include <QApplication>

namespace series::pt6232w {

namespace {

using streaming::Window;

constexpr Window kWindows[] = {Window::PortDialog,     Window::About,        Window::AutoMessage, Window::DigitalMeter,
                               Window::AnalogMeter,    Window::DataPageList, Window::Comparator,  Window::Recorder,
                               Window::IntervalOption, Window::Progress,     Window::ExportOptions};

constexpr int kPollIntervalMs = 750;
constexpr int kProbedPorts = 6;

// The meter is asked for each frame; the poll loop's worker waits out the exchange, so the link
// needs no hook of its own to keep the windows painting.
int32_t ReadFrame(serial::SerialPort* port, streaming::FrameReading& reading) {
    return ReadDisplayFrame(MeterLink(port), reading.ValueText, reading.ExponentText, reading.RawCode);
}

// Every link raises RTS; nothing lowers it again.
void RaiseRts(serial::SerialPort* port) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (port) port->SetRts(true);
    QApplication::restoreOverrideCursor();
}

} // namespace

streaming::SerialProgram Description(const Build& build) {
    streaming::SerialProgram program;
    program.ModelStringId = build.ModelStringId;
    program.AboutStrings = {1, 2, 3, build.NoticeStringId, 5};
    program.OpenLinkPort = OpenLinkPort;
    program.ReadDisplayFrame = ReadFrame;
    program.OnLink = RaiseRts;
    program.PollIntervalMs = kPollIntervalMs;
    program.PortDialog = streaming::PortDialogKind::RadioButtons;
    program.ProbedPorts = kProbedPorts;
    program.HelpHasContents = true;
    program.Formats = &kFormats;
    program.UnitTexts = &kUnitTexts;
    program.AnalogScales = &kAnalogScales;
    program.Layout = streaming::DigitalLayout::SingleDisplay;
    program.Windows = kWindows;
    program.Recorder.ImportMeterMemory = ImportMeterMemory;
    return program;
}

} // namespace series::pt6232w
