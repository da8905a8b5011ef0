/*
 * Supplies the k90-specific tables and steps that Description in ProgramK90.cpp hands to the
 * shared serial program. The tables are keyed by function code: the code of a reading picks its
 * display format, its AC, DC or 3-Ph word, its full scale and its dial. Several tables use the
 * same code list, so an edit to a list reaches each table that names it. ShowSubDisplay and
 * ShowStates take the sub texts, the code and the mode flags from the main form and put them on
 * the digital meter's panels. The text functions beside them touch no form and keep no state.
 */
#include "series/k90/Main4.h"

#include "displays/PanelText.h"
#include "platform/ui/Numbers.h"
#include "series/k90/DigitalMeter.h"
#include "series/k90/FrameDecodeK90.h"
#include "series/streaming/Main4.h"

#include <QLabel>
#include <cmath>

namespace series::k90 {

namespace {

using namespace codes;
using streaming::AnalogRow;
using streaming::FormatRow;
using streaming::PrintInput;

constexpr int32_t kThousands = 3;
// The hertz exponents of a kilohertz and a megahertz range.
constexpr int32_t kKilo = 3, kMega = 6;

constexpr FunctionCode kNoFunction[] = {0};
// The percent variant goes by the volt rule; plain percent is not in this list.
constexpr FunctionCode kVoltCodes[] = {fc::kVolt, fc::kAcVolt, fc::kPercent | fc::kPercentVariant};
constexpr FunctionCode kFaradCodes[] = {fc::kFarad};
constexpr FunctionCode kDegreeCodes[] = {fc::kDegreeC, fc::kDegreeF};
constexpr FunctionCode kOhmCodes[] = {fc::kOhm, fc::kOhmHigh};
constexpr FunctionCode kAmpereCodes[] = {fc::kAcAmpere};
constexpr FunctionCode kPowerCodes[] = {kVoltAmpere, kVoltAmpereReactive, kWatt, kVoltAmpere3Ph, kVoltAmpereReactive3Ph,
                                        kWatt3Ph};
constexpr FunctionCode kHertzCodes[] = {fc::kHertz};
constexpr FunctionCode kAutoCodes[] = {kAuto};

// Serves the "Auto" row, which has no print function; the exponent is ignored.
int32_t NoDecimals(int32_t) {
    return 0;
}

// A minus widens the field from 5 to 6, so the number keeps its places when the sign is added. In
// thousands the value is printed as it stands with three decimals, 1.234 giving "1.234"; other
// points go through PrintScaled.
std::string PrintPower(const PrintInput& in) {
    const char* format = in.Minus ? "%06.*f" : "%05.*f";
    if (in.Decimals == kThousands) return FormatNumber(format, kThousands, in.Value);
    return streaming::PrintScaled(format, in);
}

// Hertz with the point of a kilohertz range (exponent 3) or of a megahertz range (exponent 6);
// the meter's other points have no format.
std::string PrintHertz(const PrintInput& in) {
    // The lines below hold for these two exponents only: one under 3 would ask for a negative
    // number of decimals.
    if (in.Decimals != kKilo && in.Decimals != kMega) return {};
    const char* format = in.Decimals == kKilo ? "%04.*f" : "%05.*f";
    // One formula serves both ranges. At exponent 3 the value 1.234 is multiplied by 10^3 and
    // printed without decimals as "1234"; at exponent 6 the remainder 6 % 6 is 0, so it keeps its
    // size and prints with three decimals as "1.234".
    return FormatNumber(format, in.Decimals - kKilo, in.Value * std::pow(10.0, in.Decimals % kMega));
}

// A display with no function lit is formatted and then handled as degrees F.
constexpr FormatRow kFormatRows[] = {
    {kNoFunction, streaming::PlainDecimals, streaming::PrintFourWhole, true, false, fc::kDegreeF},
    {kVoltCodes, streaming::VoltDecimals, streaming::PrintSigned},
    {kFaradCodes, streaming::FaradDecimals, streaming::PrintFarad},
    {kDegreeCodes, streaming::PlainDecimals, streaming::PrintWhole, true, true},
    {kOhmCodes, streaming::ThousandsDecimals, streaming::PrintFiveWide},
    {kAmpereCodes, streaming::AmpereDecimals, streaming::PrintSigned},
    {kPowerCodes, streaming::PowerDecimals, PrintPower},
    {kHertzCodes, streaming::PlainDecimals, PrintHertz},
    {kAutoCodes, NoDecimals, nullptr},
};

constexpr UnitRow kAcDcRows[] = {
    {fc::kVolt, "DC"},
    {fc::kAcVolt, "AC"},
    {fc::kAcAmpere, "AC"},
    {kVoltAmpere, "AC"},
    {kVoltAmpereReactive, "AC"},
    {kWatt, "AC"},
    {kVoltAmpere3Ph, "3-Ph"},
    {kVoltAmpereReactive3Ph, "3-Ph"},
    {kWatt3Ph, "3-Ph"},
};

// Kept apart from kPowerCodes, so IsPower is false for watt-hours and LagText gives them no text.
constexpr FunctionCode kEnergyCodes[] = {kWattHour, kWattHour3Ph};
constexpr int kEnergyModeWarning = 9015;

// ---- the analog meter ----

// A capacitance in thousands reads to 10^L, else to 5 x 10^(L-1).
int64_t FaradFullScale(int32_t digits, int32_t decimals) {
    // Four digits give 10000 in thousands and 5000 elsewhere.
    return decimals == kThousands ? streaming::PowerOfTen(digits) : streaming::FiveToTheDigits(digits, decimals);
}
// A kilohertz reading of L digits reads to 10^(L-1), others to 10^L.
int64_t HertzFullScale(int32_t digits, int32_t decimals) {
    // Four digits give 1000 for a kilohertz reading and 10000 for the others.
    return streaming::PowerOfTen(decimals == kThousands ? digits - 1 : digits);
}

constexpr FunctionCode kPercentCodes[] = {fc::kPercent};
constexpr FunctionCode kPercentVariantCodes[] = {fc::kPercent | fc::kPercentVariant};
// Both kAnalogRows and kDialRows use this list, so a code added here gets the 10^L full scale and
// the 0-10 dial together. DC volts (fc::kVolt) and AC amperes are absent and fall to the tables'
// other scale, 5 x 10^(L-1) on the 0-5 dial.
constexpr FunctionCode kTenToTheDigitsCodes[] = {fc::kAcVolt, fc::kOhm,    fc::kOhmHigh, kVoltAmpere,
                                                 kVoltAmpereReactive, kWatt, kVoltAmpere3Ph, kVoltAmpereReactive3Ph,
                                                 kWatt3Ph,    kWattHour, kWattHour3Ph};

// Full scale and dial are chosen in separate tables but belong together: degrees run to 2000 on
// the 0-20 dial. Change a row here and its row in kDialRows as a pair, or the pointer stands
// against the wrong figures.
constexpr AnalogRow kAnalogRows[] = {
    {kPercentCodes, streaming::FixedThousand, 1},
    {kDegreeCodes, streaming::FixedTwoThousand, 2},
    {kPercentVariantCodes, streaming::FixedTenThousand, 2},
    {kFaradCodes, FaradFullScale, std::nullopt},
    {kHertzCodes, HertzFullScale, std::nullopt},
    {kTenToTheDigitsCodes, streaming::TenToTheDigits, std::nullopt},
};

// The codes whose display text without a point still counts as digits.
constexpr FunctionCode kWholeTextCodes[] = {fc::kFarad,  fc::kAcVolt,   fc::kVolt,         fc::kAcDcVolt, fc::kDegreeC,
                                            fc::kDegreeF, fc::kDcAmpere, fc::kAcAmpere, fc::kAcDcAmpere, kWatt,
                                            kVoltAmpere, kVoltAmpereReactive, kWatt3Ph, kVoltAmpere3Ph,
                                            kVoltAmpereReactive3Ph, kWattHour, kWattHour3Ph, fc::kHertz};

constexpr streaming::DialRow kDialRows[] = {
    {kDegreeCodes, streaming::scale::k0To20, std::nullopt},
    {kTenToTheDigitsCodes, streaming::scale::k0To10, std::nullopt},
    {kHertzCodes, streaming::scale::k0To10, std::nullopt},
    {kPercentCodes, streaming::scale::k0To10, std::nullopt},
    {kPercentVariantCodes, streaming::scale::k0To10, std::nullopt},
};
// Goes with HertzFullScale: a four-digit kilohertz reading runs to 1000, which is the 10 of the
// 0-10 dial times 100.
constexpr streaming::MultiplierRow kMultipliers[] = {{fc::kHertz, kKilo, "x100"}, {fc::kHertz, kMega, "x1"}};
constexpr int64_t kRestFullScale = 5000;

constexpr int64_t kOverloadFullScale = 5000;
// 5500 of 5000 is 1.1 of full scale, so an overload stands a tenth past the end.
constexpr int64_t kOverloadCount = 5500;


// The length is passed along, so a zero byte inside the text does not cut it short; each byte
// becomes one character.
QString Latin(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Reads the list that also picks the PrintPower format, so a new power code gets its format and
// its lag text from one edit.
bool IsPower(FunctionCode code) {
    return fc::IsAnyOf(code, std::span<const FunctionCode>(kPowerCodes));
}

const streaming::FormatTable kFormats{kFormatRows, "----"};
// The span only points at kAcDcRows, which therefore has to be a namespace-level array.
const std::span<const UnitRow> kAcDcTexts{kAcDcRows};
const streaming::AnalogTable kAnalogScales{.Rows = kAnalogRows,
                                           .OtherFullScale = streaming::FiveToTheDigits,
                                           .WholeTextCodes = kWholeTextCodes,
                                           .OverloadFullScale = kOverloadFullScale,
                                           .OverloadCount = kOverloadCount,
                                           .RealCount = true};
const streaming::DialTable kDial{.Rows = kDialRows, .OtherScale = streaming::scale::k0To5, .RestFullScale = kRestFullScale, .Multipliers = kMultipliers};
const streaming::RefusedReadings kEnergyModes{
    kEnergyCodes, kEnergyModeWarning,
    "The Data logging feature is not supported in KWHr mode\nplease change to active power mode\u2026"};

// A value without a word keeps the blank between them: "12.3" and "" give " 12.3 ".
std::string SubDisplayText(const std::string& subValueText, const std::string& subFuncText) {
    if (subValueText.empty()) return " ";
    return " " + subValueText + " " + subFuncText;
}

// The phase bits count only while the phase indication is on. The names are joined without a
// separator, so L3 and L1 give "A: L3L1".
std::string PhaseText(uint8_t modeFlags) {
    if ((modeFlags & mode::kPhases) == 0) return {};
    std::string text = "A: ";
    if (modeFlags & mode::kL3) text += "L3";
    if (modeFlags & mode::kL2) text += "L2";
    if (modeFlags & mode::kL1) text += "L1";
    return text;
}

// The phase test is the reverse of the one in PhaseText, so at most one of the two texts is
// filled. A clear kALags bit reads as a lead; there is no third state for a power reading.
std::string LagText(FunctionCode code, uint8_t modeFlags) {
    if (!IsPower(code) || (modeFlags & mode::kPhases) != 0) return {};
    return (modeFlags & mode::kALags) ? "A-Lags" : "A-Leads";
}

// Does nothing while there is no digital meter window.
void ShowSubDisplay(streaming::TFormMain& form) {
    if (DigitalMeterForm) SetPanelText(DigitalMeterForm->SubDataPanel, Latin(SubDisplayText(form.SubValueText, form.SubFuncText)));
}

// Writes each state panel on every call, with an empty text when its flag is off; otherwise a
// state that has ended would stay on show.
void ShowStates(streaming::TFormMain& form) {
    auto* meter = DigitalMeterForm;
    if (!meter) return;
    const uint8_t flags = form.ModeFlags;
    SetPanelText(meter->pnlMax, (flags & mode::kPeak) ? QStringLiteral("Peak") : QString());
    SetPanelText(meter->pnlHold, (flags & mode::kHold) ? QStringLiteral("Hold") : QString());
    SetPanelText(meter->pnlALag, Latin(LagText(form.Code, flags)));
    SetPanelText(meter->pnlST1, Latin(PhaseText(flags)));
    // The wire count is shown only with the phase indication, and a clear k4W bit then means "3W".
    const bool phases = (flags & mode::kPhases) != 0;
    SetPanelText(meter->pnl3W4W, phases ? ((flags & mode::k4W) ? QStringLiteral("4W") : QStringLiteral("3W")) : QString());
}

} // namespace series::k90
