/*
 * Copies one live reading, works out its plotted numbers and packs both into a sample node. Data
 * runs from CopySampleReading through ConvertSample to MakeSampleNode, with no state kept between
 * calls; what differs between series arrives in TSampleRules. ConvertSample cleans each text
 * before valuing it, because MainValue and SubValue expect cleaned texts and try them as a number,
 * then as an overload, then as an open input. The two sides fail differently: an unreadable main
 * text drops the whole sample, while an unreadable sub text is stored as 0.
 */
#include "recorder/SampleValue.h"

#include "link/FunctionCode.h"
#include "records/FixedText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr float kDegreeCOpen = 1375.0f; // open thermocouple input, degrees C
constexpr float kDegreeFOpen = 2510.0f; // the same in degrees F
constexpr float kOverloadPercent = 110.0f;
constexpr float kOverloadDecibel = 1100.0f;
constexpr double kMicro = 1e6; // farads are plotted in microfarads
constexpr double kNano = 1e9;  // siemens in nanosiemens

// The sub display knows the degree letters and open inputs of T2 alone.
constexpr FunctionCode kSubCelsius = fc::kT2 | fc::kDegreeC;
constexpr FunctionCode kSubFahrenheit = fc::kT2 | fc::kDegreeF;

// Overloaded readings that count as their counts on their range.
bool IsCountOverload(FunctionCode code) {
    // Farads also use Counts, but MainValue handles them apart because they need the factor kMicro
    // as well.
    switch (fc::Classify(code).quantity) {
    case fc::Quantity::Volt:
    case fc::Quantity::Ohm:
    case fc::Quantity::Ampere:
        return true;
    default:
        return false;
    }
}

// The open-input value of a degree for an input open above (sign 1) or below (sign -1).
std::optional<float> OpenInputValue(fc::Degree degree, float sign) {
    if (degree == fc::Degree::Celsius) return sign * kDegreeCOpen;
    if (degree == fc::Degree::Fahrenheit) return sign * kDegreeFOpen;
    return std::nullopt;
}

bool Contains(const std::string& text, char c) {
    return text.find(c) != std::string::npos;
}

std::string TrimRight(std::string text) {
    // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return TrimRight(text.substr(first));
}

// Steps shared by both displays: padding and the sign position.
std::string CleanText(const std::string& data, bool minus, const TSampleRules& rules) {
    // Blanks matter in an overload text because DigitPosition counts characters: "0L  " gives
    // position 3 and the trimmed "0L" gives 1, a factor of 100 in the substitute. Leading blanks
    // therefore stay, and the sign position is left in place for DigitPosition to skip.
    if (Contains(data, 'L'))
        return rules.OverloadAlwaysTrimmed || Contains(data, '.') ? TrimRight(data) : data;
    // With minus set the first character is the sign position, whatever it holds, and a "-" takes
    // its place: "- 1.234" becomes "-1.234". Empty data gives a lone "-", which is no number.
    if (minus) return "-" + Trim(data.empty() ? data : data.substr(1));
    return Trim(data);
}

std::string DropDegreeLetter(std::string text) {
    // The letter is searched anywhere but the last character is what goes, so the text must
    // already have lost its trailing blanks.
    if (!text.empty() && (Contains(text, 'C') || Contains(text, 'F'))) text.pop_back();
    return text;
}

std::optional<double> ParseNumber(const std::string& text) {
    const std::string trimmed = Trim(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // std::from_chars does not accept a leading plus, so one is skipped here; a lone "+" then
    // counts as empty.
    if (first != last && *first == '+') ++first;
    if (first == last) return std::nullopt;
    // Only decimal numbers: no "inf", "nan" or hexadecimal forms.
    for (const char* p = first; p != last; ++p)
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' || *p == '+' ||
              *p == 'E' || *p == 'e'))
            return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The whole text must be used up. "1.5E" with no digits after the E stops at the E and is no
    // number.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

