#pragma once
// Builds 6232w display frames from what the display shows: four digits with their points, and
// single nibble bits for prefixes, minus and annunciators. Each byte carries its nibble in bits 2
// to 5.
#include "series/polled/6232w/FrameDecode6232w.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace frame6232w {

// Segment bits: a 0, f 1, e 2, d 3, b 4, g 5, c 6, point 7.
inline const std::map<char, uint8_t> kSegments = {
    {' ', 0x00}, {'0', 0x5F}, {'1', 0x50}, {'2', 0x3D}, {'3', 0x79}, {'4', 0x72}, {'5', 0x6B},
    {'6', 0x6F}, {'7', 0x51}, {'8', 0x7F}, {'9', 0x7B}, {'L', 0x0E}, {'C', 0x0F}, {'F', 0x27},
    {'-', 0x20}, {'E', 0x2F}, {'r', 0x26}};
constexpr uint8_t kPoint = 0x80;

// Nibbles holding each digit's segment byte, leftmost digit first.
constexpr std::array<std::pair<int, int>, 4> kDigitNibbles = {{{10, 11}, {8, 9}, {6, 7}, {4, 5}}};

// Nibble bits named as the meter's annunciators.
struct NibbleBit {
    int nibble, bit;
};
constexpr NibbleBit kAc{13, 0}, kDc{12, 3}, kVolt{2, 3}, kFarad{2, 2}, kVoltSecond{13, 2}, kOhm{0, 1},
    kOhmSecond{2, 1}, kAmpere{1, 3}, kHertz{0, 0}, kPercent{1, 2}, kLowBattery{14, 0}, kMinus{13, 1},
    kKilo{0, 2}, kMega{0, 3}, kNano{3, 1}, kMicro{3, 2}, kMilli{3, 3};

class Frame {
public:
    // Four characters, each optionally followed by its point: "4.000", "400.0", " L  ".
    Frame& Shows(std::string_view shown) {
        int digit = 0;
        for (std::size_t i = 0; i < shown.size() && digit < 4; ++i) {
            uint8_t segments = kSegments.at(shown[i]);
            if (i + 1 < shown.size() && shown[i + 1] == '.') {
                segments |= kPoint;
                ++i;
            }
            Segments(digit++, segments);
        }
        return *this;
    }
    Frame& Segments(int digit, uint8_t segments) {
        Nibble(kDigitNibbles[digit].first, segments >> 4);
        Nibble(kDigitNibbles[digit].second, segments & 0x0F);
        return *this;
    }
    Frame& Set(NibbleBit b) {
        Nibble(b.nibble, NibbleAt(b.nibble) | (1 << b.bit));
        return *this;
    }
    const std::array<uint8_t, series::pt6232w::kFrameBytes>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Vector() const { return {bytes_.begin(), bytes_.end()}; }

private:
    int NibbleAt(int i) const { return (bytes_[i] >> 2) & 0x0F; }
    void Nibble(int i, int value) { bytes_[i] = static_cast<uint8_t>((value & 0x0F) << 2); }
    std::array<uint8_t, series::pt6232w::kFrameBytes> bytes_{};
};

} // namespace frame6232w
