/*
 * Turns the meter's logging memory into records like those of a live reading. DecodeLoggerHeader
 * reads block 0 and works out how many records and blocks there are; UnpackLoggerMemory then
 * reduces the full image to one nibble per byte, page by page; LoggerRecordConverter finally turns
 * each record into texts and a plotted value. The function code comes from the header and holds
 * for the whole recording, while range, interval, sign and overload come with each record. The
 * converter keeps the running time, so it must be given the records in order.
 */
#include "series/polled/6232w/LoggerMemory.h"

#include "platform/ui/Numbers.h"
#include "records/ElapsedTime.h"
#include "series/polled/6232w/Getunitfuncstr.h"
#include "series/polled/ReadingText.h"
#include "series/streaming/ReadingFormat.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace series::pt6232w {

namespace {

using namespace logger_memory;
using series::polled::Contains;
using series::polled::InCodes;
using series::polled::PrintScaled;
using series::polled::PrintScaledFixed;
using series::polled::PrintSigned;

constexpr int kNibbleShift = 2;
constexpr uint8_t kNibbleMask = 0x0F;

uint8_t NibbleOf(uint8_t byte) {
    return (byte >> kNibbleShift) & kNibbleMask;
}

// Header nibbles, lowest first.
constexpr std::size_t kEndPointerNibble = 192, kEndPointerNibbles = 4;
constexpr std::size_t kPageNibble = 196, kPageNibbles = 2;
constexpr std::size_t kFlagsNibble = 222, kFunctionNibble = 223;
constexpr uint8_t kAlternateFlag = 1, kFrequencyFlag = 8;

// The first nibble is the lowest: 0, 7, 0, 0 give 0x0070 = 112. The caller keeps first + count
// inside the block.
uint32_t NibblesValue(std::span<const uint8_t> block, std::size_t first, std::size_t count) {
    uint32_t value = 0;
    for (std::size_t k = 0; k < count; ++k) value |= uint32_t{NibbleOf(block[first + k])} << (4 * k);
    return value;
}

// Pages: 64 KiB each; page 0's records start after the header's 224 bytes. S counts two bytes a
// step from the page's start, so that the first record of page 0 is S = 112 and of page p, S = 1.
constexpr std::size_t kPageBytes = 65536;
constexpr std::size_t kPage0Start = 224, kPageStartOffset = 2;
// These are the byte offsets above counted in steps of two: 224 = 2 x 112 and 2 = 2 x 1. Change
// both lines together, or the record count and the place of the records no longer agree.
constexpr int32_t kPage0FirstPointer = 112, kPageFirstPointer = 1;
constexpr int32_t kPointerStepsPerRecord = 3;
// The end pointer stands at the start of the last record, so that record's own six bytes are added
// to the length.
constexpr int64_t kTrailingBytes = 6;

// Records, R0 to R5.
constexpr std::size_t kRange = 0, kInterval = 1, kValueLow = 2, kValueMid = 3, kValueHigh = 4, kFlags = 5;
// R5 is shared: bits 0 and 1 are bits 12 and 13 of the count, which therefore ends at 16383, bit 2
// is the sign and bit 3 the overload.
constexpr uint8_t kValueTopBits = 0x3, kNegative = 0x4, kOverload = 0x8;

// The codes a header gives, and the two of the overload table that the shared names lack.
using fc::kAcAmpere, fc::kAcDcAmpere, fc::kAcVolt, fc::kDcAmpere, fc::kDcVolt, fc::kDecibel, fc::kDegreeC,
    fc::kDegreeF, fc::kFarad, fc::kHertz, fc::kOhm, fc::kOhmHigh, fc::kPercent;
constexpr FunctionCode kVoltBit4 = fc::kVolt | fc::kVoltSecondMode; // 20
constexpr FunctionCode kPercentDc = fc::kPercent | fc::kDc;        // 2050

// Each switch position: its code in the alternate mode and without it, and how its exponent text
// follows from the range R0 (R0 + offset, empty above the highest range, or a fixed exponent).
struct SwitchFunction {
    uint8_t Function;
    FunctionCode AlternateCode, PlainCode;
    int32_t AlternateOffset, PlainOffset;
    uint8_t HighestRange = kNibbleMask;
    // When set, the range nibble is not looked at. A temperature has 2 here: count 25 is written
    // as 0.25, and 0.25E2 is 25 degrees.
    std::optional<int32_t> FixedExponent = std::nullopt;
};
// Positions 7 to 9 give the same ampere codes and differ only in the offset: range 1 means
// exponent 1, -1 or -3. Position 3 ends at range 1; a higher range has no exponent and its record
// is not converted.
constexpr SwitchFunction kSwitchFunctions[] = {
    {1, kAcVolt, kAcVolt, 0, 0},
    {2, kDcVolt, kDcVolt, 0, 0},
    {3, kAcVolt, kDcVolt, -2, -2, 1},
    {4, kVoltBit4, kFarad, 0, -2},
    {5, kDegreeF, kDegreeC, 0, 0, kNibbleMask, 2},
    {6, kOhmHigh, kOhm, 1, 1},
    {7, kAcAmpere, kDcAmpere, 0, 0},
    {8, kAcAmpere, kDcAmpere, -2, -2},
    {9, kAcAmpere, kDcAmpere, -4, -4},
};
// Function 0, a function above 9, or a frequency recording: the range is the exponent.
constexpr SwitchFunction kRangeIsExponent{0, 0, 0, 0, 0};

// The result refers to a constant table entry, so it stays valid. The fallback entry carries code
// 0 and no offset.
const SwitchFunction& SwitchFunctionOf(uint8_t function) {
    const auto it = std::find_if(std::begin(kSwitchFunctions), std::end(kSwitchFunctions),
                                 [function](const SwitchFunction& f) { return f.Function == function; });
    return it == std::end(kSwitchFunctions) ? kRangeIsExponent : *it;
}

// A frequency recording overrides the switch position, whose offsets would be wrong for it.
// Position 4 at range 1 gives "1" in the alternate mode and "-1" as a capacitance.
std::string ExponentText(const LoggerHeader& header, uint8_t range) {
    const SwitchFunction& f = header.Frequency ? kRangeIsExponent : SwitchFunctionOf(header.Function);
    if (f.FixedExponent) return std::to_string(*f.FixedExponent);
    if (range > f.HighestRange) return {};
    return std::to_string(range + (header.Alternate ? f.AlternateOffset : f.PlainOffset));
}

// Interval codes 0 to 7; 8 to 15 keep the interval before. Code 0 is the fastest rate of the
// function.
constexpr int64_t kIntervalMs[] = {0, 1000, 20000, 40000, 60000, 120000, 240000, 480000};
// Also the last index of kIntervalMs, so the two change together. Entry 0 of that table is not
// used: Convert asks FastestIntervalMs for code 0.
constexpr uint8_t kLastIntervalCode = 7;
constexpr FunctionCode kFastCodes[] = {kAcVolt, kDcVolt, kAcAmpere, kDcAmpere};
constexpr int64_t kFastMs = 50, kHertzMs = 400, kOtherFastestMs = 200;

// The second volt mode, code 20, is not among the fast codes and so runs at 200 ms.
int64_t FastestIntervalMs(FunctionCode code) {
    if (InCodes(kFastCodes, code)) return kFastMs;
    return fc::Is(code, kHertz) ? kHertzMs : kOtherFastestMs;
}

// Counts are printed with at least four digits, temperatures with three.
constexpr std::size_t kCountDigits = 4, kDegreeCountDigits = 3;
constexpr const char* kOverloadText = "OL";

std::string ValueText(FunctionCode code, std::span<const uint8_t, kRecordNibbles> r) {
    std::string text;
    if ((r[kFlags] & kOverload) != 0) {
        text = kOverloadText;
    } else {
        // Twelve bits come from R2 to R4 and two from R5. The count 1234 is 0x4D2, stored as R2 =
        // 2, R3 = 13, R4 = 4.
        const uint32_t count = r[kValueLow] | r[kValueMid] << 4 | r[kValueHigh] << 8 | (r[kFlags] & kValueTopBits) << 12;
        std::string digits = std::to_string(count);
        const std::size_t least = fc::IsPlainDegree(code) ? kDegreeCountDigits : kCountDigits;
        // The zeros keep the scale once the point is set after the first digit: 12 becomes "0012"
        // and then "0.012", where unpadded it would read "1.2".
        if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
        text = series::polled::PointAfterFirst(digits);
    }
    // The sign goes on last, so it counts neither in the padding nor in the place of the point; an
    // overload can carry it too, as "-OL".
    if ((r[kFlags] & kNegative) != 0) text.insert(0, "-");
    return text;
}

// How the display shows a reading of a code: the digits before the point (n) from the exponent e,
// the format, and whether an overload shows its point.
enum class Print { Signed, Farad, Degree, FiveWide, Hertz };
struct DisplayRule {
    std::span<const FunctionCode> Codes;
    series::streaming::DecimalsRule Decimals;
    Print Format;
    bool OverloadByPoint;
};
constexpr FunctionCode kVoltCodes[] = {kAcVolt, kDcVolt, kVoltBit4};
constexpr FunctionCode kAmpereCodes[] = {kAcAmpere, kDcAmpere, kAcDcAmpere};
constexpr FunctionCode kFaradCodes[] = {kFarad};
constexpr FunctionCode kDegreeCodes[] = {kDegreeC, kDegreeF};
constexpr FunctionCode kOhmCodes[] = {kOhm, kOhmHigh};
constexpr FunctionCode kHertzCodes[] = {kHertz};
// A code without a row, such as 0, shows its value text unchanged. Degrees and hertz keep the
// plain overload text whatever the range.
constexpr DisplayRule kDisplayRules[] = {
    {kVoltCodes, series::streaming::VoltDecimals, Print::Signed, true},
    {kAmpereCodes, series::streaming::AmpereDecimals, Print::Signed, true},
    {kFaradCodes, series::streaming::FaradDecimals, Print::Farad, true},
    {kDegreeCodes, series::streaming::PlainDecimals, Print::Degree, false},
    {kOhmCodes, series::streaming::ThousandsDecimals, Print::FiveWide, true},
    {kHertzCodes, series::streaming::ThousandsDecimals, Print::Hertz, false},
};

// An overload shows where the range puts the point: n = 0 to 3.
constexpr const char* kOverloadByPoint[] = {".OL", "O.L", "OL.", "OL"};

std::optional<std::string> Printed(Print format, int32_t n, double value, std::string_view valueText) {
    switch (format) {
    case Print::Signed:
        // The sign is taken from the text, so "-0.000" still counts as negative.
        return PrintSigned(n, value, Contains(valueText, '-'));
    case Print::Farad:
        // With all displayed digits before the point there are no decimals left, so the
        // whole-number format is used.
        return n == series::polled::kDisplayedDigits ? PrintScaledFixed("%04.0f", n, value) : PrintScaled("%05.*f", n, value);
    case Print::Degree:
        return PrintScaledFixed("%03.0f", n, value);
    case Print::FiveWide:
        return PrintScaled("%05.*f", n, value);
    case Print::Hertz: {
        // As wide as the value text without its point, with as many decimals as it leaves.
        const auto length = static_cast<int32_t>(valueText.size());
        // "1.234" has five characters, which gives a width of 4 and 3 - n decimals; n = 1 leaves
        // two.
        const std::string widthFormat = "%0" + std::to_string(length - 1) + ".*f";
        return PrintScaled(widthFormat.c_str(), n, length - 2 - n, value);
    }
    }
    return std::nullopt;
}

// The value text is a number or an overload. A number is printed by the rule of its code; an
// overload gets its point from the same n, so n = 1 shows "O.L".
std::string DisplayText(FunctionCode code, std::string_view valueText, int32_t e) {
    const auto rule = std::find_if(std::begin(kDisplayRules), std::end(kDisplayRules),
                                   [code](const DisplayRule& r) { return InCodes(r.Codes, code); });
    const std::string text(valueText);
    if (rule == std::end(kDisplayRules)) return text;
    const int32_t n = rule->Decimals(e);
    const std::optional<double> value = ParseFloat(valueText);
    if (!value) {
        // The exponent can lead to an n outside 0 to 3, so it is checked before it indexes the
        // table; the text is then shown as it is.
        if (rule->OverloadByPoint && n >= 0 && n < static_cast<int32_t>(std::size(kOverloadByPoint)))
            return kOverloadByPoint[n];
        return text;
    }
    return Printed(rule->Format, n, *value, valueText).value_or(text);
}

// The plotted value of an overload: a value beyond the range's end, by code.
struct OverloadValue {
    std::span<const FunctionCode> Codes;
    double Value;
    bool TimesRange; // times 10^e
};
constexpr FunctionCode kBeyondFiveCodes[] = {kAcVolt, kDcVolt, kFarad, kOhm, kAcAmpere, kDcAmpere, kAcDcAmpere, kHertz};
constexpr FunctionCode kSecondVoltCodes[] = {kVoltBit4};
constexpr FunctionCode kSecondOhmCodes[] = {kOhmHigh};
constexpr FunctionCode kPercentCodes[] = {kPercent, kPercentDc};
constexpr FunctionCode kDecibelCodes[] = {kDecibel};
// With the range factor, an AC volt overload at exponent 2 plots 5.5 x 100 = 550; the rows marked
// false plot the same value at each exponent.
constexpr OverloadValue kOverloadValues[] = {
    {kBeyondFiveCodes, 5.5, true}, {kSecondVoltCodes, 2.2, true}, {kDegreeCodes, 1000.0, false},
    {kSecondOhmCodes, 550.0, false}, {kPercentCodes, 110.0, false}, {kDecibelCodes, 1100.0, false},
};

// Gives the number itself when the texts hold one, else the substitute of an overload with its
// sign, so "-OL" in DC volts at exponent 0 plots -5.5. An overload of a code without a row gives
// nothing.
std::optional<double> PlottedValue(FunctionCode code, std::string_view valueText, std::string_view exponentText,
                                   int32_t e) {
    if (const auto value = series::polled::ValueOfTexts(valueText, exponentText)) return value;
    if (!Contains(valueText, 'L')) return std::nullopt;
    const auto row = std::find_if(std::begin(kOverloadValues), std::end(kOverloadValues),
                                  [code](const OverloadValue& o) { return InCodes(o.Codes, code); });
    if (row == std::end(kOverloadValues)) return std::nullopt;
    const double value = row->TimesRange ? row->Value * std::pow(10.0, e) : row->Value;
    return Contains(valueText, '-') ? -value : value;
}

FunctionCode CodeOf(const LoggerHeader& header) {
    if (header.Frequency) return kHertz;
    const SwitchFunction& f = SwitchFunctionOf(header.Function);
    return header.Alternate ? f.AlternateCode : f.PlainCode;
}

} // namespace

