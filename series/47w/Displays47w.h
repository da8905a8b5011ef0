#pragma once
// The 47w program's live displays: as the shared ones, with these differences.
#include "displays/AnalogMeter.h"
#include "displays/DigitalMeter.h"
#include "link/OpenInput.h"

namespace series::pt47w {

// An open temperature input fills the six main digits: five dashes above the range, six below.
inline constexpr TOpenInputTexts kMainOpenInput{"-----", "------"};

// The digital meter's reading font is 2/9 of the panel's width; the low-battery lamp writes "LB"
// in yellow Arial.
inline constexpr TDigitalMeterLook kDigitalMeter{
    .DataFontFactor = 2.0 / 9.0,
    .LampFont = "Arial",
    .LampTextColour = 0xFFFFFF00,
};

// The analog meter: readings other than these draw the 0 to 5 scale (bitmap 50) and have a full
// scale of 5 x 10^(n - 1); a bare temperature input of n digits one of 2 x 10^n, a temperature with
// its degree letter dropped one of 2 x 10^(n - 1); an open input stands at 20000 with a multiplier
// of 10^(E - 3).
inline constexpr FunctionCode kDecadeCodes[] = {fc::kHertz, fc::kPercent, fc::kSiemens, fc::kDecibel,
                                                fc::kOhmDecibel};

inline constexpr TAnalogMeterRules kAnalogMeter{
    .DefaultScale = 50,
    .Scale10Codes = kDecadeCodes,
    .DecadeCodes = kDecadeCodes,
    .FullScaleDigit = 5,
    .TemperatureInputShift = 0,
    .DegreeDigitsShift = -1,
    .OpenInput = kMainOpenInput,
    .OpenInputExponentShift = -3,
};

} // namespace series::pt47w
