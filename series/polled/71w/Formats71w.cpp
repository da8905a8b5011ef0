/*
 * Holds the tables by which a 71w reading becomes display text, an AC/DC text, a full scale and a
 * dial. Each row joins function codes to a rule, and codes without a row fall to the table's own
 * default. The analog rows and the dial rows describe the same needle from two sides, so they have
 * to be changed together.
 */
#include "series/polled/71w/Formats71w.h"

#include "series/polled/PollFormats.h"

namespace series::pt71w {

namespace {

using namespace streaming;

constexpr FunctionCode kNoFunction = 0;
// A reading without annunciator is handled as degrees F once it is printed.
constexpr FunctionCode kNoFunctionHandledAs = fc::kDegreeF;

constexpr FunctionCode kNoFunctionCodes[] = {kNoFunction};
// Percent readings share the volts' decimals and print rule, although the analog meter gives them
// a row of their own.
constexpr FunctionCode kVoltCodes[] = {fc::kVolt, fc::kAcVolt, fc::kAcDcVolt, fc::kVolt | fc::kVoltSecondMode,
                                       fc::kPercent};
constexpr FunctionCode kAmpereCodes[] = {fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere};
constexpr FunctionCode kFaradCodes[] = {fc::kFarad};
// The format, analog and dial tables all use this list, so a code added here changes all three.
constexpr FunctionCode kDegreeCodes[] = {fc::kDegreeC, fc::kDegreeF};
constexpr FunctionCode kOhmCodes[] = {fc::kOhm, fc::kOhmHigh};
constexpr FunctionCode kHertzCodes[] = {fc::kHertz};

constexpr int32_t kKiloHertzFrom = 4;
constexpr int32_t kKiloHertzTo = 6;
constexpr int32_t kKilo = 3;

// Rows with ScalesReading set are the ones without annunciator and the degrees; both take
// PlainDecimals.
constexpr FormatRow kFormatRows[] = {
    {.Codes = kNoFunctionCodes,
     .Decimals = PlainDecimals,
     .Print = polled::FourWholeRule,
     .ScalesReading = true,
     .TreatedAs = kNoFunctionHandledAs},
    {.Codes = kVoltCodes, .Decimals = VoltDecimals, .Print = polled::SignedRule},
    {.Codes = kAmpereCodes, .Decimals = AmpereDecimals, .Print = polled::SignedRule},
    {.Codes = kFaradCodes, .Decimals = FaradDecimals, .Print = polled::FaradRule},
    {.Codes = kDegreeCodes,
     .Decimals = PlainDecimals,
     .Print = PrintWhole,
     .ScalesReading = true,
     .EditValueText = polled::CutDegreeLetter},
    {.Codes = kOhmCodes, .Decimals = ThousandsDecimals, .Print = polled::FiveWideRule},
    // "%04.0f" when n = 3, else "%05.*f": the farads' formats.
    {.Codes = kHertzCodes, .Decimals = HertzDecimals, .Print = polled::FaradRule, .UnreadableText = "----"},
};

// The text depends on the coupling alone, so volts and amperes give the same three texts.
constexpr UnitRow kAcDcRows[] = {
    {fc::kAcDcVolt, "DC+AC"}, {fc::kAcDcAmpere, "DC+AC"}, {fc::kVolt, "DC"},
    {fc::kDcAmpere, "DC"},    {fc::kAcVolt, "AC"},        {fc::kAcAmpere, "AC"},
};

// The analog meter counts the digits of every text with a point, and of a text without one for
// these codes.
constexpr FunctionCode kWholeTextCodes[] = {fc::kVolt,     fc::kAcVolt,    fc::kAcDcVolt,   fc::kFarad,
                                            fc::kDegreeC,  fc::kDegreeF,   fc::kAcAmpere,   fc::kDcAmpere,
                                            fc::kAcDcAmpere, fc::kHertz};
// Hertz and ohms have a full scale that follows the digits shown, in steps of ten; they also stand
// in kZeroToTenCodes.
constexpr FunctionCode kTenToTheDigitsCodes[] = {fc::kHertz, fc::kOhm, fc::kOhmHigh};
constexpr FunctionCode kAcVoltCodes[] = {fc::kAcVolt};
constexpr FunctionCode kPercentCodes[] = {fc::kPercent};
constexpr int32_t kAcVoltMultiplier = 2;
constexpr int32_t kPercentMultiplier = 1;
constexpr int32_t kDegreeMultiplier = 2;

// The rows with a fixed full scale carry a multiplier, while the row that goes by the digits has
// none.
constexpr AnalogRow kAnalogRows[] = {
    {kTenToTheDigitsCodes, TenToTheDigits, std::nullopt},
    {kAcVoltCodes, FixedTenThousand, kAcVoltMultiplier},
    {kPercentCodes, FixedThousand, kPercentMultiplier},
    {kDegreeCodes, FixedTwoThousand, kDegreeMultiplier},
};
// An overload is placed at 5500 / 5000 = 1.1 of full scale, past the end of the dial.
constexpr int64_t kOverloadFullScale = 5000;
constexpr int64_t kOverloadCount = 5500;

// The dial: hertz, AC volts, percent and ohms on the 0-10 scale, degrees on 0-20, all else on 0-5.
constexpr FunctionCode kZeroToTenCodes[] = {fc::kHertz, fc::kAcVolt, fc::kPercent, fc::kOhm, fc::kOhmHigh};
// Each scale has to agree with the code's full scale in kAnalogRows: the ten-based ones go with
// 0-10 and the degrees' 2000 with 0-20. A mismatch would put the needle at a figure that differs
// from the reading.
constexpr DialRow kDialRows[] = {
    {kZeroToTenCodes, scale::k0To10, std::nullopt},
    {kDegreeCodes, scale::k0To20, std::nullopt},
};
constexpr int64_t kRestFullScale = 5000;

} // namespace

// Example: b = 5 gives 2, so a mantissa of 1.234 prints as 123.4 with the kilo prefix; b = 3 lies
// below the kilohertz ranges and stays 3.
int32_t HertzDecimals(int32_t b) {
    return b >= kKiloHertzFrom && b <= kKiloHertzTo ? b - kKilo : b;
}

const FormatTable kFormats{kFormatRows, "----"};
// This is a view of kAcDcRows, not a copy; it stays valid because the array lives as long as the
// program.
const std::span<const UnitRow> kAcDcTexts = kAcDcRows;
const AnalogTable kAnalogScales{kAnalogRows, FiveToTheDigits, kWholeTextCodes, kOverloadFullScale, kOverloadCount};
const DialTable kDial{kDialRows, scale::k0To5, kRestFullScale};

} // namespace series::pt71w
