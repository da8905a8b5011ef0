/*
 * Sorts tagged bytes into sixteen nibble slots, then reads annunciator bits and digit segments
 * from those slots. NibblesByPosition comes first, since the other two functions work on its
 * result.
 */
#include "link/NibbleFrame.h"

namespace {

constexpr unsigned kPositionShift = 4;
constexpr uint8_t kNibbleMask = 0x0F;

} // namespace

Nibbles NibblesByPosition(std::span<const uint8_t> bytes) {
    Nibbles nibbles{};
    // 0xC5 puts 5 into slot 12; a byte shifted by four cannot exceed 15, the last slot.
    for (const uint8_t byte : bytes) nibbles[byte >> kPositionShift] = byte & kNibbleMask;
    return nibbles;
}

FunctionCode CodeOfLitBits(const Nibbles& nibbles, std::span<const NibbleCodeBit> bits, FunctionCode keep) {
    FunctionCode code = 0;
    for (const NibbleCodeBit& b : bits)
        if (IsSet(nibbles, b.Bit)) code |= b.Code & keep;
    return code;
}

DigitSegmentBytes DigitSegments(const Nibbles& nibbles, const std::array<DigitNibbles, 4>& digits, uint8_t lowMask) {
    DigitSegmentBytes bytes{};
    for (std::size_t i = 0; i < digits.size(); ++i) bytes[i] = SegmentByte(nibbles, digits[i], lowMask);
    return bytes;
}
