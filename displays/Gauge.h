#pragma once
// What the needle gauges of every analog meter and comparator share: where the needle stands for a
// reading, how it is swept to a new place, the dial's multiplier text, and the comparators' alarm.
// Angles are degrees, 0 pointing right and 90 up.
#include <QString>
#include <functional>

// The analog needle for a count against the count at the right end of the dial: 150 for 0, 30 for
// the full scale, and the stop at 25 past it. A full scale of 0 or less gives no scale to place the
// count on, and a count that is no number gives no place on it: both put the needle at the stop.
double AnalogNeedleAngle(double count, double fullScale);

// A double as the 32-bit float the comparators work in, saturating at infinity instead of
// overflowing.
float ToSingle(double value);

// The comparator needle for a value in 32-bit floating point: with h half the span of the limits,
// LowLimit - h and below stand at 130, LowLimit at 110, HiLimit at 70, HiLimit + h and above at 50.
// Equal or inverted limits, or limits that give no finite span, leave the needle upright at 90.
double ComparatorNeedleAngle(float value, double hiLimit, double lowLimit);

// Moves an inverted needle in ten steps: inverts the line at from + i x step for i = 1 to 10 and
// then for i = 0 to 9, step being a tenth of the way. Every line but the last of the first run and
// the first of the second is inverted twice, so the needle at from disappears and one at to stays.
void SweepNeedle(double from, double to, const std::function<void(double angle)>& xorAt);

// The dial multiplier: "x" and 10 to the exponent ("x100" for 2). A negative exponent shows its
// fraction ("x0.1") where a whole number would read "x0".
QString MultiplierText(int exponent);

// A tone through the platform's tone output; it blocks the calling thread for its duration.
void SpeakerTone(int frequency, int duration);

// The comparators' alarm: the high tone (1047 Hz) for a value above the upper limit, else the low
// one (523 Hz) for a value below the lower, each for 100 ms; nothing for a value at a limit or
// between them, or for no number. The value keeps its 32-bit precision against the double limits.
void SoundLimitAlarm(float value, double hiLimit, double lowLimit);
