/*
 * Holds the serial meters' glyph rows, expanded at compile time into a 256-entry table, so that
 * any byte value is a valid index and an unlisted pattern gives '?'.
 */
#include "link/SegmentTable.h"

namespace {

constexpr SegmentGlyph kSerialGlyphs[] = {
    {0x00, ' '}, {0x16, 'L'}, {0x1E, 'C'}, {0x32, 'u'}, {0x40, '-'}, {0x42, 'r'}, {0x47, 'P'},
    {0x4E, 'F'}, {0x52, 'c'}, {0x56, 't'}, {0x5E, 'E'}, {0x62, 'n'}, {0x72, 'o'}, {0x76, 'b'},
    {0x7C, '5'}, {0x7E, '6'}, {0xA0, '1'}, {0xA8, '7'}, {0xBE, '0'}, {0xDA, '2'}, {0xE4, '4'},
    {0xE6, 'H'}, {0xEE, 'A'}, {0xF2, 'd'}, {0xF8, '3'}, {0xFC, '9'}, {0xFE, '8'},
};
constexpr SegmentTable kSerialSegments{kSerialGlyphs};

} // namespace

char SerialSegmentToChar(uint8_t pattern) {
    return kSerialSegments(pattern);
}