LoggerHeader DecodeLoggerHeader(std::span<const uint8_t, kBlockBytes> block0) {
    LoggerHeader header;
    header.EndPointer = static_cast<uint16_t>(NibblesValue(block0, kEndPointerNibble, kEndPointerNibbles));
    header.Page = static_cast<uint8_t>(NibblesValue(block0, kPageNibble, kPageNibbles));
    const uint8_t flags = NibbleOf(block0[kFlagsNibble]);
    header.Alternate = (flags & kAlternateFlag) != 0;
    header.Frequency = (flags & kFrequencyFlag) != 0;
    header.Function = NibbleOf(block0[kFunctionNibble]);
    // Reads Frequency, Function and Alternate from the header, so it has to come after they are
    // set.
    header.Code = CodeOf(header);
    // A page out of range returns before any count is worked out; IsUsableHeader turns such a
    // header down by its page.
    if (header.Page > kLastPage) return header;

    const int32_t s = header.EndPointer;
    // The pointer marks the last record, hence the + 1: on page 0, S = 112 is one record and S =
    // 115 two. On later pages the records of the pages before are added.
    header.RecordCount = header.Page == 0
                             ? (s - kPage0FirstPointer) / kPointerStepsPerRecord + 1
                             : (s - kPageFirstPointer) / kPointerStepsPerRecord + PageBase(header.Page) + 1;
    // For S = 115 on page 0 this is 230 + 6 = 236, the end of the second record. It is a length in
    // the image, so the header and the gaps at page starts are included.
    header.TransferLength = 2 * int64_t{s} + int64_t{kPageBytes} * header.Page + kTrailingBytes;
    // Rounds up, so a last block that is only partly needed is still counted.
    header.BlockCount = (header.TransferLength + int64_t{kBlockBytes} - 1) / int64_t{kBlockBytes};
    return header;
}

