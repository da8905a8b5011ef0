#pragma once
// The seven-segment character table of the streaming meters' displays. A segment byte carries
// one digit's lit segments on these bits: b 0x80, g 0x40, c 0x20, d 0x10, a 0x08, f 0x04, e 0x02;
// bit 0 is always clear.
#include <cstdint>

namespace series::streaming {

namespace segment {
constexpr uint8_t kB = 0x80;
constexpr uint8_t kG = 0x40;
constexpr uint8_t kC = 0x20;
constexpr uint8_t kD = 0x10;
constexpr uint8_t kA = 0x08;
constexpr uint8_t kF = 0x04;
constexpr uint8_t kE = 0x02;
} // namespace segment

// The character a segment byte shows; '?' for a pattern the displays never light.
char SegmentToChar(uint8_t segments);

} // namespace series::streaming
