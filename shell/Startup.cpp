#include "shell/Startup.h"

#include "displays/AnalogMeter.h"
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "displays/DlgHiLow.h"
#include "import/UnitImportMain.h"
#include "recorder/DataStringGrid.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/DlgFitExportUnit.h"
#include "recorder/DlgOption.h"
#include "recorder/GraphLineColor.h"
#include "recorder/GraphicalRecord.h"
#include "recorder/MesgForm.h"
#include "recorder/ViewGraphUnit.h"
#include "shell/AutoMsg.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Main.h"

#include <QByteArray>
#include <cstdlib>

namespace {

template <typename Form> void Create(Form*& variable) {
    variable = new Form();
}

template <typename Form> void Free(Form*& variable) {
    delete variable;
    variable = nullptr;
}

} // namespace

void CreateProgramWindows() {
    Create(FormMain);
    FormMain->FormCreate();
    Create(DlgRsPortForm);
    Create(DlgAboutForm);
    Create(AutoMsgForm);
    Create(DigitalMeterForm);
    Create(AnalogMeterForm);
    Create(DlgHiLowForm);
    Create(ComparatorForm);
    Create(GraphicalForm);
    Create(DialogOption);
    Create(FormViewGraphic);
    Create(DlgFitExportForm);
    Create(MsgForm);
    Create(DlgExportForm);
    Create(dlgGraphLineColor);
    Create(DataStringGridForm);
    Create(FormImport);
    FormMain->show();
}

void DestroyProgramWindows() {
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

void PreferX11Platform() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
