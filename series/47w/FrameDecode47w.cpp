#include "series/47w/FrameDecode47w.h"

namespace series::pt47w {
namespace {

using namespace lcdmap;

// Seven-segment bytes: a 0x08, b 0x80, c 0x20, d 0x10, e 0x02, f 0x04, g 0x40; 0x01 is a point
// selector or an annunciator and no segment. There is no "u" in this table.
constexpr uint8_t kNotASegment = 0x01;

constexpr SegmentChar kSegmentChars[] = {
    {0x00, ' '}, {0x16, 'L'}, {0x1E, 'C'}, {0x20, 'i'}, {0x40, '-'}, {0x42, 'r'}, {0x4E, 'F'}, {0x56, 't'},
    {0x5E, 'E'}, {0x62, 'n'}, {0x72, 'o'}, {0x76, 'b'}, {0x7C, '5'}, {0x7E, '6'}, {0xA0, '1'}, {0xA8, '7'},
    {0xB6, 'U'}, {0xBE, '0'}, {0xCE, 'P'}, {0xDA, '2'}, {0xE4, '4'}, {0xE6, 'H'}, {0xEC, 'g'}, {0xEE, 'A'},
    {0xF2, 'd'}, {0xF4, 'y'}, {0xF8, '3'}, {0xFC, '9'}, {0xFE, '8'},
};
constexpr CharTable kCharOfSegments = MakeCharTable(kSegmentChars);

// Bit 0 of the second to fifth main digit (L3 to L6) puts the point before that digit; of the
// second to fourth sub digit (L10 to L12) likewise.
constexpr uint8_t kMainDigits[] = {2, 3, 4, 5, 6, 7};
constexpr Marked<std::size_t> kMainPoints[] = {{At(3, 0), 1}, {At(4, 0), 2}, {At(5, 0), 3}, {At(6, 0), 4}};
constexpr uint8_t kSubDigits[] = {9, 10, 11, 12};
constexpr Marked<std::size_t> kSubPoints[] = {{At(10, 0), 1}, {At(11, 0), 2}, {At(12, 0), 3}};

constexpr DigitDisplay kMainDisplay{kMainDigits, kMainPoints, At(1, 7)};
constexpr DigitDisplay kSubDisplay{kSubDigits, kSubPoints, At(8, 4)};

constexpr Marked<int32_t> kMainExponents[] = {
    {At(13, 6), -9}, {At(14, 3), -6}, {At(14, 2), -3}, {At(14, 6), 3}, {At(14, 5), 6},
};
constexpr Marked<int32_t> kSubExponents[] = {
    {At(8, 0), -6},
    {At(8, 1), -3},
    {At(13, 1), 3},
    {At(13, 0), 6},
};

constexpr CodeBit kCodeBits[] = {
    {fc::kAc, At(1, 0), At(8, 5)},
    {fc::kDc, At(0, 4), kNone},
    {fc::kVolt, At(7, 0), At(13, 3)},
    {fc::kFarad, At(13, 5), kNone},
    {fc::kOhm, At(14, 4), kNone},
    {fc::kOhmVariant, At(9, 0), kNone},
    {fc::kAmpere, At(13, 7), At(8, 2)},
    {fc::kHertz, At(14, 0), At(13, 2)},
    {fc::kPercent, At(14, 7), kNone},
    {fc::kSiemens, At(13, 4), kNone},
    {fc::kDecibel, At(14, 1), kNone},
    {fc::kT2, At(1, 3), At(8, 6)},
    {fc::kT1, At(1, 1), kNone},
    {fc::kSubPercent, kNone, At(8, 3)},
    {fc::kLowBattery, At(8, 7), At(8, 7)},
};

// A temperature reading shows its scale in the sixth main digit.
void AddCodes(const TLcdMap& map, const LcdBytes& lcd, TDisplayCodes& codes) {
    codes.Main |= ScaleOfDigit(SegmentToChar(map, lcd[map.Main.DigitBytes.back()]));
}

} // namespace

const TLcdMap kLcdMap{&kCharOfSegments, kNotASegment,  kMainDisplay, kSubDisplay,
                      kMainExponents,   kSubExponents, kCodeBits,    AddCodes};

} // namespace series::pt47w
