/*
 * Turns the texts of a reading into display text and into numbers for a dial and a limit check,
 * with rules chosen by function code from constant tables. FormatMainValue finds the code's row,
 * derives n from the exponent text and prints the value times 10^n. FillAnalogFields and
 * ComparatorValue work from that display text and go back to the value text only to recognise an
 * overload by its capital L. The zero padding of a print rule therefore also affects the digit
 * count that sets the dial's full scale. Nothing is remembered here between calls: what must
 * outlive an unreadable reading comes in as the previous result or stays in the caller's fields.
 */
#include "series/streaming/ReadingFormat.h"

#include "platform/ui/Numbers.h"
#include "series/streaming/FrameReading.h"
#include "series/streaming/Getunitfuncstr.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace series::streaming {

namespace {

using namespace codes;

// The display keeps three digits after the first; a precision outside 0 to this is no reading's.
constexpr int32_t kDisplayedDigits = 3;
constexpr int32_t kLongestPrecision = 15;
constexpr int32_t kLargestPowerOfTen = 18;

int32_t Precision(int32_t decimals) {
    // The subtraction is done in 64 bits so that an extreme exponent cannot overflow before the
    // clamp. Decimals 1 gives 2 digits, 4 gives 0 and -20 gives 15.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{kDisplayedDigits} - decimals, 0, kLongestPrecision));
}

double Scaled(double value, int32_t decimals) {
    return value * std::pow(10.0, decimals);
}

bool HasCode(std::span<const FunctionCode> codes, FunctionCode code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The result points into the table's own rows, and the first row that lists the code wins.
const FormatRow* RowOf(const FormatTable& table, FunctionCode code) {
    const auto it = std::find_if(table.Rows.begin(), table.Rows.end(),
                                 [code](const FormatRow& row) { return HasCode(row.Codes, code); });
    return it == table.Rows.end() ? nullptr : &*it;
}

std::optional<int64_t> ParseWhole(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // A blank or empty text ends here; otherwise find_last_not_of below is sure to find a
    // character.
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12 3" and "12E3" are refused, as is a number beyond 64
    // bits.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool HasOverload(std::string_view valueText) {
    return valueText.find('L') != std::string_view::npos;
}

constexpr FunctionCode kVoltCodes[] = {kVoltAc, kVoltDc, kVoltAcDc, kVoltBit4};
constexpr FunctionCode kAmpereCodes[] = {kAmpereAc, kAmpereDc, kAmpereAcDc};
constexpr FunctionCode kFaradCodes[] = {kFarad};
constexpr FunctionCode kDegreeCodes[] = {kCelsius, kFahrenheit};
constexpr FunctionCode kOhmCodes[] = {kOhm, kOhmBit8};
constexpr FunctionCode kHertzCodes[] = {kHertz};

// The rows hold spans into the arrays above, which therefore need static storage.
constexpr FormatRow kSerialFormatRows[] = {
    {kVoltCodes, VoltDecimals, PrintSigned},
    {kAmpereCodes, AmpereDecimals, PrintSigned},
    {kFaradCodes, FaradDecimals, PrintFarad},
    {kDegreeCodes, PlainDecimals, PrintWhole, true},
    {kOhmCodes, ThousandsDecimals, PrintFiveWide},
    {kHertzCodes, ThousandsDecimals, PrintFiveWide},
};

constexpr UnitRow kSerialAcDcRows[] = {
    {kVoltAcDc, "DC+AC"}, {kAmpereAcDc, "DC+AC"}, {kVoltDc, "DC"},
    {kAmpereDc, "DC"},    {kVoltAc, "AC"},        {kAmpereAc, "AC"},
};

constexpr FunctionCode kPowerHertzCodes[] = {kVoltAmpere, kVoltAmpereReactive, kWatt, kHertz};
constexpr FunctionCode kPercentCodes[] = {kPercent};
constexpr FunctionCode kPercentBit16Codes[] = {kPercentBit16};

// Rows with a constant full scale also fix the multiplier exponent; the others take the reading's
// Decimals.
constexpr AnalogRow kSerialAnalogRows[] = {
    {kPowerHertzCodes, TenToTheDigits, std::nullopt},
    {kPercentCodes, FixedThousand, 1},
    {kPercentBit16Codes, FixedTenThousand, 2},
    {kDegreeCodes, FixedTwoThousand, 2},
    {kFaradCodes, FaradFullScale, std::nullopt},
};

// Ohms and hertz can be left out: ThousandsDecimals never yields 3, so their printed text keeps at
// least one digit after a point.
constexpr FunctionCode kWholeTextCodes[] = {kVoltAc,    kVoltDc,   kVoltAcDc,   kFarad,       kCelsius, kFahrenheit,
                                            kAmpereAc,  kAmpereDc, kAmpereAcDc, kVoltAmpere,  kVoltAmpereReactive,
                                            kWatt};

constexpr int64_t kOverloadFullScale = 6000;
constexpr int64_t kOverloadCount = 6500;

} // namespace

// ---- the main value ----

int32_t PlainDecimals(int32_t b) {
    return b;
}

int32_t VoltDecimals(int32_t b) {
    // The range -3 to -1 becomes 0 to 2; non-negative exponents pass unchanged.
    return b < 0 ? b + 3 : b;
}

int32_t AmpereDecimals(int32_t b) {
    // The remainder takes the sign of b, so negative exponents land on 1 to 3: -1 gives 2, -2
    // gives 1, and -3 gives 3 rather than 0.
    return b >= 0 ? b : b % 3 + 3;
}

int32_t FaradDecimals(int32_t b) {
    // Without the special case 3 would fold to 0. The sum is 64-bit so that a large b cannot
    // overflow; -1 gives 2 and 4 gives 1.
    return b == 3 ? 3 : static_cast<int32_t>((int64_t{b} + 3) % 3);
}

int32_t ThousandsDecimals(int32_t b) {
    // A negative b stays negative: -1 gives -1, which prints a tenth of the value with four digits
    // after the point.
    return b % 3;
}

// A power reading shows three digits after the range's point.
int32_t PowerDecimals(int32_t b) {
    const int32_t n = b % 3;
    return n == 0 ? 3 : n;
}

std::string PrintScaled(const char* format, const PrintInput& in) {
    return FormatNumber(format, Precision(in.Decimals), Scaled(in.Value, in.Decimals));
}

std::string PrintSigned(const PrintInput& in) {
    // The width counts the sign and the point. With Decimals 1, 1.234 prints as "12.34" in five
    // places and its negative needs six; with Decimals 3 there is no point, so each width is one
    // less.
    const char* format = in.Minus ? (in.Decimals == 3 ? "%05.*f" : "%06.*f") : (in.Decimals == 3 ? "%04.*f" : "%05.*f");
    return PrintScaled(format, in);
}

std::string PrintFarad(const PrintInput& in) {
    // Precision is 0 here and no point is printed, so a width of five would add a leading zero and
    // with it a digit to the dial's count.
    if (in.Decimals == 3) return FormatNumber("%04.0f", Scaled(in.Value, in.Decimals));
    return PrintScaled("%05.*f", in);
}

std::string PrintWhole(const PrintInput& in) {
    return FormatNumber("%03.0f", Scaled(in.Value, in.Decimals));
}

std::string PrintFiveWide(const PrintInput& in) {
    return PrintScaled("%05.*f", in);
}

std::string PrintFourWhole(const PrintInput& in) {
    return FormatNumber("%04.0f", Scaled(in.Value, in.Decimals));
}

const FormatTable kSerialFormats{kSerialFormatRows};

MainValue FormatMainValue(const FormatTable& table, std::string_view valueText, std::string_view exponentText,
                          FunctionCode code, const MainValue& previous) {
    // Starting from the previous result is what lets the early returns below keep its Reading and
    // Decimals.
    MainValue result = previous;
    result.Code = code;
    result.ValueText = std::string(valueText);
    const FormatRow* row = RowOf(table, code);
    if (row != nullptr && row->EditValueText != nullptr) row->EditValueText(result.ValueText);
    // This is a reference, so it must be bound after the row's edit has run and it follows later
    // changes to ValueText.
    const std::string& text = result.ValueText;
    result.DisplayText = text;
    result.PanelText = text;
    // Only the panel text is replaced; DisplayText and ValueText keep what the meter sent.
    const auto unknown = [&] {
        if (table.UnknownCodeText != nullptr) result.PanelText = table.UnknownCodeText;
        return result;
    };
    if (row == nullptr) return unknown();
    if (row->TreatedAs) result.Code = *row->TreatedAs;
    // An overload keeps its text even in a row that has a replacement, because the dial and the
    // comparator look for its L.
    const auto unreadable = [&] {
        if (row->UnreadableText != nullptr && !HasOverload(text))
            result.ValueText = result.DisplayText = result.PanelText = row->UnreadableText;
        return result;
    };
    const std::optional<int> b = ParseInt(exponentText);
    if (!b) return unreadable();
    // Decimals is set before the value is parsed, so an overload carries the decimals of its own
    // range beside the earlier Reading.
    result.Decimals = row->Decimals(*b);
    if (row->Print == nullptr) return result;
    std::string_view number = text;
    if (row->CutsLastCharacter && !number.empty()) number.remove_suffix(1);
    const std::optional<double> value = ParseFloat(number);
    if (!value) return unreadable();
    // The minus is looked for in the whole value text, including a last character cut from the
    // number. The input only views that text, so ValueText must not change before Print has run.
    const PrintInput input{*value, result.Decimals, text.find('-') != std::string::npos, text};
    std::string printed = row->Print(input);
    // This check comes before Reading is stored, so a reading without a text keeps the earlier
    // number, though its Decimals is already the new one.
    if (printed.empty()) return unknown();
    result.Reading = row->ScalesReading ? Scaled(*value, result.Decimals) : *value;
    // A number too long for the field is shown as the meter sent it, as an unreadable one is.
    if (printed.size() > kDisplayTextRoom) return result;
    result.DisplayText = std::move(printed);
    // Copied from DisplayText because printed has just been moved from.
    result.PanelText = result.DisplayText;
    return result;
}

// ---- the sub display, the mode and the AC/DC panel ----

SubValue FormatSubValue(std::string_view subValueText, std::string_view subExponentText, const SubValue& previous) {
    SubValue result = previous;
    result.DisplayText = std::string(subValueText);
    const std::optional<double> value = ParseFloat(subValueText);
    const std::optional<int> decimals = ParseInt(subExponentText);
    // Both texts must parse before either number is stored, so Reading and Decimals stay a
    // matching pair.
    if (!value || !decimals) return result;
    result.Reading = *value;
    result.Decimals = *decimals;
    // A value of 0.06 with Decimals 3 becomes 60 with no point and is padded to "0060".
    result.DisplayText = FormatNumber("%04.*f", Precision(*decimals), Scaled(*value, *decimals));
    return result;
}

std::string ModeText(uint8_t modeFlags) {
    std::string text;
    if (modeFlags & mode::kLoZ) text += "LoZ";
    if (modeFlags & mode::kVfd) text += " VFD";
    return text;
}

std::string_view AcDcText(std::span<const UnitRow> table, FunctionCode code) {
    const auto it =
        std::find_if(table.begin(), table.end(), [code](const UnitRow& row) { return row.Code == code; });
    // The view for an unlisted code has a null data pointer, so callers must go by its size.
    return it == table.end() ? std::string_view() : std::string_view(it->Text);
}

const std::span<const UnitRow> kSerialAcDcTexts{kSerialAcDcRows};

// ---- the analog meter ----

int64_t PowerOfTen(int32_t exponent) {
    int64_t result = 1;
    // 10^18 is the largest power of ten that fits in 64 signed bits; the multiples of 2, 5 and 6
    // below still fit at that limit. A negative exponent gives 1.
    for (int32_t i = 0; i < std::clamp(exponent, 0, kLargestPowerOfTen); ++i) result *= 10;
    return result;
}

int64_t TenToTheDigits(int32_t digits, int32_t) {
    return PowerOfTen(digits);
}

int64_t TwiceTenToTheDigits(int32_t digits, int32_t) {
    return 2 * PowerOfTen(digits);
}

int64_t SixToTheDigits(int32_t digits, int32_t) {
    // Four digits give 6000, the same scale as the count 1234 taken from "12.34".
    return 6 * PowerOfTen(digits - 1);
}

int64_t FiveToTheDigits(int32_t digits, int32_t) {
    return 5 * PowerOfTen(digits - 1);
}

int64_t FixedThousand(int32_t, int32_t) {
    return 1000;
}

int64_t FixedTwoThousand(int32_t, int32_t) {
    return 2000;
}

int64_t FixedTenThousand(int32_t, int32_t) {
    return 10000;
}

int64_t FaradFullScale(int32_t digits, int32_t decimals) {
    return decimals == 3 ? PowerOfTen(digits) : SixToTheDigits(digits, decimals);
}

int64_t FaradFiveFullScale(int32_t digits, int32_t decimals) {
    return decimals == 3 ? PowerOfTen(digits) : FiveToTheDigits(digits, decimals);
}

// The overload count of 6500 lies beyond its full scale of 6000, which puts the reading past the
// end of the scale.
const AnalogTable kSerialAnalogScales{kSerialAnalogRows, SixToTheDigits, kWholeTextCodes, kOverloadFullScale,
                                      kOverloadCount};

void FillAnalogFields(const AnalogTable& table, std::string_view displayText, std::string_view valueText,
                      FunctionCode code, int32_t decimals, AnalogFields& fields) {
    std::string_view t = displayText;
    const auto minus = t.find('-');
    // The sign is written before any return, so it changes even when the other fields are kept.
    fields.Negative = minus != std::string_view::npos ? 1 : 0;
    if (minus != std::string_view::npos) t = t.substr(minus + 1);
    // "-12.34" leaves "1234" here. A text without a point whose code is not listed leaves this
    // empty, which then fails to parse.
    std::string digits;
    if (const auto point = t.find('.'); point != std::string_view::npos)
        digits = std::string(t.substr(0, point)).append(t.substr(point + 1));
    else if (table.EveryTextWhole || HasCode(table.WholeTextCodes, code))
        digits = std::string(t);
    std::optional<double> count;
    if (table.RealCount)
        count = ParseFloat(digits);
    else if (const std::optional<int64_t> whole = ParseWhole(digits))
        count = static_cast<double>(*whole);
    if (!count) {
        if (!HasOverload(valueText)) return;
        fields.FullScale = table.OverloadFullScale;
        fields.Count = static_cast<double>(table.OverloadCount);
        fields.MultiplierExponent = decimals;
        return;
    }
    // Leading zeros count: "05.00" gives "0500", a count of 500 with length 4 and so a full scale
    // of 6000 by the default rule, not 600.
    const auto length = static_cast<int32_t>(digits.size());
    const auto row = std::find_if(table.Rows.begin(), table.Rows.end(),
                                  [code](const AnalogRow& r) { return HasCode(r.Codes, code); });
    fields.Count = *count;
    fields.MultiplierExponent = decimals;
    if (row == table.Rows.end()) {
        fields.FullScale = table.OtherFullScale(length, decimals);
        return;
    }
    fields.FullScale = row->FullScale(length, decimals);
    if (row->MultiplierExponent) fields.MultiplierExponent = *row->MultiplierExponent;
}

// ---- the comparator ----

std::optional<float> ComparatorValue(std::string_view displayText, std::string_view valueText, double hiLimit,
                                     double lowLimit) {
    // A display text that parses wins; the value text is consulted only when it does not.
    if (const std::optional<double> value = ParseFloat(displayText)) return static_cast<float>(*value);
    if (!HasOverload(valueText)) return std::nullopt;
    // Limits of 4 and 10 give a half span of 3, so an overload becomes 13, or 1 when its text has
    // a minus.
    const double halfSpan = (hiLimit - lowLimit) / 2;
    const bool negative = valueText.find('-') != std::string_view::npos;
    return static_cast<float>(negative ? lowLimit - halfSpan : hiLimit + halfSpan);
}

} // namespace series::streaming
