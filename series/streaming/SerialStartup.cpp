/*
 * Builds a program's windows from its description, runs the application and frees the windows
 * afterwards. RunProgram hands RunApplication two callbacks, one that creates and one that
 * destroys. Creation makes the main window, then follows the description's window list through
 * Create, which stores each shared window in a global pointer. Destruction walks those same
 * pointers in a fixed order, whatever the list held, and relies on a null pointer for each window
 * that was not made.
 */
#include "series/streaming/SerialStartup.h"

#include "platform/chart/PEGraph.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/DlgFitExportUnit.h"
#include "recorder/DlgOption.h"
#include "recorder/GraphLineColor.h"
#include "recorder/MesgForm.h"
#include "recorder/ViewGraphUnit.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/DlgRsPort.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "series/streaming/ViewReduction.h"
#include "displays/DlgHiLow.h"
#include "shell/Build.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Startup.h"

namespace series::streaming {

namespace {

// Takes the pointer by reference so that the global itself becomes null and cannot dangle.
// Deleting null does nothing, so windows the program never listed need no test.
template <typename Form> void Free(Form*& variable) {
    delete variable;
    variable = nullptr;
}

// The graph viewer on the serial recorder: long buffers cut to the extremes of their runs, and the
// sub reading beside the maximum and the minimum.
TFormViewGraphic* MakeViewer(const SerialRecorder& recorder) {
    auto* viewer = new TFormViewGraphic();
    // GraphicalForm is read each time the viewer asks for data, not captured here, so the viewer
    // follows the current recorder window and depends on it being alive at that moment.
    viewer->DataSource = [] { return RecorderViewerData(GraphicalForm); };
    viewer->Plan = [](const TRecordedSamples& samples, int32_t maxIndex, int32_t minIndex) {
        return PlanRunView(
            samples.Count(), [&samples](int32_t i) { return samples.Value(i); }, maxIndex, minIndex);
    };
    // The function pointer is copied into the lambda, so the callback does not refer back to the
    // recorder description. The index must be a valid one in DataBuffer. Without a function the
    // viewer's SubText stays as its constructor left it.
    if (recorder.ViewerSubText)
        viewer->SubText = [text = recorder.ViewerSubText](int32_t index) { return text(DataBuffer[index]); };
    if (recorder.ViewerSubFuncText)
        viewer->SubFuncText = [text = recorder.ViewerSubFuncText](int32_t index) {
            return text(DataBuffer[index]);
        };
    viewer->PFLabels = recorder.ViewerPFLabels;
    if (recorder.ViewerDottedGrid) viewer->PEGraphView->GridStyle = gDot;
    return viewer;
}

void Create(const SerialProgram& program, Window window) {
    switch (window) {
    case Window::PortDialog:
        // Two variables share this name: the port list goes into the one of this namespace, the
        // radio-button dialog into the global one. Only the chosen one is set, and the other stays
        // null.
        if (program.PortDialog == PortDialogKind::PortList)
            DlgRsPortForm = new TDlgRsPortForm();
        else
            ::DlgRsPortForm = new ::TDlgRsPortForm(program.ProbedPorts);
        break;
    case Window::About:
        ::DlgAboutForm = new TDlgAboutForm(nullptr, {program.AboutStrings, false});
        break;
    case Window::AutoMessage:
        AutoMsgForm = new TAutoMsgForm();
        break;
    case Window::DigitalMeter:
        // A program's own meter takes precedence, and Layout is then not passed to it.
        DigitalMeterForm = program.MakeDigitalMeter ? program.MakeDigitalMeter() : new TDigitalMeterForm(program.Layout);
        break;
    case Window::AnalogMeter:
        // Dial is dereferenced without a test, so a description that lists this window must not
        // set it to null.
        AnalogMeterForm = new TAnalogMeterForm(*program.Dial);
        break;
    case Window::DataPageList:
        DataPageListForm = new TDataPageListForm(program.Recorder, program.PageList);
        break;
    case Window::LimitDialog:
        ::DlgHiLowForm = new TDlgHiLowForm(kLimitsWhileTyping);
        break;
    case Window::Comparator:
        ComparatorForm = new TComparatorForm();
        break;
    case Window::Recorder:
        // Either way the window lands in GraphicalForm, so the viewer's data source and the
        // teardown treat both alike.
        GraphicalForm = program.Recorder.MakeWindow ? program.Recorder.MakeWindow(program.Recorder)
                                                    : new TGraphicalForm(program.Recorder);
        break;
    case Window::IntervalOption:
        DialogOption = new TDialogOption();
        break;
    case Window::Viewer:
        ::FormViewGraphic = MakeViewer(program.Recorder);
        break;
    case Window::ViewerExportOptions:
        ::DlgFitExportForm = new TDlgFitExportForm();
        break;
    case Window::Progress:
        MsgForm = new TMsgForm();
        MsgForm->ConfirmAbort = true;
        break;
    case Window::ExportOptions:
        DlgExportForm = new TDlgExportForm();
        break;
    case Window::Own:
        if (program.CreateOwnWindows) program.CreateOwnWindows();
        break;
    case Window::LineColor:
        ::dlgGraphLineColor = new TdlgGraphLineColor();
        break;
    case Window::DataGrid:
        // Listing DataGrid without a maker creates nothing and leaves DataGridForm null.
        if (program.MakeDataGrid) DataGridForm = program.MakeDataGrid();
        break;
    }
}

// The windows of the program's own that are to be freed.
void (*DestroyOwnWindows)() = nullptr;

} // namespace

void CreateProgramWindows(const SerialProgram& program) {
    ::ModelStringId = program.ModelStringId;
    // Remembered here because DestroyProgramWindows is called without the description.
    DestroyOwnWindows = program.DestroyOwnWindows;
    FormMain = new TFormMain(program);
    FormMain->FormCreate();
    // The list's order is the order of creation, so a window whose constructor needs another must
    // come after it. The main window already exists by then and is shown only once the rest are
    // made.
    for (const Window window : program.Windows) Create(program, window);
    FormMain->show();
}

// Apart from the data grid and the program's own windows, this is the reverse of kSerialWindows.
// The viewer thus goes before the recorder window that its data source reads, and the main window
// goes last. A window added to Create needs its own line here.
void DestroyProgramWindows() {
    Free(DataGridForm);
    Free(::dlgGraphLineColor);
    // The program's own windows are freed while the recorder, the meters and the main window still
    // exist. Clearing the pointer afterwards keeps a second call from freeing them again.
    if (DestroyOwnWindows) DestroyOwnWindows();
    DestroyOwnWindows = nullptr;
    Free(DlgExportForm);
    Free(MsgForm);
    Free(::DlgFitExportForm);
    Free(::FormViewGraphic);
    Free(DialogOption);
    Free(GraphicalForm);
    Free(ComparatorForm);
    Free(::DlgHiLowForm);
    Free(DataPageListForm);
    Free(AnalogMeterForm);
    Free(DigitalMeterForm);
    Free(AutoMsgForm);
    Free(::DlgAboutForm);
    // Both port dialog variables are freed, as the choice made at creation is not known here; at
    // least one is null.
    Free(::DlgRsPortForm);
    Free(DlgRsPortForm);
    Free(FormMain);
}

int RunProgram(int argc, char** argv, const SerialProgram& program) {
    // The description is captured by reference, so it must stay alive until the creating callback
    // has run.
    return RunApplication(
        argc, argv, [&] { CreateProgramWindows(program); }, [] { DestroyProgramWindows(); });
}

} // namespace series::streaming
