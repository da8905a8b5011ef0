#include "series/streaming/73w/Program73w.h"

#include "displays/PanelText.h"
#include "platform/ui/Numbers.h"
#include "series/streaming/39w/Program39w.h"
#include "series/streaming/73w/Getunitfuncstr.h"
#include "series/streaming/73w/Rs6232wctrl.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/Main4.h"

#include <cmath>

namespace series::pt73w {

namespace {

using streaming::AnalogRow;
using streaming::FormatRow;
using streaming::PrintInput;
using namespace pt39w::formats;

constexpr int kPollIntervalMs = 750;

// A frame without any function bit is read as degrees F for the rest of the tick; its unit text
// stays empty.
constexpr FunctionCode kNoFunction = 0;
constexpr FunctionCode kNoFunctionShownAs = fc::kDegreeF;

constexpr FunctionCode kNoFunctionCodes[] = {kNoFunction};
constexpr FunctionCode kVoltCodes[] = {fc::kVolt, fc::kAcVolt, fc::kPercent | fc::kPercentVariant};
constexpr FunctionCode kAmpereCodes[] = {fc::kAcAmpere};
constexpr FunctionCode kPowerCodes[] = {kVoltAmpere, kVoltAmpereReactive, kWatt};

constexpr FormatRow kRows[] = {
    {.Codes = kNoFunctionCodes,
     .Decimals = streaming::PlainDecimals,
     .Print = streaming::PrintFourWhole,
     .ScalesReading = true,
     .TreatedAs = kNoFunctionShownAs},
    {.Codes = kVoltCodes, .Decimals = streaming::VoltDecimals, .Print = streaming::PrintSigned},
    {.Codes = kAmpereCodes, .Decimals = streaming::AmpereDecimals, .Print = streaming::PrintSigned},
    {.Codes = kPowerCodes, .Decimals = streaming::PowerDecimals, .Print = streaming::PrintSigned},
    kDegrees,
    kOhms,
    kHertz,
};
constexpr streaming::FormatTable kFormats{kRows, kNoFormat};

// The AC/DC panel: "DC" for V alone (the meter has no DC annunciator), "AC" for AC volts and amperes.
constexpr UnitRow kAcDcRows[] = {{fc::kVolt, "DC"}, {fc::kAcVolt, "AC"}, {fc::kAcAmpere, "AC"}};

// The analog meter counts in scales of five where the 39w's count in six.
constexpr FunctionCode kTenToTheDigitsCodes[] = {fc::kAcVolt, fc::kOhm,  fc::kOhmHigh, kVoltAmpere,
                                                 fc::kHertz,  kVoltAmpereReactive,      kWatt};
constexpr FunctionCode kPercentCodes[] = {fc::kPercent};
constexpr FunctionCode kPercentVariantCodes[] = {fc::kPercent | fc::kPercentVariant};
constexpr AnalogRow kAnalogRows[] = {
    {kTenToTheDigitsCodes, streaming::TenToTheDigits, std::nullopt},
    {kPercentCodes, streaming::FixedThousand, 1},
    {kPercentVariantCodes, streaming::FixedTenThousand, 2},
    {kDegreeCodes, streaming::FixedTwoThousand, 2},
};
// Codes whose display text without a point is all digits.
constexpr FunctionCode kWholeTextCodes[] = {fc::kVolt,     fc::kAcVolt, fc::kDegreeC,        fc::kDegreeF,
                                            fc::kAcAmpere, kVoltAmpere, kVoltAmpereReactive, kWatt};
constexpr int64_t kOverloadFullScale = 5000;
constexpr int64_t kOverloadCount = 5500;
constexpr streaming::AnalogTable kAnalogScales{kAnalogRows, streaming::FiveToTheDigits, kWholeTextCodes,
                                               kOverloadFullScale, kOverloadCount};

// The dial: AC volts, power, ohms, hertz and percent on the 0-10 scale, degrees on 0-20, all else
// (farads, V alone, dBm) on 0-5; the needle rests at 5000.
constexpr FunctionCode kHertzPercentCodes[] = {fc::kHertz, fc::kPercent};
constexpr FunctionCode kAcVoltCodes[] = {fc::kAcVolt};
constexpr streaming::DialRow kDialRows[] = {
    {kHertzPercentCodes, streaming::scale::k0To10, std::nullopt},
    {kAcVoltCodes, streaming::scale::k0To10, std::nullopt},
    {kDegreeCodes, streaming::scale::k0To20, std::nullopt},
    {kPowerCodes, streaming::scale::k0To10, std::nullopt},
    {kPercentVariantCodes, streaming::scale::k0To10, std::nullopt},
    {kOhmCodes, streaming::scale::k0To10, std::nullopt},
};
constexpr int64_t kRestFullScale = 5000;
constexpr streaming::DialTable kDial{kDialRows, streaming::scale::k0To5, kRestFullScale};

constexpr std::string_view kPowerFactorUnit = " PF";

// The recorder plots an overload of V alone, AC volts, AC+DC volts and the amperes at 6.6 times ten
// to the exponent; DC volts (6) and code 20 have no substitute.
constexpr FunctionCode kOverloadCountCodes[] = {fc::kVolt,     fc::kAcVolt,   fc::kAcDcVolt,
                                                fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere};
constexpr auto kOverloads = streaming::OverloadTable(kOverloadCountCodes);

} // namespace

void ShowPowerFactor(streaming::TFormMain& form) {
    auto* meter = streaming::DigitalMeterForm;
    if (meter == nullptr || meter->SubDataPanel == nullptr) return;
    std::string text = " ";
    if (!form.SubValueText.empty()) text.append(form.SubValueText).append(kPowerFactorUnit);
    SetPanelText(meter->SubDataPanel, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

streaming::SerialProgram Description() {
    streaming::SerialProgram program = pt39w::Description(kModelPt73w);
    program.OpenLinkPort = OpenLinkPort;
    program.ReadDisplayFrame = ReadDisplayFrame;
    program.PollIntervalMs = kPollIntervalMs;
    program.Formats = &kFormats;
    program.UnitTexts = &kUnitTexts;
    program.AcDcTexts = kAcDcRows;
    program.AnalogScales = &kAnalogScales;
    program.Dial = &kDial;
    program.ShowSubDisplay = ShowPowerFactor;
    program.Layout = streaming::DigitalLayout::SubUnderMainWhole;
    program.Recorder.Overloads = kOverloads;
    program.Recorder.ShowsPFPanel = true; // the cursor readout shows the power factor
    return program;
}

} // namespace series::pt73w
