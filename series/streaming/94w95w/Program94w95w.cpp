/*
 * Fills in the record that describes this meter to the shared serial windows: function pointers
 * for opening the port and reading a frame, timer intervals and display choices. Nothing is opened
 * or read here.
 */
#include "series/streaming/94w95w/Program94w95w.h"

#include "series/streaming/94w95w/Rscomm.h"
#include "series/streaming/Getunitfuncstr.h"
#include "series/streaming/Main4.h"

namespace series::pt94w95w {

namespace {

// The link sets 10 ms between ticks: the blocking read sets the pace, not the timer.
constexpr int kLinkedIntervalMs = 10;

} // namespace

streaming::SerialProgram Description(int modelStringId) {
    streaming::SerialProgram program;
    program.ModelStringId = modelStringId;
    // The unqualified name finds this namespace's one-argument opener, which adds the current port
    // settings before it calls the global one.
    program.OpenLinkPort = OpenLinkPort;
    program.ReadDisplayFrame = ReadDisplayFrame;
    program.PollIntervalMs = 750;
    program.LinkedIntervalMs = kLinkedIntervalMs;
    program.PurgeOnLink = true;
    program.ClearPanelsOnUnlink = true;
    program.PortDialog = streaming::PortDialogKind::PortList;
    program.UnitTexts = &streaming::kSerialUnitTexts;
    program.FuncPanelPointSize = streaming::HalfWidthPointSize;
    program.ShowSubDisplay = streaming::ShowFrequencySubDisplay;
    program.ShowMode = streaming::ShowModeFlags;
    program.Layout = streaming::DigitalLayout::ModeSubAndMain;
    return program;
}

} // namespace series::pt94w95w