// The count can come out below 1: S = 0 on page 0 gives -36. Test this before sizing anything by
// RecordCount.
bool IsUsableHeader(const LoggerHeader& header) {
    return header.Page <= kLastPage && header.RecordCount >= 1;
}

// Page 1 starts at 65536 + 2 = 65538. The page is not checked here; UnpackLoggerRecords does that
// first.
std::size_t PageStart(int page) {
    return page == 0 ? kPage0Start : static_cast<std::size_t>(page) * kPageBytes + kPageStartOffset;
}

// The number of records on the pages before this one, which is also the index of the page's first
// record.
int32_t PageBase(int page) {
    return page == 0 ? 0 : kPage0Records + (page - 1) * kPageRecords;
}

// Writes to the place that follows from the page number, so the pages may come in any order. Both
// ranges are checked before the first write; on false, loggerRecords is unchanged.
bool UnpackLoggerRecords(int page, int32_t count, std::span<const uint8_t> image, std::span<uint8_t> loggerRecords) {
    // Negative values must be caught before the casts below, which would turn them into huge
    // sizes.
    if (page < 0 || page > kLastPage || count < 0) return false;
    const std::size_t records = static_cast<std::size_t>(count);
    const std::size_t from = PageStart(page);
    const std::size_t to = static_cast<std::size_t>(PageBase(page)) * kRecordNibbles;
    if (from + records * kRecordNibbles > image.size() || to + records * kRecordNibbles > loggerRecords.size())
        return false;
    std::transform(image.begin() + static_cast<std::ptrdiff_t>(from),
                   image.begin() + static_cast<std::ptrdiff_t>(from + records * kRecordNibbles),
                   loggerRecords.begin() + static_cast<std::ptrdiff_t>(to), NibbleOf);
    return true;
}

