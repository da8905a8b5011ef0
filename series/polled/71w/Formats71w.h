#pragma once
// How the 71w program's poll loop shows a reading: the format of each function code, the AC/DC
// panel's texts, the analog meter's full scales and its dial.
//
// The meter sends its mantissa as d.ddd and the point's place in the exponent, so a row chooses how
// many digits go before the point (n) and prints value x 10^n. A reading without annunciator is
// printed as a whole number and then handled as degrees F (its unit text stays empty); a hertz
// reading that is no number and no overload shows "----"; a code without a row shows "----" with
// its value text kept for the records. An overload stands at 5500 of 5000 on the analog meter.
#include "series/streaming/AnalogDial.h"
#include "series/streaming/ReadingFormat.h"

#include <span>

namespace series::pt71w {

extern const streaming::FormatTable kFormats;
extern const std::span<const UnitRow> kAcDcTexts;
extern const streaming::AnalogTable kAnalogScales;
extern const streaming::DialTable kDial;

// n of a hertz reading: b, and b - 3 in the kilohertz ranges (b from 4 to 6), whose prefix the
// unit panel shows.
int32_t HertzDecimals(int32_t b);

} // namespace series::pt71w
