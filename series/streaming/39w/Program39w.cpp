#include "series/streaming/39w/Program39w.h"

#include "displays/PanelText.h"
#include "series/streaming/39w/Getunitfuncstr.h"
#include "series/streaming/39w/Rscomm.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/Main4.h"

namespace series::pt39w {

namespace {

using streaming::FormatRow;
using namespace formats;

constexpr int kPollIntervalMs = 500;

// Code 4 (V with neither AC nor DC) is a volt reading like 5 and 6; 7 (DC and AC) and 0x203 have
// no row.
constexpr FunctionCode kVoltCodes[] = {fc::kVolt, fc::kAcVolt, fc::kDcVolt};
constexpr FunctionCode kAmpereCodes[] = {fc::kAcAmpere, fc::kDcAmpere};
constexpr FunctionCode kFaradCodes[] = {fc::kFarad};

constexpr FormatRow kRows[] = {
    {.Codes = kVoltCodes, .Decimals = streaming::VoltDecimals, .Print = streaming::PrintSigned},
    {.Codes = kAmpereCodes, .Decimals = streaming::AmpereDecimals, .Print = streaming::PrintSigned},
    {.Codes = kFaradCodes, .Decimals = streaming::FaradDecimals, .Print = streaming::PrintFarad},
    kDegrees,
    kOhms,
    kHertz,
};
constexpr streaming::FormatTable kFormats{kRows, kNoFormat};

// The dial of the serial generation, but for code 20, which reads on the 0-6 scale, and V alone
// (code 4), which reads on the 0-10 scale.
constexpr FunctionCode kVoltBit4Codes[] = {fc::kVolt | fc::kVoltSecondMode};
constexpr FunctionCode kVoltAloneCodes[] = {fc::kVolt};
constexpr streaming::DialRow kDialRows[] = {
    {kVoltBit4Codes, streaming::scale::k0To6, std::nullopt},
    {kVoltAloneCodes, streaming::scale::k0To10, std::nullopt},
};
constexpr int64_t kRestFullScale = 6000;
constexpr streaming::DialTable kDial{kDialRows, streaming::scale::k0To6, kRestFullScale, &streaming::kSerialDial};

// The recorder plots an overload of the AC, DC and AC+DC volts and amperes at 6.6 times ten to the
// exponent; V alone (4) and code 20 have no substitute.
constexpr FunctionCode kOverloadCountCodes[] = {fc::kAcVolt,   fc::kDcVolt,   fc::kAcDcVolt,
                                                fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere};
constexpr auto kOverloads = streaming::OverloadTable(kOverloadCountCodes);

} // namespace

streaming::SerialRecorder SubTextRecorder(std::span<const streaming::OverloadRow> overloads) {
    streaming::SerialRecorder recorder;
    recorder.Record = &streaming::kSubTextRecordLayout;
    recorder.TakeSubFields = streaming::TakeSubText;
    recorder.AppendExportLine = streaming::AppendSubTextLine;
    recorder.AppendListLine = streaming::AppendSubTextListLine;
    recorder.Overloads = overloads;
    recorder.ViewerPFLabels = true; // the viewer's sub panels show the sub text behind "PF"
    return recorder;
}

void ShowBlankSubDisplay(streaming::TFormMain&) {
    if (streaming::DigitalMeterForm && streaming::DigitalMeterForm->SubDataPanel)
        SetPanelText(streaming::DigitalMeterForm->SubDataPanel, QStringLiteral(" "));
}

streaming::SerialProgram Description(int modelStringId) {
    streaming::SerialProgram program;
    program.ModelStringId = modelStringId;
    program.OpenLinkPort = OpenLinkPort;
    program.ReadDisplayFrame = ReadDisplayFrame;
    // Linking starts the timer at the form's interval; the read purges the port itself.
    program.PollIntervalMs = kPollIntervalMs;
    program.PortDialog = streaming::PortDialogKind::RadioButtons;
    program.Formats = &kFormats;
    program.UnitTexts = &kUnitTexts;
    program.Dial = &kDial;
    program.FuncPanelPointSize = streaming::HalfWidthPointSize;
    program.ShowSubDisplay = ShowBlankSubDisplay;
    program.Layout = streaming::DigitalLayout::SubUnderMain;
    program.Recorder = SubTextRecorder(kOverloads);
    return program;
}

} // namespace series::pt39w
