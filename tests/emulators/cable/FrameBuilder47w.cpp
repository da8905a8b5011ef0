#include "tests/emulators/cable/FrameBuilder47w.h"

#include "tests/emulators/cable/FrameLayout.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace emulator {
namespace {

// The 47w segment bits: a 0x08, b 0x80, c 0x20, d 0x10, e 0x02, f 0x04, g 0x40.
constexpr uint8_t SegmentsOf(std::string_view letters) {
    constexpr std::string_view kLetters = "abcdefg";
    constexpr uint8_t kBits[] = {0x08, 0x80, 0x20, 0x10, 0x02, 0x04, 0x40};
    uint8_t byte = 0;
    for (char s : letters) byte |= kBits[kLetters.find(s)];
    return byte;
}

constexpr layout::Glyph kGlyphs[] = {
    {' ', SegmentsOf("")},        {'0', SegmentsOf("abcdef")}, {'1', SegmentsOf("bc")},
    {'2', SegmentsOf("abdeg")},   {'3', SegmentsOf("abcdg")},  {'4', SegmentsOf("bcfg")},
    {'5', SegmentsOf("acdfg")},   {'6', SegmentsOf("acdefg")}, {'7', SegmentsOf("abc")},
    {'8', SegmentsOf("abcdefg")}, {'9', SegmentsOf("abcdfg")}, {'-', SegmentsOf("g")},
    {'L', SegmentsOf("def")},     {'C', SegmentsOf("adef")},   {'F', SegmentsOf("aefg")},
    {'E', SegmentsOf("adefg")},   {'o', SegmentsOf("cdeg")},   {'n', SegmentsOf("ceg")},
    {'r', SegmentsOf("eg")},      {'t', SegmentsOf("defg")},   {'U', SegmentsOf("bcdef")},
    {'i', SegmentsOf("c")},       {'b', SegmentsOf("cdefg")},  {'d', SegmentsOf("bcdeg")},
    {'P', SegmentsOf("abefg")},   {'y', SegmentsOf("bcdfg")},  {'H', SegmentsOf("bcefg")},
    {'g', SegmentsOf("abcfg")},   {'A', SegmentsOf("abcefg")},
};

using layout::kNowhere;

constexpr layout::ExponentPlace kMainExponents[] = {
    {-9, {13, 6}}, {-6, {14, 3}}, {-3, {14, 2}}, {3, {14, 6}}, {6, {14, 5}}};
constexpr layout::ExponentPlace kSubExponents[] = {{-6, {8, 0}}, {-3, {8, 1}}, {3, {13, 1}}, {6, {13, 0}}};

constexpr layout::CodeBit kCodeBits[] = {
    {0x1, {1, 0}, {8, 5}},        // AC
    {0x2, {0, 4}, kNowhere},      // DC
    {0x4, {7, 0}, {13, 3}},       // volt
    {0x8, {13, 5}, kNowhere},     // farad
    {0x80, {14, 4}, kNowhere},    // ohm
    {0x100, {9, 0}, kNowhere},    // ohm variant
    {0x200, {13, 7}, {8, 2}},     // ampere
    {0x400, {14, 0}, {13, 2}},    // hertz
    {0x800, {14, 7}, kNowhere},   // percent
    {0x1000, {13, 4}, kNowhere},  // siemens
    {0x2000, {14, 1}, kNowhere},  // decibel
    {0x4000, {1, 3}, {8, 6}},     // T2
    {0x8000, {1, 1}, kNowhere},   // T1
    {0x200000, kNowhere, {8, 3}}, // percent of the sub display
};

// Six main and four sub digits; bit 0 of the digit after the point selects it (the main display's
// L3 to L6, the sub display's L10 to L12).
constexpr layout::Meter k47w{
    kGlyphs,   0x01,  true, {2, 6, 4, {1, 7}, kMainExponents}, {9, 4, 3, {8, 4}, kSubExponents},
    kCodeBits, {8, 7}};

struct SeriesEntry {
    Series series;
    const char* name;
    uint8_t liveCommand;
};
constexpr SeriesEntry kSeries[] = {{Series::k6434w, "6434w", 0x82}, {Series::k47w, "47w", 0x86}};

} // namespace

Lcd BuildLcd47w(const FrameReading& reading) {
    return layout::Build(k47w, reading);
}

Lcd BuildLcd(Series series, const FrameReading& reading) {
    return series == Series::k47w ? BuildLcd47w(reading) : BuildLcd(reading);
}

uint8_t LiveCommandOf(Series series) {
    for (const auto& entry : kSeries)
        if (entry.series == series) return entry.liveCommand;
    return kSeries[0].liveCommand;
}

bool SeriesNamed(const std::string& name, Series& series) {
    for (const auto& entry : kSeries) {
        if (name == entry.name) {
            series = entry.series;
            return true;
        }
    }
    return false;
}

} // namespace emulator
