#include "series/streaming/SerialStartup.h"

#include "recorder/DlgExportUnit.h"
#include "recorder/DlgOption.h"
#include "recorder/MesgForm.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/DlgRsPort.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "displays/DlgHiLow.h"
#include "shell/Build.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Startup.h"

namespace series::streaming {

namespace {

template <typename Form> void Free(Form*& variable) {
    delete variable;
    variable = nullptr;
}

void Create(const SerialProgram& program, Window window) {
    switch (window) {
    case Window::PortDialog:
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
        DigitalMeterForm = new TDigitalMeterForm(program.Layout);
        break;
    case Window::AnalogMeter:
        AnalogMeterForm = new TAnalogMeterForm(*program.Dial);
        break;
    case Window::DataPageList:
        DataPageListForm = new TDataPageListForm(program.Recorder);
        break;
    case Window::LimitDialog:
        ::DlgHiLowForm = new TDlgHiLowForm(kLimitsWhileTyping);
        break;
    case Window::Comparator:
        ComparatorForm = new TComparatorForm();
        break;
    case Window::Recorder:
        GraphicalForm = program.Recorder.MakeWindow ? program.Recorder.MakeWindow(program.Recorder)
                                                    : new TGraphicalForm(program.Recorder);
        break;
    case Window::IntervalOption:
        DialogOption = new TDialogOption();
        break;
    case Window::Progress:
        MsgForm = new TMsgForm();
        MsgForm->ConfirmAbort = true;
        break;
    case Window::ExportOptions:
        DlgExportForm = new TDlgExportForm();
        break;
    }
}

} // namespace

void CreateProgramWindows(const SerialProgram& program) {
    ::ModelStringId = program.ModelStringId;
    FormMain = new TFormMain(program);
    FormMain->FormCreate();
    for (const Window window : program.Windows) Create(program, window);
    FormMain->show();
}

void DestroyProgramWindows() {
    Free(DlgExportForm);
    Free(MsgForm);
    Free(DialogOption);
    Free(GraphicalForm);
    Free(ComparatorForm);
    Free(::DlgHiLowForm);
    Free(DataPageListForm);
    Free(AnalogMeterForm);
    Free(DigitalMeterForm);
    Free(AutoMsgForm);
    Free(::DlgAboutForm);
    Free(::DlgRsPortForm);
    Free(DlgRsPortForm);
    Free(FormMain);
}

int RunProgram(int argc, char** argv, const SerialProgram& program) {
    return RunApplication(
        argc, argv, [&] { CreateProgramWindows(program); }, [] { DestroyProgramWindows(); });
}

} // namespace series::streaming
