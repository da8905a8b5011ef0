#include "series/k90/DataStringGrid.h"

#include "displays/Pictures.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "series/streaming/DigitalMeter.h"
#include "shell/MainStrip.h"

namespace series::k90 {

namespace {

constexpr int kCaptionId = 103;
constexpr int kIconId = 4;

} // namespace

TDataStringGridForm::TDataStringGridForm(QWidget* parent) : TForm(QStringLiteral("DataStringGridForm"), parent) {
    const int sw = ScreenWidth();
    const auto* digitalMeter = streaming::DigitalMeterForm;
    SetBounds(sw / 4, MainWindowHeight(), sw - sw / 4, digitalMeter ? digitalMeter->OuterHeight() : 0);
    setWindowIcon(LoadIconResource(kIconId));
    setWindowTitle(LoadStr(kCaptionId));
    show();
}

TForm* MakeDataGrid() {
    return new TDataStringGridForm();
}

} // namespace series::k90