std::optional<std::vector<uint8_t>> UnpackLoggerMemory(const LoggerHeader& header, std::span<const uint8_t> image) {
    if (!IsUsableHeader(header)) return std::nullopt;
    std::vector<uint8_t> records(static_cast<std::size_t>(header.RecordCount) * kRecordNibbles);
    for (int page = 0; page <= header.Page; ++page) {
        // The pages before the last are full and end where the next begins; the last ends at the
        // record count.
        const int32_t last = page == header.Page ? static_cast<int32_t>(header.RecordCount)
                                                 : PageBase(page + 1);
        // An image too short for the header's count fails as a whole, and no partial list is
        // returned.
        if (!UnpackLoggerRecords(page, last - PageBase(page), image, records)) return std::nullopt;
    }
    return records;
}

LoggerRecordConverter::LoggerRecordConverter(const LoggerHeader& header) : header_(header) {}

// Call it once per record, in order. The interval and the time are updated before anything can
// fail, so a record that gives no result still moves the clock and later ones keep their times.
std::optional<series::polled::RecordFields>
LoggerRecordConverter::Convert(std::span<const uint8_t, kRecordNibbles> record) {
    const FunctionCode code = header_.Code;
    // The check also keeps the index inside kIntervalMs.
    if (record[kInterval] <= kLastIntervalCode)
        intervalMs_ = record[kInterval] == 0 ? FastestIntervalMs(code) : kIntervalMs[record[kInterval]];
    // A record's own interval is the time since the one before it, so the first adds nothing. If
    // the second has code 2 and the third code 9, each adds 20000 ms, as code 9 keeps the last
    // interval.
    if (!first_) elapsedMs_ += intervalMs_;
    first_ = false;

    const std::string valueText = ValueText(code, record);
    const std::string exponentText = ExponentText(header_, record[kRange]);
    const std::optional<int> e = ParseInt(std::string_view(exponentText));
    // An empty exponent text, from a range above the position's highest, ends the conversion here.
    if (!e) return std::nullopt;
    const std::optional<double> value = PlottedValue(code, valueText, exponentText, *e);
    if (!value) return std::nullopt;

    const int32_t prefixExponent = ExponentOfRange(kUnitTexts, code, exponentText);
    return series::polled::MakeRecordFields(valueText, exponentText, static_cast<int32_t>(code),
                                            ElapsedTimeText(elapsedMs_), DisplayText(code, valueText, *e),
                                            series::polled::PrefixTextOf(kUnitTexts, code, prefixExponent),
                                            series::polled::UnitTextOf(kUnitTexts, code), static_cast<float>(*value));
}

} // namespace series::pt6232w
