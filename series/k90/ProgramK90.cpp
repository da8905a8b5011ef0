/*
 * Builds the description that makes the shared serial windows run as the k90 program: link
 * functions, display tables, panel steps and window list. Description returns a freshly filled
 * value on each call and opens no port or window itself.
 */
#include "series/k90/ProgramK90.h"

#include "series/k90/DataStringGrid.h"
#include "series/k90/DigitalMeter.h"
#include "series/k90/GraphicalRecord.h"
#include "series/k90/Getunitfuncstr.h"
#include "series/k90/Main4.h"
#include "series/k90/Rs6232wctrl.h"

namespace series::k90 {

namespace {

using streaming::Window;

// The windows this program has; one left out here is not announced to the shared code.
constexpr Window kWindows[] = {
    Window::PortDialog,     Window::About,  Window::AutoMessage,         Window::DigitalMeter,
    Window::AnalogMeter,    Window::LimitDialog, Window::Comparator,     Window::Recorder,
    Window::IntervalOption, Window::Viewer, Window::ViewerExportOptions, Window::Progress,
    Window::ExportOptions,  Window::LineColor, Window::DataGrid,         Window::DataPageList};

} // namespace

streaming::SerialProgram Description() {
    streaming::SerialProgram program;
    program.ModelStringId = kModelPtk90;
    program.OpenLinkPort = OpenLinkPort;
    program.ReadDisplayFrame = ReadDisplayFrame;
    program.PollIntervalMs = 750;
    program.PortDialog = streaming::PortDialogKind::RadioButtons;
    // The tables are handed over by address, so they must outlive each copy of the description;
    // the ones used here are namespace-level constants.
    program.Formats = &kFormats;
    program.UnitTexts = &kUnitTexts;
    program.AcDcTexts = kAcDcTexts;
    program.AnalogScales = &kAnalogScales;
    program.Dial = &kDial;
    program.UnitPanelPointSize = UnitPanelPointSize;
    program.FuncPanelPointSize = FuncPanelPointSize;
    program.ShowSubDisplay = ShowSubDisplay;
    // The mode step covers more than one mode: peak, hold, current lag, phases and wire count are
    // all set by ShowStates.
    program.ShowMode = ShowStates;
    program.Refused = &kEnergyModes;
    program.Layout = streaming::DigitalLayout::OwnPanels;
    program.MakeDigitalMeter = MakeDigitalMeter;
    program.MakeDataGrid = MakeDataGrid;
    program.Tiling = streaming::TileLayout::RecorderBelow;
    program.Recorder = Recorder();
    program.PageList = streaming::PageListPlace::BesideTheDigitalMeter;
    program.Windows = kWindows;
    return program;
}

} // namespace series::k90
