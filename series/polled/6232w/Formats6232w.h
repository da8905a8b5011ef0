#pragma once
// How the 6232w program's poll loop shows a reading: the format of each function code, and the
// analog meter's full scales.
//
// The meter sends its mantissa as d.ddd and the point's place in the exponent, so a row chooses
// how many digits go before the point (n) and prints value x 10^n. A code without a row shows
// "----" with its value text kept for the records; a degree reading loses its degree letter before
// it is read. Every display text counts as digits for the analog meter, with or without a point;
// an overload stands at 5500 of 5000.
#include "series/streaming/ReadingFormat.h"

namespace series::pt6232w {

extern const streaming::FormatTable kFormats;
extern const streaming::AnalogTable kAnalogScales;

} // namespace series::pt6232w
