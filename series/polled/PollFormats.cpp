/*
 * Builds the display text of a reading from its value and its power of ten. Each rule picks a
 * printf format and a precision, then leaves scaling and printing to FormatScaled. No state is
 * kept between calls.
 */
#include "series/polled/PollFormats.h"

#include "series/polled/ReadingText.h"

#include <algorithm>
#include <cstdint>

namespace series::polled {

namespace {

// A precision counted in 64 bits, so that no exponent text overflows it.
int32_t Precision(int64_t precision) {
    // With Decimals at -2147483648 the difference is 2147483651, which is cut to 15. A negative
    // result such as 3 - 5 = -2 passes unchanged.
    return static_cast<int32_t>(std::clamp<int64_t>(precision, INT32_MIN, kDisplayRoom));
}

std::string Printed(const char* format, const PrintInput& in) {
    return FormatScaled(format, in.Decimals, Precision(int64_t{kDisplayedDigits} - in.Decimals), in.Value);
}

std::string PrintedWhole(const char* format, const PrintInput& in) {
    return FormatScaled(format, in.Decimals, 0, in.Value);
}

} // namespace

std::string SignedRule(const PrintInput& in) {
    return Printed(SignedFormat(in.Decimals, in.Minus), in);
}

std::string FaradRule(const PrintInput& in) {
    return in.Decimals == kDisplayedDigits ? PrintedWhole("%04.*f", in) : Printed("%05.*f", in);
}

std::string FiveWideRule(const PrintInput& in) {
    return Printed("%05.*f", in);
}

std::string FourWholeRule(const PrintInput& in) {
    return PrintedWhole("%04.*f", in);
}

// The minus takes a column of its own, so both forms pad to three digits: "025" and "-025".
std::string DegreeRule(const PrintInput& in) {
    return PrintedWhole(in.Minus ? "%04.*f" : "%03.*f", in);
}

std::string TextWidthRule(const PrintInput& in) {
    const auto length = static_cast<int32_t>(in.ValueText.size());
    // "1.234" with Decimals 1 gives "%04.*f" and two decimals, so 12.34. The lower limit keeps an
    // empty text from putting a minus sign into the format.
    const std::string format = "%0" + std::to_string(std::max(length - 1, 0)) + ".*f";
    return FormatScaled(format.c_str(), in.Decimals, Precision(int64_t{length} - 2 - in.Decimals), in.Value);
}

void CutDegreeLetter(std::string& valueText) {
    if (!valueText.empty() && (valueText.back() == 'C' || valueText.back() == 'F')) valueText.pop_back();
}

} // namespace series::polled
