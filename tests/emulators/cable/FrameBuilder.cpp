/*
 * Lights LCD bytes from a reading and packs them into the reports of a live reply. The layout part
 * is driven by a Meter table, so Build serves any series that describes its digits and
 * annunciators that way; the 6434w tables follow it here. Build starts from a dark display, and
 * each step ORs its bits in, which lets digits, point selectors and annunciators share a byte.
 * Whatever the table cannot express ends in a FrameError rather than a partly lit frame.
 */
#include "tests/emulators/cable/FrameBuilder.h"

#include "tests/emulators/cable/FrameLayout.h"

#include <algorithm>
#include <iterator>

namespace emulator {
namespace layout {
namespace {

constexpr uint32_t kDegreeBits = 0x20 | 0x40; // given by the last digit, not by an annunciator
constexpr int kStatusByte = 18;

// The place must exist: kNowhere has byte -1, which would index far outside the array, so callers
// rule it out first.
void Light(Lcd& lcd, Place place) {
    lcd[static_cast<std::size_t>(place.byte)] |= static_cast<uint8_t>(1u << place.bit);
}

// The match is exact, so case matters: a table may hold 'L' but no 'l'.
uint8_t SegmentsOf(const Meter& meter, char c) {
    for (const auto& glyph : meter.glyphs)
        if (glyph.c == c) return glyph.segments;
    throw FrameError(std::string("the display has no digit for '") + c + "'");
}

void PutDisplay(Lcd& lcd, const Meter& meter, const DisplayReading& reading, const Display& display,
                bool isMain) {
    const auto digits = static_cast<std::size_t>(display.digits);
    std::string text = reading.text;
    // A leading dash is the minus sign only when the text is longer than the display. With four
    // digits, "-1.234" lights the sign, while "----" stays four dash digits.
    if (!text.empty() && text[0] == '-' && text.size() > digits) {
        Light(lcd, display.minus);
        text.erase(0, 1);
    }
    const auto point = text.find('.');
    if (point != std::string::npos) {
        // The point needs a digit before it and may not follow a digit beyond lastPoint; a second
        // point is refused.
        if (point < 1 || point > display.lastPoint || text.find('.', point + 1) != std::string::npos)
            throw FrameError("no point can stand there: " + reading.text);
        text.erase(point, 1);
    }
    // Checked after sign and point are gone, so short texts must be padded with blanks.
    if (text.size() != digits)
        throw FrameError("the display shows " + std::to_string(digits) + " digits: " + reading.text);
    const auto first = static_cast<std::size_t>(display.firstDigit);
    for (std::size_t i = 0; i < digits; ++i) lcd[first + i] |= SegmentsOf(meter, text[i]);
    // The index of the point equals the number of digits before it. "1.234" on the 6434w marks
    // byte 2 + 1 - 1 = 2, the digit before the point; "12.3456" on the 47w marks byte 2 + 2 = 4,
    // the digit after it.
    if (point != std::string::npos) lcd[first + point - (meter.pointOnNextDigit ? 0 : 1)] |= meter.pointBit;

    if (reading.exponent != 0) {
        const auto found =
            std::find_if(display.exponents.begin(), display.exponents.end(),
                         [&](const ExponentPlace& e) { return e.exponent == reading.exponent; });
        if (found == display.exponents.end()) throw FrameError("no annunciator for this exponent");
        Light(lcd, found->place);
    }

    // Each bit is cleared once its annunciator is lit, so what remains at the end is unknown to
    // the meter. 0x1000005 lights 0x1, 0x4 and 0x1000000 and leaves 0. The low-battery bit is
    // masked out because Build handles it.
    uint32_t left = reading.code & ~(kDegreeBits | kLowBatteryBit);
    for (const auto& bit : meter.codeBits) {
        if ((left & bit.value) == 0) continue;
        const Place place = isMain ? bit.main : bit.sub;
        // A bit may be known to the meter and still be missing on one display, such as percent on
        // the 6434w's sub display.
        if (place.byte < 0) throw FrameError("the display has no such annunciator");
        Light(lcd, place);
        left &= ~bit.value;
    }
    if (left != 0) throw FrameError("the display has no annunciator for code bits " + std::to_string(left));
}

} // namespace

Lcd Build(const Meter& meter, const FrameReading& reading) {
    Lcd lcd{};
    PutDisplay(lcd, meter, reading.main, meter.main, true);
    PutDisplay(lcd, meter, reading.sub, meter.sub, false);
    // Either the flag or the bit in the main code lights the battery; the bit in the sub code has
    // no effect.
    if (reading.lowBattery || (reading.main.code & kLowBatteryBit)) Light(lcd, meter.lowBattery);
    // Assigned, not ORed, so the status replaces whatever the byte held; no annunciator may be
    // placed there.
    lcd[kStatusByte] = reading.status;
    return lcd;
}

} // namespace layout

namespace {

using layout::kNowhere;

// Every pattern leaves 0x10 clear, since that bit of a digit byte is the point selector.
constexpr layout::Glyph kGlyphs[] = {
    {' ', 0x00}, {'L', 0x07}, {'C', 0x0F}, {'i', 0x20}, {'u', 0x23}, {'-', 0x40}, {'r', 0x42}, {'t', 0x47},
    {'E', 0x4F}, {'F', 0x4E}, {'n', 0x62}, {'o', 0x63}, {'b', 0x67}, {'5', 0x6D}, {'6', 0x6F}, {'1', 0xA0},
    {'U', 0xA7}, {'7', 0xA8}, {'0', 0xAF}, {'2', 0xCB}, {'P', 0xCE}, {'d', 0xE3}, {'4', 0xE4}, {'y', 0xE5},
    {'H', 0xE6}, {'3', 0xE9}, {'g', 0xEC}, {'9', 0xED}, {'A', 0xEE}, {'8', 0xEF},
};

constexpr layout::ExponentPlace kMainExponents[] = {
    {-9, {13, 3}}, {-6, {13, 7}}, {-3, {13, 6}}, {3, {12, 7}}, {6, {12, 6}}};
constexpr layout::ExponentPlace kSubExponents[] = {
    {-9, {11, 2}}, {-6, {11, 6}}, {-3, {11, 7}}, {3, {12, 2}}, {6, {12, 3}}};

constexpr layout::CodeBit kCodeBits[] = {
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

// Four digits a display; the 0x10 bit of the digit before the point selects it.
constexpr layout::Meter k6434w{
    kGlyphs,   0x10,  false, {2, 4, 3, {1, 7}, kMainExponents}, {7, 4, 3, {6, 5}, kSubExponents},
    kCodeBits, {6, 3}};

} // namespace

Lcd BuildLcd(const FrameReading& reading) {
    return layout::Build(k6434w, reading);
}

// The pieces of 7, 8 and 5 bytes cover all 20 LCD bytes. L7 lands at 9 + 1 = 10 and L15 at 18 + 1
// = 19, which puts the status byte L18 at 22.
Reply BuildReply(const Lcd& lcd) {
    Reply reply{};
    std::copy_n(lcd.begin(), 7, reply.begin() + 2);
    std::copy_n(lcd.begin() + 7, 8, reply.begin() + kReportBytes + 1);
    std::copy_n(lcd.begin() + 15, 5, reply.begin() + 2 * kReportBytes + 1);
    return reply;
}

} // namespace emulator
