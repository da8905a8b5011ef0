#include "link/NibbleFrame.h"

namespace {

constexpr unsigned kPositionShift = 4;
constexpr uint8_t kNibbleMask = 0x0F;

} // namespace

Nibbles NibblesByPosition(std::span<const uint8_t> bytes) {
    Nibbles nibbles{};
    for (const uint8_t byte : bytes) nibbles[byte >> kPositionShift] = byte & kNibbleMask;
    return nibbles;
}
