/*
 * Builds a sync byte followed by 30 bytes, each with its index in the high five bits and three
 * display bits below. BuildFrame first gathers both displays and the annunciators by index and
 * turns them into bytes only at the end, so the order of lighting does not show in the output.
 * DigitSegments also supplies the digit patterns of the 39w frame.
 */
#include "tests/emulators/serial/Frame94w95w.h"

#include "tests/emulators/serial/FrameFields.h"

namespace serialemu::pt94w95w {
namespace {

constexpr int kIndices = 31;
constexpr int kDataBits = 3;
// LightDigit sends bits 7 to 1 of a segment byte and has no place for bit 0. In the table only 'P'
// (0x47) sets it.
constexpr uint8_t kNoSegment = 0x01;

// The three indices of a digit: a carries segments b and g, b carries c, d and a, c carries f and e;
// the point before a digit is bit 0 of its index c.
struct DigitGroup {
    int a, b, c;
};

constexpr DigitGroup kMainDigits[] = {{3, 2, 1}, {6, 5, 4}, {9, 8, 7}, {12, 11, 10}};
// The first group is a placeholder that keeps the numbering in step with the main display. Sub
// digit 1 has no segment indices, so loops over this array start at 1.
constexpr DigitGroup kSubDigits[] = {{0, 0, 0}, {24, 23, 22}, {21, 20, 19}, {18, 17, 16}};
constexpr Place kMainMinus{1, 0};
constexpr Place kSubDigitOne{25, 0};
constexpr Place kSubMinus{25, 1};
constexpr Place kSubHertz{13, 2};
constexpr Place kLowBattery{27, 1};
constexpr Place kVfd{28, 1};
constexpr Place kLoz{30, 0};

const std::vector<CodeBit> kCodeBits = {
    {0x001, {29, 1}}, // AC
    {0x002, {29, 2}}, // DC
    {0x004, {14, 1}}, // volt
    {0x008, {13, 1}}, // farad
    {0x010, {28, 0}}, // code bit 4
    {0x080, {14, 2}}, // ohm
    {0x100, {26, 1}}, // code bit 8
    {0x200, {15, 0}}, // ampere
};
const std::vector<PrefixPlace> kPrefixes = {{'M', {13, 0}}, {'k', {15, 1}}};

const std::vector<SegmentCode> kSegments = {
    {0x00, ' '}, {0x16, 'L'}, {0x1E, 'C'}, {0x32, 'u'}, {0x40, '-'}, {0x42, 'r'}, {0x47, 'P'},
    {0x4E, 'F'}, {0x52, 'c'}, {0x56, 't'}, {0x5E, 'E'}, {0x62, 'n'}, {0x72, 'o'}, {0x76, 'b'},
    {0x7C, '5'}, {0x7E, '6'}, {0xA0, '1'}, {0xA8, '7'}, {0xBE, '0'}, {0xDA, '2'}, {0xE4, '4'},
    {0xE6, 'H'}, {0xEE, 'A'}, {0xF2, 'd'}, {0xF8, '3'}, {0xFC, '9'}, {0xFE, '8'},
};

void LightDigit(FrameFields& frame, const DigitGroup& group, char character) {
    const uint8_t segments = DigitSegments(character);
    // A '5' (0x7C) as main digit 1 puts 1 in index 3, 7 in index 2 and 4 in index 1.
    frame.Put(group.a, static_cast<uint8_t>(segments >> 6 & 3));
    frame.Put(group.b, static_cast<uint8_t>(segments >> 3 & 7));
    // The mask leaves bit 0 clear for the point before the digit; in index 1, at main digit 1,
    // that bit is the minus.
    frame.Put(group.c, static_cast<uint8_t>(segments & 6));
}

// Points of a display: before digits 2, 3 and 4 only.
void LightPoints(FrameFields& frame, const DisplayText& display, const DigitGroup (&groups)[4],
                 const std::string& text) {
    // Refused for both displays, as neither has a bit for a point before digit 1 or after digit 4.
    // The text is passed in only for the message.
    if (display.pointBefore[0] || display.pointBefore[4])
        throw FrameError("a point only goes before digit 2, 3 or 4: \"" + text + "\"");
    for (std::size_t digit = 1; digit < 4; ++digit)
        if (display.pointBefore[digit]) frame.Light({groups[digit].c, 0});
}

} // namespace

uint8_t DigitSegments(char character) {
    const uint8_t segments = SegmentsOf(character, kSegments);
    // Refusing the character here keeps a pattern from going out with a segment missing.
    if ((segments & kNoSegment) != 0)
        throw FrameError(std::string("the frame cannot carry the segments of '") + character + "'");
    return segments;
}

std::vector<uint8_t> BuildFrame(const Reading& reading) {
    FrameFields frame(kIndices);
    const DisplayText main = ParseDisplayText(reading.main, 4);
    for (std::size_t digit = 0; digit < 4; ++digit) LightDigit(frame, kMainDigits[digit], main.digits[digit]);
    LightPoints(frame, main, kMainDigits, reading.main);
    if (main.minus) frame.Light(kMainMinus);

    const DisplayText sub = ParseDisplayText(reading.sub, 4);
    // One bit stands for the whole digit, so it can only be lit as "1" or left dark.
    if (sub.digits[0] == '1')
        frame.Light(kSubDigitOne);
    else if (sub.digits[0] != ' ')
        throw FrameError("sub digit 1 is \"1\" or blank: \"" + reading.sub + "\"");
    for (std::size_t digit = 1; digit < 4; ++digit) LightDigit(frame, kSubDigits[digit], sub.digits[digit]);
    LightPoints(frame, sub, kSubDigits, reading.sub);
    if (sub.minus) frame.Light(kSubMinus);

    frame.LightCode(reading.code, kCodeBits);
    LightPrefix(frame, reading.prefix, kPrefixes);
    if (reading.subHertz) frame.Light(kSubHertz);
    if (reading.lowBattery) frame.Light(kLowBattery);
    if (reading.vfd) frame.Light(kVfd);
    if (reading.loz) frame.Light(kLoz);

    std::vector<uint8_t> bytes{kSyncByte};
    // Starts at 1 because the sync byte stands where index 0 would be. With only AC lit in index
    // 29 the byte is 29 x 8 + 2 = 0xEA.
    for (int index = 1; index < kIndices; ++index)
        bytes.push_back(static_cast<uint8_t>(index << kDataBits | frame[static_cast<std::size_t>(index)]));
    return bytes;
}

} // namespace serialemu::pt94w95w
