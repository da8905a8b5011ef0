#pragma once
// Frames of nibbles. In the position-tagged frames of the streaming meters every byte is
// position << 4 | nibble and is placed by its position whatever the order of arrival; a later
// byte of a position overwrites an earlier one, and a position no byte carries reads 0.
// A digit's segment byte joins a high and a low nibble; annunciators are single nibble bits.
#include "link/FunctionCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

using Nibbles = std::array<uint8_t, 16>;

Nibbles NibblesByPosition(std::span<const uint8_t> bytes);

// "N[12] bit 2" is {12, 2}.
struct NibbleBitRef {
    std::size_t Position;
    unsigned Bit;
};

constexpr bool IsSet(const Nibbles& nibbles, NibbleBitRef ref) {
    return ((nibbles[ref.Position] >> ref.Bit) & 1u) != 0;
}

// An annunciator and the code bits it lights.
struct NibbleCodeBit {
    NibbleBitRef Bit;
    FunctionCode Code;
};

// The code bits of the lit annunciators, as far as keep lets them through.
FunctionCode CodeOfLitBits(const Nibbles& nibbles, std::span<const NibbleCodeBit> bits, FunctionCode keep = ~FunctionCode{0});

// The nibbles of one digit: its segment byte is N[High] << 4 | (N[Low] & the low mask).
struct DigitNibbles {
    std::size_t High;
    std::size_t Low;
};

constexpr uint8_t SegmentByte(const Nibbles& nibbles, DigitNibbles digit, uint8_t lowMask) {
    return static_cast<uint8_t>((nibbles[digit.High] << 4) | (nibbles[digit.Low] & lowMask));
}

using DigitSegmentBytes = std::array<uint8_t, 4>;

DigitSegmentBytes DigitSegments(const Nibbles& nibbles, const std::array<DigitNibbles, 4>& digits, uint8_t lowMask);
