/*
 * Turns readings into needle angles, dial text and alarm tones, without keeping state between
 * calls. The two angle functions clamp whatever they are given to a drawable angle, and
 * SweepNeedle hands each intermediate angle to the caller's callback, which does the drawing.
 */
#include "displays/Gauge.h"

#include "platform/tone/Tone.h"
#include "platform/ui/Numbers.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

constexpr double kAnalogStop = 25;
constexpr double kUpright = 90;
constexpr int kHighTone = 1047, kLowTone = 523, kToneMs = 100;

} // namespace

float ToSingle(double value) {
    if (std::isnan(value)) return NAN;
    // The range is tested before the cast because converting a double outside the float range is
    // undefined in C++.
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

double AnalogNeedleAngle(double count, double fullScale) {
    if (!(fullScale > 0)) return kAnalogStop;
    // The sign of the count is dropped. For 500 of 1000 this gives 180 - (500 x 0.12 + 30) = 90,
    // straight up.
    const double angle = 180 - (std::fabs(count) * (120 / fullScale) + 30);
    return angle >= kAnalogStop ? angle : kAnalogStop; // also a count that is no number
}

double ComparatorNeedleAngle(float value, double hiLimit, double lowLimit) {
    // For limits 0 and 10, h is 5, k is 4 and the edges are -5 and 15; a value of 10 gives x = 15
    // and the angle 180 - (60 + 50) = 70.
    const float h = ToSingle((hiLimit - lowLimit) * 0.5);
    if (!(h > 0) || !std::isfinite(h)) return kUpright;
    const float k = 20 / h;
    const float lowEdge = ToSingle(lowLimit - h);
    const float highEdge = ToSingle(hiLimit + h);
    float x = value - lowEdge;
    // Written as a negation so that a value that is no number also becomes 0 and stands at 130.
    if (!(x >= 0)) x = 0;
    if (!(highEdge - lowEdge > x)) x = highEdge - lowEdge;
    const double angle = 180 - (static_cast<double>(x * k) + 50);
    return std::isfinite(angle) ? angle : kUpright;
}

void SweepNeedle(double from, double to, const std::function<void(double angle)>& xorAt) {
    const double step = (to - from) * 0.1;
    for (int i = 1; i <= 10; ++i) xorAt(from + i * step);
    for (int i = 0; i <= 9; ++i) xorAt(from + i * step);
}

QString MultiplierText(int exponent) {
    const double multiplier = std::pow(10.0, exponent);
    if (exponent < 0) return QStringLiteral("x") + FloatToStr(multiplier);
    // Past the int range the power no longer fits the panel's whole number; it is shown as it is.
    if (multiplier >= static_cast<double>(INT_MAX)) return QStringLiteral("x") + FloatToStr(multiplier);
    return QStringLiteral("x") + QString::number(static_cast<int>(std::trunc(multiplier)));
}

void SpeakerTone(int frequency, int duration) {
    tone::tone(frequency, duration);
}

void SoundLimitAlarm(float value, double hiLimit, double lowLimit) {
    if (static_cast<double>(value) > hiLimit)
        SpeakerTone(kHighTone, kToneMs);
    else if (static_cast<double>(value) < lowLimit)
        SpeakerTone(kLowTone, kToneMs);
}
