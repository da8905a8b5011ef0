#pragma once
// The 73w meters' display frame: 16 bytes, each position << 4 | nibble, placed by position
// whatever the order of arrival; no frame mark, no checksum, so any 16 bytes decode. A digit's
// segment byte joins two nibbles; positions 8, 10, 11 and 13 hold the two-digit power-factor
// sub display, the others the annunciators, the points, the minus and the k flag.
#include "link/FunctionCode.h"
#include "link/NibbleFrame.h"
#include "link/SegmentTable.h"
#include "link/SerialReading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace series::pt73w {

constexpr std::size_t kFrameBytes = 16;

// Segment bits: d 0x80, c 0x40, g 0x20, b 0x10, e 0x04, f 0x02, a 0x01; bit 3 is never set.
inline constexpr SegmentGlyph kSegmentGlyphs[] = {
    {0x00, ' '}, {0x20, '-'}, {0x24, 'r'}, {0x27, 'F'}, {0x37, 'P'}, {0x40, 'i'}, {0x50, '1'},
    {0x51, '7'}, {0x64, 'n'}, {0x72, '4'}, {0x73, 'g'}, {0x76, 'H'}, {0x77, 'A'}, {0x86, 'L'},
    {0x87, 'C'}, {0xA6, 't'}, {0xA7, 'E'}, {0xB5, '2'}, {0xD6, 'U'}, {0xD7, '0'}, {0xE3, '5'},
    {0xE6, 'b'}, {0xE7, '6'}, {0xF1, '3'}, {0xF2, 'y'}, {0xF3, '9'}, {0xF4, 'd'}, {0xF7, '8'},
};
char SegmentToChar(uint8_t pattern);

// The power codes: VA = V + A, VAR = VA + 0x20000, W = 0x40000.
constexpr FunctionCode kVoltAmpere = 0x204;
constexpr FunctionCode kVoltAmpereReactive = 0x20204;
constexpr FunctionCode kWatt = 0x40000;

// Volts and amperes that light percent and 0x10000 as well (0x10805, 0x10A01) are plain AC volts
// and AC amperes; the low-battery bit stays as it was. Other codes are returned as they are.
FunctionCode AsPlainAc(FunctionCode raw);

struct TFrameReading : TSerialReading {
    std::string SubText; // the power factor, "0." and two digits, while the sub display shows
    bool operator==(const TFrameReading&) const = default;
};

// The main display as the 73w lays it out (the 71w meters share the layout): value text,
// exponent text, and the code of the annunciator bits that `annunciators` keeps, with the degree
// letter of the last digit. A temperature's exponent text is "2".
TSerialReading DecodeMainDisplay(const Nibbles& nibbles, FunctionCode annunciators);

// The reading of a frame, the volt and ampere codes with percent and 0x10000 remapped to plain
// AC volts and AC amperes; none when the frame has not 16 bytes.
std::optional<TFrameReading> DecodeFrame(std::span<const uint8_t> frame);

} // namespace series::pt73w
