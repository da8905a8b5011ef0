#pragma once
// The print rules that the polled programs' poll loops pick their format rows from. They are the
// serial generation's formats with printf's rule for a precision below 0: none given, six
// decimals. A text longer than the display field holds is shown as the value text by the shared
// formatting, as an unreadable value is.
#include "series/streaming/ReadingFormat.h"

#include <string>

namespace series::polled {

using streaming::PrintInput;

std::string SignedRule(const PrintInput& input);    // volts, amperes: the formats of SignedFormat
std::string FaradRule(const PrintInput& input);     // "%04.0f" when n = 3, else "%05.*f"
std::string FiveWideRule(const PrintInput& input);  // "%05.*f"
std::string FourWholeRule(const PrintInput& input); // "%04.0f"
std::string DegreeRule(const PrintInput& input);    // "%04.0f" with a minus, else "%03.0f"
// "%0*.*f": as wide as the value text less one, with as many decimals as that leaves after the
// digits before the point (the value text's length less 2 less n).
std::string TextWidthRule(const PrintInput& input);

// A degree reading's value text ends in the degree letter, which is cut off before it is read as a
// number; any other last character (an overload's "L") stays.
void CutDegreeLetter(std::string& valueText);

} // namespace series::polled
