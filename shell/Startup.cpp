/*
 * Makes and frees the program's windows and wraps both in a run of the application. RunProgram
 * gives RunApplication two callbacks: one stores the model-name id and creates the windows, the
 * other destroys them. The windows live in global pointers, which destruction sets back to null,
 * so create and destroy can be repeated in one process.
 */
#include "shell/Startup.h"

#include "displays/AnalogMeter.h"
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "displays/DlgHiLow.h"
#include "import/UnitImportMain.h"
#include "platform/ui/Application.h"
#include "recorder/DataStringGrid.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/DlgFitExportUnit.h"
#include "recorder/DlgOption.h"
#include "recorder/GraphLineColor.h"
#include "recorder/GraphicalRecord.h"
#include "recorder/MesgForm.h"
#include "recorder/ViewGraphUnit.h"
#include "shell/AutoMsg.h"
#include "shell/Build.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Main.h"

#include <QByteArray>
#include <cstdlib>
#include <exception>

namespace {

// A window without a parent, with its part of the series' description when it has one.
template <typename Form, typename... Description>
void Create(Form*& variable, const Description&... description) {
    // With no description the form is default-constructed; otherwise a null parent goes first, so
    // such a constructor takes its parent before its description.
    if constexpr (sizeof...(description) == 0)
        variable = new Form();
    else
        variable = new Form(nullptr, description...);
}

// Deleting null does nothing, so a window that was never created passes through here unharmed.
template <typename Form> void Free(Form*& variable) {
    delete variable;
    variable = nullptr;
}

} // namespace

void CreateProgramWindows(const TSeriesDescription& series) {
    Create(FormMain, series.MainWindow);
    // Runs before the other windows are made, so it cannot count on them.
    FormMain->FormCreate();
    Create(DlgRsPortForm);
    Create(DlgAboutForm);
    Create(AutoMsgForm);
    Create(DigitalMeterForm, series.DigitalMeter);
    Create(AnalogMeterForm, series.AnalogMeter);
    Create(DlgHiLowForm);
    Create(ComparatorForm, series.ComparatorOpenInput);
    Create(GraphicalForm, series.Recorder);
    Create(DialogOption);
    Create(FormViewGraphic, series.Recorder.ViewerExportHintPrefix);
    Create(DlgFitExportForm);
    Create(MsgForm);
    Create(DlgExportForm, series.Recorder.TextFileScope);
    Create(dlgGraphLineColor);
    Create(DataStringGridForm);
    if (series.Recorder.MeterMemoryImport) Create(FormImport);
    FormMain->show();
}

void DestroyProgramWindows() {
    // Runs while the windows still exist; the check covers a start that failed before the main
    // window was made.
    if (FormMain) FormMain->FormDestroy();
    Free(FormImport);
    Free(DataStringGridForm);
    Free(dlgGraphLineColor);
    Free(DlgExportForm);
    Free(MsgForm);
    Free(DlgFitExportForm);
    Free(FormViewGraphic);
    Free(DialogOption);
    Free(GraphicalForm);
    Free(ComparatorForm);
    Free(DlgHiLowForm);
    Free(AnalogMeterForm);
    Free(DigitalMeterForm);
    Free(AutoMsgForm);
    Free(DlgAboutForm);
    Free(DlgRsPortForm);
    Free(FormMain);
}

int RunApplication(int argc, char** argv, const std::function<void()>& create, const std::function<void()>& destroy) {
    PreferX11Platform();
    TApplication app(argc, argv);
    try {
        create();
        app.exec();
    } catch (...) {
        ShowException(std::current_exception());
    }
    // Reached after a caught exception too, so it must cope with a partly built set of windows. It
    // runs while app still exists, which widgets need.
    destroy();
    return 0;
}

int RunProgram(int argc, char** argv, int modelStringId, const TSeriesDescription& series) {
    return RunApplication(
        argc, argv,
        [&] {
            // Set first, because the main window's title follows it.
            ModelStringId = modelStringId;
            CreateProgramWindows(series);
        },
        [] { DestroyProgramWindows(); });
}

void PreferX11Platform() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    // Asks for both displays, as X11 needs a server to reach; Qt tries xcb first and then wayland.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
