#pragma once
// Seven-segment lookups: a meter's digit byte holds one bit per lit segment, and a table of the
// patterns the meter shows gives their characters. The tables are data; a lookup is one index.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct SegmentGlyph {
    uint8_t Pattern;
    char Glyph;
};

// The character of a pattern that no table row names.
constexpr char kUnknownGlyph = '?';

class SegmentTable {
public:
    constexpr explicit SegmentTable(std::span<const SegmentGlyph> glyphs) { Add(glyphs); }
    // This table with more rows; a row of the same pattern replaces the earlier one.
    constexpr SegmentTable With(std::span<const SegmentGlyph> more) const {
        SegmentTable table = *this;
        table.Add(more);
        return table;
    }
    constexpr char operator()(uint8_t pattern) const { return chars_[pattern]; }

private:
    constexpr void Add(std::span<const SegmentGlyph> glyphs) {
        for (const SegmentGlyph& g : glyphs) chars_[g.Pattern] = g.Glyph;
    }
    std::array<char, 256> chars_ = Unknown();
    static constexpr std::array<char, 256> Unknown() {
        std::array<char, 256> chars{};
        chars.fill(kUnknownGlyph);
        return chars;
    }
};

// The serial generation's table, of the 94w/95w and 39w meters: segments b 0x80, g 0x40, c 0x20,
// d 0x10, a 0x08, f 0x04, e 0x02; bit 0 is no segment.
char SerialSegmentToChar(uint8_t pattern);
