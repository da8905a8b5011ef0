#include "series/streaming/94w95w/FrameDecode94w95w.h"

#include "link/SegmentTable.h"
#include "platform/ui/Numbers.h"

#include <string>
#include <string_view>

namespace series::pt94w95w {

namespace {

constexpr int kIndexShift = 3;
constexpr uint8_t kDataMask = 0x07;
constexpr int kIndices = 32; // 0 is the check value, 1 to 31 the data table

// One digit's three index groups: a carries b and g, b carries c, d and a, c carries f and e.
struct DigitGroups {
    int a, b, c;
};

constexpr DigitGroups kMainDigits[4] = {{3, 2, 1}, {6, 5, 4}, {9, 8, 7}, {12, 11, 10}};
constexpr DigitGroups kSubDigits[3] = {{24, 23, 22}, {21, 20, 19}, {18, 17, 16}}; // sub digits 2 to 4

// Index and data bit of each annunciator.
struct Bit {
    int index;
    uint8_t mask;
};

constexpr Bit kMainMinus{1, 0x1};
constexpr Bit kMainPoints[3] = {{4, 0x1}, {7, 0x1}, {10, 0x1}}; // before digits 2, 3 and 4
constexpr Bit kSubHertz{13, 0x4};
constexpr Bit kFarad{13, 0x2};
constexpr Bit kMega{13, 0x1};
constexpr Bit kOhm{14, 0x4};
constexpr Bit kVolt{14, 0x2};
constexpr Bit kKilo{15, 0x2};
constexpr Bit kAmpere{15, 0x1};
constexpr Bit kSubPoints[3] = {{22, 0x1}, {19, 0x1}, {16, 0x1}}; // before sub digits 2, 3 and 4
constexpr Bit kSubMinus{25, 0x2};
constexpr Bit kSubOne{25, 0x1};
constexpr Bit kCodeBit8{26, 0x2};
constexpr Bit kLowBattery{27, 0x2};
constexpr Bit kVfd{28, 0x2};
constexpr Bit kCodeBit4{28, 0x1};
constexpr Bit kDc{29, 0x4};
constexpr Bit kAc{29, 0x2};
constexpr Bit kLoZ{30, 0x1};

constexpr uint8_t kSubOneSegments = 0xA0; // the sub display's leading "1": segments b and c

// Code bytes.
constexpr uint32_t kAcBit = 0x01, kDcBit = 0x02, kVoltBit = 0x04, kFaradBit = 0x08, kBit4 = 0x10,
                   kCelsiusBit = 0x20, kFahrenheitBit = 0x40, kOhmBit = 0x80;
constexpr uint32_t kBit8 = 0x01, kAmpereBit = 0x02; // byte 1
constexpr uint32_t kAutoBit = 0x80;                 // byte 2
constexpr uint32_t kLowBatteryBit = 0x80;           // byte 3

// The prefix exponents that the mega and kilo annunciators give.
constexpr int kMegaExponent = 6, kKiloExponent = 3;
constexpr int kMicroExponent = -6, kNanoExponent = -9;
constexpr int kFaradToMicro = 6;

using Table = std::array<uint8_t, kIndices>;

bool Lit(const Table& g, Bit bit) {
    return (g[bit.index] & bit.mask) != 0;
}

uint8_t Segments(const Table& g, DigitGroups digit) {
    return static_cast<uint8_t>((g[digit.a] & 0x3) << 6 | (g[digit.b] & 0x7) << 3 | (g[digit.c] & 0x6));
}

unsigned PointSelector(const Table& g, const Bit (&points)[3]) {
    return serialdisplay::PointSelector(Lit(g, points[0]), Lit(g, points[1]), Lit(g, points[2]));
}

// The digits with the point after the first (four blanks for a blank display); a text that is no
// number ("Auto", letters) stands without the point.
std::string DigitText(const serialdisplay::Digits& c) {
    std::string text = serialdisplay::PointedText(c);
    if (!ParseFloat(std::string_view(text))) return std::string(c.begin(), c.end());
    return text;
}

} // namespace

bool FrameIsValid(const Frame& frame) {
    uint8_t check = 0;
    for (const uint8_t byte : frame)
        if ((byte >> kIndexShift) == 0) check = byte & kDataMask;
    return check == kSyncByte;
}

streaming::FrameReading DecodeFrame(const Frame& frame) {
    Table g{};
    for (const uint8_t byte : frame) g[byte >> kIndexShift] = byte & kDataMask;

    serialdisplay::Digits c;
    for (int i = 0; i < 4; ++i) c[i] = SerialSegmentToChar(Segments(g, kMainDigits[i]));
    serialdisplay::Digits d;
    d[0] = SerialSegmentToChar(Lit(g, kSubOne) ? kSubOneSegments : 0);
    for (int i = 0; i < 3; ++i) d[i + 1] = SerialSegmentToChar(Segments(g, kSubDigits[i]));

    streaming::FrameReading reading;
    const unsigned mainPoints = PointSelector(g, kMainPoints);
    const unsigned subPoints = PointSelector(g, kSubPoints);
    reading.ValueText = c[2] == 'L' ? std::string(serialdisplay::OverloadText(mainPoints)) : DigitText(c);
    if (Lit(g, kMainMinus)) reading.ValueText.insert(0, 1, '-');
    reading.SubValueText = DigitText(d);
    if (Lit(g, kSubMinus)) reading.SubValueText.insert(0, 1, '-');

    // The prefix from the mega and kilo annunciators, corrected by the sub display's letters, so
    // that capacitance ends in microfarads.
    const bool unitLetter = d[3] == 'A' || d[3] == 'F';
    int exponent = 0;
    if (Lit(g, kMega) && !Lit(g, kKilo)) exponent = kMegaExponent;
    if (Lit(g, kKilo) && !Lit(g, kMega)) exponent = kKiloExponent;
    if (unitLetter && d[2] == 'u') exponent = kMicroExponent;
    if (unitLetter && d[2] == 'n') exponent = kNanoExponent;
    if (d[2] != ' ' && d[3] == 'F') exponent += kFaradToMicro;
    reading.ExponentText = std::to_string(exponent + serialdisplay::PointExponent(mainPoints));
    reading.SubExponentText = std::to_string(serialdisplay::PointExponent(subPoints));

    uint32_t byte0 = (Lit(g, kOhm) ? kOhmBit : 0) | (Lit(g, kCodeBit4) ? kBit4 : 0) |
                     (Lit(g, kFarad) ? kFaradBit : 0) | (Lit(g, kVolt) ? kVoltBit : 0) |
                     (Lit(g, kDc) ? kDcBit : 0) | (Lit(g, kAc) ? kAcBit : 0);
    if (d[3] == 'C') byte0 |= kCelsiusBit;
    if (d[2] == ' ' && d[3] == 'F') byte0 |= kFahrenheitBit;
    if ((d[2] == 'n' || d[2] == 'u') && d[3] == 'F') byte0 = kFaradBit;
    uint32_t byte1 = (Lit(g, kAmpere) ? kAmpereBit : 0) | (Lit(g, kCodeBit8) ? kBit8 : 0);
    if (d[2] == 'u' && d[3] == 'A') byte1 = kAmpereBit;
    const bool autoShown = c[0] == 'A' && c[1] == 'u' && c[2] == 't' && c[3] == 'o';
    const uint32_t byte2 = autoShown ? kAutoBit : 0;
    const uint32_t byte3 = Lit(g, kLowBattery) ? kLowBatteryBit : 0;
    reading.RawCode = byte3 << 24 | byte2 << 16 | byte1 << 8 | byte0;

    reading.SubRawCode = Lit(g, kSubHertz) ? fc::kHertz : 0;
    reading.ModeFlags = static_cast<uint8_t>((Lit(g, kLoZ) ? streaming::mode::kLoZ : 0) |
                                             (Lit(g, kVfd) ? streaming::mode::kVfd : 0));
    return reading;
}

} // namespace series::pt94w95w
