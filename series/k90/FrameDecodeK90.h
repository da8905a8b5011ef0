#pragma once
// The k90 clamp meter's display frame: 20 bytes B0 to B19 in the order received, sent once for
// each RTS pulse; no sync byte, no length, no checksum. B0 to B2 are the sub display's digits,
// B4 to B7 the main display's, one bit a segment with bit 3 the digit's point or sign; B3 and
// B8 to B10 carry the annunciators, phases and states. B11 to B19 are not used.
#include "link/SerialReading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace series::k90 {

constexpr std::size_t kFrameBytes = 20;

// Segment bits: a 0x01, f 0x02, e 0x04, b 0x10, g 0x20, c 0x40, d 0x80; bit 3 (0x08) is no
// segment and must be masked off before the lookup. 30 patterns; '?' for any other.
char SegmentToChar(uint8_t pattern);

// The power codes of this meter; three-phase codes carry bit 19 in place of bit 0.
namespace codes {
constexpr FunctionCode kVoltAmpere = 0x205, kVoltAmpere3Ph = 0x80204;
constexpr FunctionCode kVoltAmpereReactive = 0x20205, kVoltAmpereReactive3Ph = 0xA0204;
constexpr FunctionCode kWatt = 0x40001, kWatt3Ph = 0xC0000;
constexpr FunctionCode kWattHour = 0x140001, kWattHour3Ph = 0x1C0000;
constexpr FunctionCode kAuto = 0x800000; // the main digits read "Auto"
} // namespace codes

// ModeFlags: the phase indication and phases, current lagging, Hold, Peak, 4W.
namespace mode {
constexpr uint8_t kPhases = 0x01; // bits 1 to 3 are valid
constexpr uint8_t kL1 = 0x02, kL2 = 0x04, kL3 = 0x08;
constexpr uint8_t kALags = 0x10; // clear: A-Leads
constexpr uint8_t kHold = 0x20;
constexpr uint8_t kPeak = 0x40;
constexpr uint8_t k4W = 0x80;
} // namespace mode

struct TFrameReading : TSerialReading {
    std::string SubValueText; // the sub reading, or "V-Line: " and three digits
    std::string SubFuncText;  // "PF", "Hr.", "THD%" or empty
    uint8_t ModeFlags = 0;
    bool operator==(const TFrameReading&) const = default;
};

// The reading of B0 to B10; none when the frame has not 20 bytes.
std::optional<TFrameReading> DecodeFrame(std::span<const uint8_t> frame);

} // namespace series::k90