// A reading as the float the records keep; none when it does not fit one.
std::optional<float> Single(double value) {
    // Converting a double beyond the float's range is undefined behaviour, so the range is checked
    // before the cast.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

int ParseExponent(const std::string& text) {
    const std::string trimmed = Trim(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // An empty or unreadable exponent counts as 0, so an overload display without one is scaled by
    // its digit position alone.
    return error == std::errc() && end == last ? value : 0;
}

// The position of the display's first digit relative to its decimal point.
int DigitPosition(const std::string& text, bool minus) {
    // The sign position is no digit and must not be counted, so it is removed first.
    const std::string digits = minus && !text.empty() ? text.substr(1) : text;
    const auto point = digits.find('.');
    if (point == std::string::npos) return static_cast<int>(digits.size()) - 1;
    // The result is the point's index less one: "0.L" has its point at 1 and gives 0, "00.L" gives
    // 1 and ".0L" gives -1.
    return static_cast<int>(point) + 1 - 2;
}

double Scaled(double base, int d, int x, double extra = 1.0) {
    // With a base of 6.6, the text "0.L" (d = 0) and the exponent "+3" (x = 3), the result is 6.6
    // x 1 x 1000 = 6600.
    return base * std::pow(10.0, d) * std::pow(10.0, x) * extra;
}

// Whether text is one of the open-input texts, and which: 1 above, -1 below.
std::optional<float> OpenInputSign(const std::string& text, const TOpenInputTexts& open) {
    if (text == open.Above) return 1.0f;
    if (text == open.Below) return -1.0f;
    return std::nullopt;
}

// The value text of the sub display, cleaned as the main display's.
std::string SubValueText(const std::string& data, bool minus, uint32_t codeFull, const TSampleRules& rules) {
    std::string text = CleanText(data, minus, rules);
    // The letter has to go before SubValue runs, since ParseNumber rejects a text such as "23.5C".
    if (rules.SubDegreeLetter && fc::IsAnyOf(codeFull, {kSubCelsius, kSubFahrenheit}))
        text = DropDegreeLetter(text);
    return text;
}

// The plotted number of a cleaned main text; none when the sample is to be dropped.
std::optional<float> MainValue(const std::string& text, const std::string& exponent, bool minus,
                               uint32_t codeFull, const TSampleRules& rules) {
    const fc::Quantity quantity = fc::Classify(codeFull).quantity;
    // The decibel display carries no exponent, also with the ohm annunciator lit.
    const bool decibel = fc::IsAnyOf(codeFull, {fc::kDecibel, fc::kOhmDecibel});
    // A number beyond the float's range (a display whose digits spell "8E88") is no number either.
    if (auto number = ParseNumber(decibel ? text : text + "E" + exponent)) {
        // The sign is already in the text, put there by CleanText. A farad reading "4.7" with
        // exponent "-6" becomes 4.7E-6 x 10^6 = 4.7 for the plot.
        double v = *number;
        if (quantity == fc::Quantity::Farad) v *= kMicro;
        if (quantity == fc::Quantity::Siemens) v *= kNano;
        if (const auto single = Single(v)) return single;
    }
    const int d = DigitPosition(text, minus);
    const int x = ParseExponent(exponent);
    if (Contains(text, 'L')) {
        const TOverloadSubstitutes& o = rules.Overload;
        double v = 0;
        // This test comes first because a dropped code may also belong to a quantity that has a
        // substitute below.
        if (fc::IsAnyOf(codeFull, o.Dropped))
            return std::nullopt;
        else if (IsCountOverload(codeFull))
            v = Scaled(o.Counts, d, x);
        else if (quantity == fc::Quantity::Farad)
            v = Scaled(o.Counts, d, x, kMicro);
        else if (quantity == fc::Quantity::Hertz)
            v = Scaled(o.MainHertz, d, x);
        else if (quantity == fc::Quantity::Siemens)
            v = Scaled(o.Siemens, d, x, kNano);
        else if (quantity == fc::Quantity::Percent)
            v = kOverloadPercent;
        else if (quantity == fc::Quantity::Decibel)
            v = kOverloadDecibel;
        else
            return std::nullopt;
        // An overload text does not get the "-" of CleanText, so the sign is applied to the
        // substitute here.
        return static_cast<float>(minus ? -v : v);
    }
    // The sign of an open input comes from which text matched, not from minus; a code without a
    // degree gives no value and drops the sample.
    if (const auto sign = OpenInputSign(text, rules.MainOpenInput))
        return OpenInputValue(fc::Classify(codeFull).degree, *sign);
    return std::nullopt;
}

// The stored number of a cleaned sub text (codeFull not 0); none when the sample is to be dropped.
std::optional<float> SubValue(const std::string& text, const std::string& exponent, bool minus,
                              uint32_t codeFull, uint32_t mainCodeFull, const TSampleRules& rules) {
    // Unlike the main value, farads and siemens are not rescaled here.
    if (auto number = ParseNumber(text + "E" + exponent))
        if (const auto single = Single(*number)) return single;
    const int d = DigitPosition(text, minus);
    const int x = ParseExponent(exponent);
    if (Contains(text, 'L')) {
        double w = 0;
        // Only these four codes have a sub substitute; an overload under another code drops the
        // sample, main value included.
        if (fc::IsAnyOf(codeFull, {fc::kAcVolt, fc::kAcAmpere}))
            w = Scaled(rules.Overload.Counts, d, x);
        else if (fc::IsAnyOf(codeFull, {fc::kHertz, fc::kSubPercent}))
            w = Scaled(rules.Overload.SubHertz, d, x);
        else
            return std::nullopt;
        return static_cast<float>(minus ? -w : w);
    }
    if (const auto sign = OpenInputSign(text, rules.SubOpenInput))
        return OpenInputValue(rules.SubOpenInputDegree(codeFull, mainCodeFull), *sign).value_or(0.0f);
    // A sub text that is neither number, overload nor open input does not cost the main reading
    // its sample.
    return 0.0f;
}

} // namespace

std::string MainValueText(std::string data, bool minus, uint32_t codeFull, const TSampleRules& rules) {
    // This comes before CleanText, which with minus set removes a further character: the sign
    // position is then the second character of the data.
    if (fc::IsAnyOf(codeFull, rules.FirstCharacterDropped) && !data.empty()) data.erase(0, 1);
    std::string text = CleanText(data, minus, rules);
    if (fc::IsInputDegree(codeFull)) text = DropDegreeLetter(text);
    return text;
}

// The result owns its strings, so it can be converted after ReadingLock is released.
TSampleReading CopySampleReading(const TLiveReading& live) {
    TSampleReading r;
    r.MainMinus = live.MainMinus;
    r.MainData = live.MainData;
    r.MainExponent = live.MainExponent;
    r.MainCodeFull = live.MainCodeFull;
    r.SubMinus = live.SubMinus;
    r.SubData = live.SubData;
    r.SubExponent = live.SubExponent;
    r.SubCodeFull = live.SubCodeFull;
    r.MainMode = live.MainMode;
    r.MainText = std::string(FixedText(live.MainText));
    r.MainUnit = std::string(FixedText(live.MainUnit));
    r.MainFunc = std::string(FixedText(live.MainFunc));
    r.SubMode = live.SubMode;
    r.SubText = std::string(FixedText(live.SubText));
    r.SubUnit = std::string(FixedText(live.SubUnit));
    r.SubFunc = std::string(FixedText(live.SubFunc));
    r.LowBattery = live.LowBattery;
    return r;
}

// The main code is unused here; the parameter is needed to match the type of
// TSampleRules::SubOpenInputDegree.
fc::Degree DegreeOfSubT2(FunctionCode subCode, FunctionCode) {
    return fc::IsAnyOf(subCode, {kSubCelsius, kSubFahrenheit}) ? fc::Classify(subCode).degree
                                                               : fc::Degree::None;
}

std::optional<TSampleValues> ConvertSample(const TSampleReading& r, const TSampleRules& rules) {
    TSampleValues values;
    values.MainText = MainValueText(r.MainData, r.MainMinus != 0, r.MainCodeFull, rules);
    // A display showing nothing but its point holds no reading yet is not empty, so it is caught
    // by its text.
    if (values.MainText == ".") return std::nullopt;
    const auto v = MainValue(values.MainText, r.MainExponent, r.MainMinus != 0, r.MainCodeFull, rules);
    if (!v) return std::nullopt;
    values.Main = *v;

    // The low-battery bit is masked out, as otherwise bit 31 alone would pass for a sub display.
    values.HasSub = fc::WithoutLowBattery(r.SubCodeFull) != 0;
    if (!values.HasSub) {
        // Without a sub display the sub data is kept uncleaned and Sub stays 0.
        values.SubText = r.SubData;
        return values;
    }
    values.SubText = SubValueText(r.SubData, r.SubMinus != 0, r.SubCodeFull, rules);
    if (values.SubText == ".") return std::nullopt;
    const auto w =
        SubValue(values.SubText, r.SubExponent, r.SubMinus != 0, r.SubCodeFull, r.MainCodeFull, rules);
    if (!w) return std::nullopt;
    values.Sub = *w;
    return values;
}

SampleNode MakeSampleNode(const TSampleReading& r, const TSampleValues& values, const std::string& timeText,
                          const TRecordLayout& modeRecord) {
    SampleNode node;
    node.HasSub = values.HasSub ? 1 : 0;
    // One routine fills both records, so main and sub cannot drift apart in their fields.
    // SetRecordText gets the layout because the room for each text depends on it.
    auto fill = [&timeText, &modeRecord](TBRecord& record, const std::string& value,
                                         const std::string& exponent, uint32_t code,
                                         const std::string& display, const std::string& prefix,
                                         const std::string& unit, float number, const std::string& mode) {
        const auto text = [&](TRecordField field, const std::string& t) {
            SetRecordText(modeRecord, record, field, t);
        };
        text(TRecordField::ValueStr, value);
        text(TRecordField::ExponentStr, exponent);
        // The cast keeps all 32 bits, so a code with the low-battery bit 31 set is stored as a
        // negative number.
        record.Code = static_cast<int32_t>(code);
        text(TRecordField::TimeStr, timeText);
        text(TRecordField::DisplayStr, display);
        text(TRecordField::PrefixStr, prefix);
        text(TRecordField::UnitStr, unit);
        record.Value = number;
        text(TRecordField::ModeStr, mode);
    };
    // The names shift here: MainText goes to DisplayStr, MainUnit to PrefixStr and MainFunc to
    // UnitStr, and the sub texts go the same way.
    fill(node.Main, values.MainText, r.MainExponent, r.MainCodeFull, r.MainText, r.MainUnit, r.MainFunc,
         values.Main, r.MainMode);
    fill(node.Sub, values.SubText, r.SubExponent, r.SubCodeFull, r.SubText, r.SubUnit, r.SubFunc, values.Sub,
         r.SubMode);
    return node;
}

std::string SampleTimeText(int hour, int minute, int second, int millisecond, int tenthsWidth) {
    char text[32];
    // Tenths are cut, not rounded: 789 ms gives 7 and 999 ms gives 9, so no carry into the seconds
    // is needed.
    std::snprintf(text, sizeof text, "%3d:%02d:%02d.%-*d", hour, minute, second, tenthsWidth,
                  millisecond / 100);
    return text;
}
