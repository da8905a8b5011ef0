#pragma once
// The display frame that the 94w/95w meters stream on their own: 31 bytes, each carrying a 5-bit
// index in its upper bits and 3 data bits in its lower bits. The frame opens with the sync byte
// 0x01 (index 0, data 1); the other 30 bytes carry the indices 1 to 30 in any order, so the
// decoder files each byte's data under its index. A byte with index 0 sets the check value, which
// must end as 1. The main display's four digits and the sub display's digits are spread over
// groups of three indices; the sub display also spells the unit letters (u A, n F, F, C) that
// decide the prefix and function of some readings.
#include "series/streaming/FrameReading.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace series::pt94w95w {

constexpr size_t kFrameBytes = 31;
constexpr uint8_t kSyncByte = 0x01;

using Frame = std::array<uint8_t, kFrameBytes>;

// True when the frame's check value (the data of its index-0 byte, the last one counting) is 1.
bool FrameIsValid(const Frame& frame);

// The seven outputs of one frame; the frame must be valid.
streaming::FrameReading DecodeFrame(const Frame& frame);

} // namespace series::pt94w95w
