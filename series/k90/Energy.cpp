/*
 * Turns power samples into a running kilowatt-hour total and its text. TakeEnergySample gets the
 * sample's span from SampleSpanMs before it stores the new tick, since the span is measured from
 * the old one.
 */
#include "series/k90/Energy.h"

#include "series/k90/FrameDecodeK90.h"

#include <array>
#include <cstdio>

namespace series::k90 {

namespace {

constexpr int64_t kLongestSpanIntervals = 3;
constexpr double kKiloPerUnit = 0.001;   // W to kW, ms to s
constexpr double kSecondsPerHour = 3600;
constexpr std::size_t kEnergyTextSize = 32; // the record's field, with its NUL
constexpr const char* kNoEnergyText = "----";

} // namespace

int64_t SampleSpanMs(uint32_t now, uint32_t lastSampleTick, int32_t intervalMs) {
    if (lastSampleTick == 0) return intervalMs;
    const int64_t span = static_cast<uint32_t>(now - lastSampleTick); // the tick count wraps
    // At an interval of 1000 ms a span of 3000 counts in full, while 3001 falls back to 1000.
    return span > kLongestSpanIntervals * intervalMs ? intervalMs : span;
}

std::string TakeEnergySample(TEnergy& energy, FunctionCode code, double value, uint32_t now, int32_t intervalMs) {
    const int64_t span = SampleSpanMs(now, energy.LastSampleTick, intervalMs);
    // Stored for every code, so that a watt sample after volt samples isn't credited with their
    // time.
    energy.LastSampleTick = now;
    if (!fc::IsAnyOf(code, {codes::kWatt, codes::kWatt3Ph})) return kNoEnergyText;
    // 1800 W over 2000 ms adds 1.8 * 2 / 3600 = 0.001 kWh.
    energy.EnergyTotal +=
        value * kKiloPerUnit * (static_cast<double>(span) * kKiloPerUnit) / kSecondsPerHour;
    std::array<char, kEnergyTextSize> text{};
    std::snprintf(text.data(), text.size(), "%05.*f", 3, energy.EnergyTotal);
    return text.data();
}

} // namespace series::k90
