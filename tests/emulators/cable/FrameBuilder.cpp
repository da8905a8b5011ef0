#include "tests/emulators/cable/FrameBuilder.h"

#include <algorithm>
#include <iterator>

namespace emulator {
namespace {

struct Glyph {
    char c;
    uint8_t segments;
};
constexpr Glyph kGlyphs[] = {
    {' ', 0x00}, {'L', 0x07}, {'C', 0x0F}, {'i', 0x20}, {'u', 0x23}, {'-', 0x40}, {'r', 0x42}, {'t', 0x47},
    {'E', 0x4F}, {'F', 0x4E}, {'n', 0x62}, {'o', 0x63}, {'b', 0x67}, {'5', 0x6D}, {'6', 0x6F}, {'1', 0xA0},
    {'U', 0xA7}, {'7', 0xA8}, {'0', 0xAF}, {'2', 0xCB}, {'P', 0xCE}, {'d', 0xE3}, {'4', 0xE4}, {'y', 0xE5},
    {'H', 0xE6}, {'3', 0xE9}, {'g', 0xEC}, {'9', 0xED}, {'A', 0xEE}, {'8', 0xEF},
};

constexpr int kDigits = 4;
constexpr uint8_t kPointBit = 0x10;

// Where a bit of the display lives: LCD byte and bit; byte -1 when the display has none.
struct Place {
    int byte;
    int bit;
};
constexpr Place kNowhere{-1, 0};

struct DisplayLayout {
    int firstDigit;
    Place minus;
    Place exponents[5]; // -9, -6, -3, +3, +6
};
constexpr int kExponentValues[5] = {-9, -6, -3, 3, 6};
constexpr DisplayLayout kMain{2, {1, 7}, {{13, 3}, {13, 7}, {13, 6}, {12, 7}, {12, 6}}};
constexpr DisplayLayout kSub{7, {6, 5}, {{11, 2}, {11, 6}, {11, 7}, {12, 2}, {12, 3}}};

struct CodeBit {
    uint32_t value;
    Place main;
    Place sub;
};
constexpr CodeBit kCodeBits[] = {
    {0x1, {0, 4}, {6, 6}},          // AC
    {0x2, {0, 5}, {6, 7}},          // DC
    {0x4, {13, 5}, {11, 4}},        // volt
    {0x8, {13, 0}, {11, 0}},        // farad
    {0x80, {12, 5}, {12, 1}},       // ohm
    {0x100, {6, 0}, kNowhere},      // ohm variant
    {0x200, {13, 4}, {11, 5}},      // ampere
    {0x400, {12, 4}, {12, 0}},      // hertz
    {0x800, {13, 2}, kNowhere},     // percent
    {0x1000, {13, 1}, {11, 1}},     // siemens
    {0x2000, {5, 4}, kNowhere},     // decibel
    {0x4000, {1, 3}, {6, 1}},       // T2
    {0x8000, {1, 0}, {6, 2}},       // T1
    {0x1000000, {14, 3}, kNowhere}, // volt variant, with AC or DC volt only
};
constexpr uint32_t kDegreeBits = 0x20 | 0x40;
constexpr Place kLowBattery{6, 3};
constexpr int kStatusByte = 18;

void Light(Lcd& lcd, Place place) {
    lcd[static_cast<std::size_t>(place.byte)] |= static_cast<uint8_t>(1u << place.bit);
}

uint8_t SegmentsOf(char c) {
    for (const auto& glyph : kGlyphs)
        if (glyph.c == c) return glyph.segments;
    throw FrameError(std::string("the display has no digit for '") + c + "'");
}

void PutDisplay(Lcd& lcd, const DisplayReading& reading, const DisplayLayout& layout, bool isMain) {
    std::string text = reading.text;
    if (!text.empty() && text[0] == '-' && text.size() > kDigits) {
        Light(lcd, layout.minus);
        text.erase(0, 1);
    }
    const auto point = text.find('.');
    if (point != std::string::npos) {
        if (point < 1 || point > 3 || text.find('.', point + 1) != std::string::npos)
            throw FrameError("a point can follow only the first, second or third digit: " + reading.text);
        text.erase(point, 1);
    }
    if (text.size() != kDigits) throw FrameError("a display shows four digits: " + reading.text);
    for (int i = 0; i < kDigits; ++i)
        lcd[static_cast<std::size_t>(layout.firstDigit + i)] |= SegmentsOf(text[i]);
    if (point != std::string::npos) lcd[static_cast<std::size_t>(layout.firstDigit + point - 1)] |= kPointBit;

    if (reading.exponent != 0) {
        const auto* found =
            std::find(std::begin(kExponentValues), std::end(kExponentValues), reading.exponent);
        if (found == std::end(kExponentValues)) throw FrameError("no annunciator for this exponent");
        Light(lcd, layout.exponents[found - std::begin(kExponentValues)]);
    }

    uint32_t left = reading.code & ~(kDegreeBits | kLowBatteryBit);
    for (const auto& bit : kCodeBits) {
        if ((left & bit.value) == 0) continue;
        const Place place = isMain ? bit.main : bit.sub;
        if (place.byte < 0) throw FrameError("the sub display has no such annunciator");
        Light(lcd, place);
        left &= ~bit.value;
    }
    if (left != 0) throw FrameError("the display has no annunciator for code bits " + std::to_string(left));
}

} // namespace

Lcd BuildLcd(const FrameReading& reading) {
    Lcd lcd{};
    PutDisplay(lcd, reading.main, kMain, true);
    PutDisplay(lcd, reading.sub, kSub, false);
    if (reading.lowBattery || (reading.main.code & kLowBatteryBit)) Light(lcd, kLowBattery);
    lcd[kStatusByte] = reading.status;
    return lcd;
}

Reply BuildReply(const Lcd& lcd) {
    Reply reply{};
    std::copy_n(lcd.begin(), 7, reply.begin() + 2);
    std::copy_n(lcd.begin() + 7, 8, reply.begin() + kReportBytes + 1);
    std::copy_n(lcd.begin() + 15, 5, reply.begin() + 2 * kReportBytes + 1);
    return reply;
}

} // namespace emulator
