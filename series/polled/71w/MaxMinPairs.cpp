#include "series/polled/71w/MaxMinPairs.h"

#include "platform/ui/Numbers.h"
#include "series/polled/71w/Getunitfuncstr.h"
#include "series/polled/ReadingText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>

namespace series::pt71w {

namespace {

using namespace maxmin_dump;
using series::polled::Contains;
using series::polled::InCodes;

// Header bytes.
constexpr std::size_t kLengthLow = 1, kLengthHigh = 2, kFunction = 11, kVariant = 12, kFlags = 13;
constexpr std::size_t kFirstSummed = 1;
constexpr uint8_t kHertzFlag = 0x80, kDashedOverloadFlag = 0x01;

using fc::kAcAmpere, fc::kAcVolt, fc::kDegreeC, fc::kDegreeF, fc::kHertz, fc::kOhm, fc::kOhmHigh, fc::kVolt;

// The function byte and its code, without and with the variant.
struct FunctionRow {
    uint8_t Function;
    FunctionCode Plain, Variant;
};
constexpr FunctionRow kFunctions[] = {
    {0, kAcAmpere, kAcAmpere}, {1, kAcVolt, kVolt}, {2, kDegreeC, kDegreeF}, {3, kOhm, kOhmHigh}};

// One half of a pair: b0 units and tens, b1 hundreds and thousands, b2 ten-thousands, the range
// (bits 4-5), overload (bit 6) and negative (bit 7).
constexpr std::size_t kHalfBytes = 3;
constexpr uint8_t kLowNibble = 0x0F, kRangeMask = 0x03, kOverloadBit = 0x40, kNegativeBit = 0x80;
constexpr int kRangeShift = 4;

struct Half {
    uint32_t Count = 0;
    uint8_t Range = 0;
    bool Overload = false;
    bool Negative = false;
};

Half HalfOf(std::span<const uint8_t, kHalfBytes> b) {
    Half half;
    // The digit nibbles are taken as they come, above 9 too.
    half.Count = (b[0] & kLowNibble) + 10u * (b[0] >> 4) + 100u * (b[1] & kLowNibble) + 1000u * (b[1] >> 4) +
                 10000u * (b[2] & kLowNibble);
    half.Range = (b[2] >> kRangeShift) & kRangeMask;
    half.Overload = (b[2] & kOverloadBit) != 0;
    half.Negative = (b[2] & kNegativeBit) != 0;
    return half;
}

constexpr const char* kOverloadText = "OL";
constexpr const char* kDashedText = "----";
// Counts print with at least four digits; temperatures drop their last digit and keep three.
constexpr std::size_t kCountDigits = 4, kDegreeCountDigits = 3;
constexpr uint32_t kDegreeDivisor = 10;

std::string ValueText(const DumpHeader& header, const Half& half) {
    std::string text;
    if (half.Overload) {
        if (fc::IsPlainDegree(header.Code)) text = kDashedText;
        else if (fc::Is(header.Code, kOhm)) text = kOverloadText;
        else text = header.DashedOverload ? kDashedText : kOverloadText;
    } else {
        const bool degree = fc::IsPlainDegree(header.Code);
        std::string digits = std::to_string(degree ? half.Count / kDegreeDivisor : half.Count);
        const std::size_t least = degree ? kDegreeCountDigits : kCountDigits;
        if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
        text = series::polled::PointAfterFirst(digits);
    }
    if (half.Negative) text.insert(0, "-");
    return text;
}

// Amperes and hertz keep their range in the exponent; the other functions read at 10^2.
constexpr FunctionCode kRangedCodes[] = {kAcAmpere, kHertz};
constexpr int32_t kFixedExponent = 2;

int32_t Exponent(const DumpHeader& header, const Half& half) {
    return InCodes(kRangedCodes, header.Code) ? half.Range + 1 : kFixedExponent;
}

// The codes shown with the volt formats; hertz ranges of the kilo prefix show their digits
// before it (n = e - 3), as the meter does.
constexpr FunctionCode kSignedCodes[] = {kVolt, kAcVolt, kOhm, kOhmHigh, kAcAmpere, kHertz};
constexpr int32_t kKiloExponent = 3;
constexpr int32_t kFirstKiloRange = 4;
// An overload shows where the exponent puts the point: e = 1 to 4.
constexpr const char* kOverloadByPoint[] = {".OL", "O.L", "OL.", "OL"};

std::string DisplayText(const DumpHeader& header, const Half& half, const std::string& valueText, int32_t e) {
    const std::optional<double> value = ParseFloat(std::string_view(valueText));
    if (InCodes(kSignedCodes, header.Code)) {
        if (!value) {
            const int32_t point = e - 1;
            if (Contains(valueText, 'L') && point >= 0 && point < static_cast<int32_t>(std::size(kOverloadByPoint)))
                return kOverloadByPoint[point];
            return valueText;
        }
        const int32_t n = fc::Is(header.Code, kHertz) && e >= kFirstKiloRange ? e - kKiloExponent : e;
        return series::polled::PrintSigned(n, *value, Contains(valueText, '-')).value_or(valueText);
    }
    if (fc::IsPlainDegree(header.Code) && value)
        return series::polled::PrintScaledFixed(half.Negative ? "%04.0f" : "%03.0f", e, *value).value_or(valueText);
    return valueText;
}

// The plotted value of a half whose texts are no number: a value beyond the range by code,
// negated for a negative reading. The sign is the negative bit's: "----" is an overload, not a
// minus.
struct OverloadValue {
    FunctionCode Code;
    double Value;
    bool TimesRange; // times 10^e
};
constexpr OverloadValue kOverloadValues[] = {{kVolt, 6.6, true}, {kAcVolt, 6.6, true},   {kOhm, 6.6, true},
                                             {kOhmHigh, 660.0, false}, {kAcAmpere, 4.4, true}, {kHertz, 1.1, true}};
constexpr double kDegreeOverload = 1100.0;

float PlottedValue(const DumpHeader& header, const Half& half, const std::string& valueText,
                   const std::string& exponentText, int32_t e) {
    if (const auto value = series::polled::ValueOfTexts(valueText, exponentText)) return static_cast<float>(*value);
    if (fc::IsPlainDegree(header.Code)) return static_cast<float>(half.Negative ? -kDegreeOverload : kDegreeOverload);
    const auto row = std::find_if(std::begin(kOverloadValues), std::end(kOverloadValues),
                                  [&](const OverloadValue& o) { return fc::Is(header.Code, o.Code); });
    // A reading without a function has nothing to plot: the record's empty value.
    if (row == std::end(kOverloadValues)) return 0.0f;
    const double value = row->TimesRange ? row->Value * std::pow(10.0, e) : row->Value;
    return static_cast<float>(half.Negative ? -value : value);
}

// Pairs lie a minute apart: "h:mm'".
std::string PairTime(std::size_t index) {
    const std::size_t minutes = index;
    char text[32];
    std::snprintf(text, sizeof text, "%zu:%02zu'", minutes / 60, minutes % 60);
    return text;
}

series::polled::RecordFields HalfFields(const DumpHeader& header, const Half& half, const std::string& time) {
    const std::string valueText = ValueText(header, half);
    const int32_t e = Exponent(header, half);
    const std::string exponentText = std::to_string(e);
    const int32_t prefixExponent = ExponentOfRange(kUnitTexts, header.Code, exponentText);
    return series::polled::MakeRecordFields(valueText, exponentText, static_cast<int32_t>(header.Code), time,
                                            DisplayText(header, half, valueText, e),
                                            series::polled::PrefixTextOf(kUnitTexts, header.Code, prefixExponent),
                                            series::polled::UnitTextOf(kUnitTexts, header.Code),
                                            PlottedValue(header, half, valueText, exponentText, e));
}

} // namespace

DumpHeader DecodeDumpHeader(std::span<const uint8_t, kHeaderBytes> bytes) {
    DumpHeader header;
    header.Length = bytes[kLengthLow] + 256u * bytes[kLengthHigh];
    header.DashedOverload = (bytes[kFlags] & kDashedOverloadFlag) != 0;
    if ((bytes[kFlags] & kHertzFlag) != 0) {
        header.Code = kHertz;
    } else {
        const auto row = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                      [&](const FunctionRow& f) { return f.Function == bytes[kFunction]; });
        if (row != std::end(kFunctions)) header.Code = bytes[kVariant] == 0 ? row->Plain : row->Variant;
    }
    header.Sum = std::accumulate(bytes.begin() + kFirstSummed, bytes.end(), uint32_t{0});
    return header;
}

bool IsDumpLength(uint32_t length) {
    return length >= kShortestLength;
}

std::size_t DataBytes(const DumpHeader& header) {
    return IsDumpLength(header.Length) ? header.Length - kShortestLength : 0;
}

std::size_t PairCount(const DumpHeader& header) {
    return DataBytes(header) / kPairBytes;
}

uint32_t ChecksumOf(std::span<const uint8_t, kChecksumBytes> bytes) {
    return bytes[0] + (uint32_t{bytes[1]} << 8) + (uint32_t{bytes[2]} << 16);
}

std::string DumpProgressText(std::size_t read, std::size_t total, uint32_t sum) {
    char text[96];
    std::snprintf(text, sizeof text, "Bytes read : %zu of %zu, Chksum: %u", read, total, sum);
    return text;
}

MaxMinRecord DecodePair(const DumpHeader& header, std::size_t index, std::span<const uint8_t, kPairBytes> pair) {
    const std::string time = PairTime(index);
    return {HalfFields(header, HalfOf(pair.first<kHalfBytes>()), time),
            HalfFields(header, HalfOf(pair.last<kHalfBytes>()), time)};
}

} // namespace series::pt71w
