#pragma once
// The 6232w meter's answers, decoded apart from the port.
//
// A display frame is 16 bytes R0..R15 of which only bits 2 to 5 carry data, one nibble each:
// n(i) = (R(i) >> 2) & 15. Two nibbles make the segment byte of a digit (bit 7 is the point after
// it); single nibble bits light the prefixes, the minus sign and the annunciators of the function
// code. The mantissa always comes out with its point after the first digit; the point's true place
// and the prefix go into the exponent text. The model and status replies carry one nibble a byte
// in the same bits.
#include "link/SerialReading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace series::pt6232w {

constexpr std::size_t kFrameBytes = 16;
constexpr std::size_t kStatusBytes = 6;
constexpr std::size_t kStatusNibbles = 5;

TSerialReading DecodeDisplayFrame(std::span<const uint8_t, kFrameBytes> frame);

// The character a digit shows; bit 7 (the point) is not looked at, an unknown pattern gives '?'.
char SegmentToChar(uint8_t segment);

// The model number of the model reply; 0 for a code without a model.
int32_t ModelOfReply(uint8_t reply);
// The 62w models keep no readings of their own.
bool HasDataLogger(int32_t model);

using StatusNibbles = std::array<int32_t, kStatusNibbles>;
// Nibbles 0 to 4 of the status reply; the sixth byte carries nothing.
StatusNibbles StatusOfReply(std::span<const uint8_t, kStatusBytes> reply);
// Status nibble 4 is not 0 while the meter's own data logging runs.
constexpr std::size_t kLoggingNibble = 4;

} // namespace series::pt6232w
