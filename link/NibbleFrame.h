#pragma once
// Frames of nibbles. In the position-tagged frames of the streaming meters every byte is
// position << 4 | nibble and is placed by its position whatever the order of arrival; a later
// byte of a position overwrites an earlier one, and a position no byte carries reads 0.
// A digit's segment byte joins a high and a low nibble.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

using Nibbles = std::array<uint8_t, 16>;

Nibbles NibblesByPosition(std::span<const uint8_t> bytes);

constexpr bool NibbleBit(const Nibbles& nibbles, std::size_t position, unsigned bit) {
    return ((nibbles[position] >> bit) & 1u) != 0;
}

// nibbles[high] << 4 | (nibbles[low] & lowMask).
constexpr uint8_t SegmentByte(const Nibbles& nibbles, std::size_t high, std::size_t low, uint8_t lowMask) {
    return static_cast<uint8_t>((nibbles[high] << 4) | (nibbles[low] & lowMask));
}
