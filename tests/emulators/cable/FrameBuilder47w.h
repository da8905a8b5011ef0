#pragma once
// Builds the 20 LCD bytes of a 47w meter from a reading, the way the 47w meter lights its display:
// six seven-segment digits in the main display and four in the sub display, a point selector (bit 0)
// in the digit after the point, minus signs, one exponent annunciator per display and one
// annunciator per function-code bit.
#include "tests/emulators/cable/FrameBuilder.h"

namespace emulator {

// The readings' texts: the main display six characters, the sub display four, each with an
// optional leading "-" and at most one "." between two of its characters, for example "12.3456",
// "-123.456", "  0.L  " or " 025.0C" (a "C" or "F" as the sixth main character lights degrees).
// The main exponent is -9, -6, -3, 0, 3 or 6, the sub exponent -6, -3, 0, 3 or 6. Throws
// FrameError for what the display cannot show.
Lcd BuildLcd47w(const FrameReading& reading);

// The meter series whose frames and live request the emulator plays.
enum class Series { k6434w, k47w };

Lcd BuildLcd(Series series, const FrameReading& reading);
// The live request's command byte of the series: 0x82 or 0x86 (its argument is 0x66 for both).
uint8_t LiveCommandOf(Series series);
// "6434w" or "47w"; false for any other name.
bool SeriesNamed(const std::string& name, Series& series);

} // namespace emulator
