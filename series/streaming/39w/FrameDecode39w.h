#pragma once
// The 39w meters' display frame: 15 bytes, each position << 4 | nibble, so a read that starts in
// the middle of the meter's cycle still holds one whole set. Position 0 carries the frame mark 2;
// positions 3 to 10 the four digits (a segment byte joins the digit's two nibbles), their points
// and the minus; the others the annunciators and the prefix flags. No checksum.
#include "link/SerialReading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace series::pt39w {

constexpr std::size_t kFrameBytes = 15;

// The reading of a frame; none when the frame has not 15 bytes or lacks the frame mark.
std::optional<TSerialReading> DecodeFrame(std::span<const uint8_t> frame);

} // namespace series::pt39w
