/*
 * Holds the display formats and analog full scales of the 6232w program as tables keyed by
 * function code. A format row pairs a rule for the digits before the point with a print rule.
 */
#include "series/polled/6232w/Formats6232w.h"

#include "series/polled/PollFormats.h"

namespace series::pt6232w {

namespace {

using namespace streaming;
using polled::CutDegreeLetter;

constexpr FunctionCode kNoFunction = 0;
constexpr FunctionCode kDecibel = 8192;

// Code 0, with no function lit, has a row of its own and so does not fall to "----".
constexpr FunctionCode kNoFunctionCodes[] = {kNoFunction};
constexpr FunctionCode kVoltCodes[] = {fc::kAcVolt, fc::kDcVolt, fc::kAcDcVolt, fc::kVolt | fc::kVoltSecondMode};
constexpr FunctionCode kAmpereCodes[] = {fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere};
constexpr FunctionCode kFaradCodes[] = {fc::kFarad};
constexpr FunctionCode kDegreeCodes[] = {fc::kDegreeC, fc::kDegreeF};
constexpr FunctionCode kOhmCodes[] = {fc::kOhm, fc::kOhmHigh};
constexpr FunctionCode kHertzCodes[] = {fc::kHertz};

// Degrees need the extra edit because the decoder leaves the "C" or "F" of the last digit in the
// value text, where it would stop the text from reading as a number.
constexpr FormatRow kFormatRows[] = {
    {kNoFunctionCodes, PlainDecimals, polled::FourWholeRule, true},
    {kVoltCodes, VoltDecimals, polled::SignedRule},
    {kAmpereCodes, AmpereDecimals, polled::SignedRule},
    {kFaradCodes, FaradDecimals, polled::FaradRule},
    {.Codes = kDegreeCodes,
     .Decimals = PlainDecimals,
     .Print = polled::DegreeRule,
     .ScalesReading = true,
     .EditValueText = CutDegreeLetter},
    {kOhmCodes, ThousandsDecimals, polled::FiveWideRule},
    {kHertzCodes, ThousandsDecimals, polled::TextWidthRule},
};

constexpr FunctionCode kDecadeCodes[] = {fc::kHertz, kDecibel};
constexpr FunctionCode kPercentCodes[] = {fc::kPercent};
constexpr int32_t kPercentMultiplier = 1;

constexpr AnalogRow kAnalogRows[] = {
    {kDecadeCodes, TenToTheDigits, std::nullopt},
    {kPercentCodes, FixedThousand, kPercentMultiplier},
    {kDegreeCodes, TwiceTenToTheDigits, std::nullopt},
    {kFaradCodes, FaradFiveFullScale, std::nullopt},
};

constexpr int64_t kOverloadFullScale = 5000;
constexpr int64_t kOverloadCount = 5500;

} // namespace

const FormatTable kFormats{kFormatRows, "----"};
// Volts, amperes and ohms have no analog row and take FiveToTheDigits. The empty list sets no
// limit on which texts without a point count as digits.
const AnalogTable kAnalogScales{kAnalogRows, FiveToTheDigits, {}, kOverloadFullScale, kOverloadCount, true};

} // namespace series::pt6232w
