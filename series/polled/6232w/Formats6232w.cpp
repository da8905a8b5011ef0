#include "series/polled/6232w/Formats6232w.h"

#include "series/polled/PollFormats.h"

namespace series::pt6232w {

namespace {

using namespace streaming;
using polled::CutDegreeLetter;

constexpr FunctionCode kNoFunction = 0;
constexpr FunctionCode kDecibel = 8192;

constexpr FunctionCode kNoFunctionCodes[] = {kNoFunction};
constexpr FunctionCode kVoltCodes[] = {fc::kAcVolt, fc::kDcVolt, fc::kAcDcVolt, fc::kVolt | fc::kVoltSecondMode};
constexpr FunctionCode kAmpereCodes[] = {fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere};
constexpr FunctionCode kFaradCodes[] = {fc::kFarad};
constexpr FunctionCode kDegreeCodes[] = {fc::kDegreeC, fc::kDegreeF};
constexpr FunctionCode kOhmCodes[] = {fc::kOhm, fc::kOhmHigh};
constexpr FunctionCode kHertzCodes[] = {fc::kHertz};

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

constexpr FunctionCode kEndOfRangeCodes[] = {fc::kAcVolt,   fc::kDcVolt,   fc::kAcDcVolt, fc::kFarad,
                                             fc::kOhm,      fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere,
                                             fc::kHertz};
constexpr FunctionCode kSecondVoltCodes[] = {fc::kVolt | fc::kVoltSecondMode};
constexpr FunctionCode kElevenHundredCodes[] = {fc::kDegreeC, fc::kDegreeF, kDecibel};
constexpr FunctionCode kHighOhmCodes[] = {fc::kOhmHigh};
constexpr FunctionCode kPercentOverloadCodes[] = {fc::kPercent, fc::kPercent | fc::kDc};

constexpr OverloadRow kOverloadRows[] = {
    {kEndOfRangeCodes, 5.5},    {kSecondVoltCodes, 2.2},  {kElevenHundredCodes, 1100, false},
    {kHighOhmCodes, 500, false}, {kPercentOverloadCodes, 110, false},
};

} // namespace

const FormatTable kFormats{kFormatRows, "----"};
const std::span<const OverloadRow> kOverloads = kOverloadRows;
const AnalogTable kAnalogScales{kAnalogRows, FiveToTheDigits, {}, kOverloadFullScale, kOverloadCount, true};

} // namespace series::pt6232w
