#pragma once
// The three tables that turn a meter-memory session's stored switch position, mode, flags and range
// index into function codes, range types, exponents and the sampling interval.
#include <cstdint>

// Bits of a session descriptor's flags byte.
namespace session_flags {
constexpr uint8_t kHasSub = 0x80;       // every sample holds a sub-display reading after the main one
constexpr uint8_t kLowAmpRanges = 0x20; // switch position 8: range types 14 to 16 instead of 17 to 19
constexpr uint8_t kFahrenheit = 0x10;   // switch position 6: degree-Fahrenheit codes
constexpr uint8_t kIntervalMask = 0x0F;
} // namespace session_flags

// The time between two samples of a session, from the low four bits of its flags byte.
double IntervalSeconds(uint8_t flags);
// The same interval in whole milliseconds, so that elapsed times are counted without drift.
int64_t IntervalMilliseconds(uint8_t flags);

// The decimal exponent of a count read as d.ddd, for a range type and the stored range index.
int32_t RangeExponent(uint32_t rangeType, uint8_t rangeIndex);

// The function codes and range types of both displays for a switch position, a mode and the flags;
// all four are 0 for a combination the meter does not have.
void DecodeSwitchPosition(uint8_t func, uint8_t mode, uint8_t flags, int32_t& mainCode, int32_t& subCode,
                          int32_t& mainRangeType, int32_t& subRangeType);
