#pragma once
// The 71w meters' display frame: 17 bytes B0 to B16, sent once for each short RTS pulse. B0 is
// not used; the low nibbles of B1 to B16 are N[0] to N[15] in that order (the high nibbles are
// not used). The nibbles are laid out as the 73w meters' main display, without its power and
// percent-variant bits and without its sub display. No checksum.
#include "link/SerialReading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace series::pt71w {

constexpr std::size_t kFrameBytes = 17;

// The reading of a frame; none when the frame has not 17 bytes.
std::optional<TSerialReading> DecodeFrame(std::span<const uint8_t> frame);

} // namespace series::pt71w
