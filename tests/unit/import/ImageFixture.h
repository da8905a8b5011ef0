#pragma once
// Builds meter memory images for tests: a header, then the session descriptors chained through their
// memory addresses, each followed by its samples.
#include <array>
#include <cstdint>
#include <vector>

namespace fixture {

using Stored = std::array<uint8_t, 3>; // one display: flag nibble and range, count low, count high

inline Stored Reading(uint16_t count, uint8_t range = 0, bool negative = false, bool overload = false) {
    const uint8_t nibble = static_cast<uint8_t>((negative ? 0x8 : 0) | (overload ? 0x4 : 0));
    return {static_cast<uint8_t>(nibble << 4 | (range & 0x0F)), static_cast<uint8_t>(count & 0xFF),
            static_cast<uint8_t>(count >> 8)};
}

struct Session {
    uint8_t func = 2, mode = 0, flags = 0;
    std::vector<Stored> main, sub; // sub: filled when flags bit 7 is set
    int extraBytes = 0;            // bytes counted in the data length that make no whole sample
};

// The memory address of an image offset.
inline std::array<uint8_t, 3> AddressOf(std::size_t offset) {
    const std::size_t v = offset + 0x7A;
    return {static_cast<uint8_t>(0xA0 + 2 * (v / 65536)), static_cast<uint8_t>(v % 65536 / 256),
            static_cast<uint8_t>(v % 256)};
}

inline void PutU24(std::vector<uint8_t>& image, std::size_t at, std::size_t value) {
    image[at] = static_cast<uint8_t>(value);
    image[at + 1] = static_cast<uint8_t>(value >> 8);
    image[at + 2] = static_cast<uint8_t>(value >> 16);
}

inline std::vector<uint8_t> Image(const std::vector<Session>& sessions, int declared = -1) {
    std::vector<uint8_t> image(6, 0);
    const std::size_t count = declared < 0 ? sessions.size() : static_cast<std::size_t>(declared);
    image[4] = static_cast<uint8_t>(count);
    image[5] = static_cast<uint8_t>(count >> 8);
    for (const Session& s : sessions) {
        const std::size_t start = image.size();
        image.resize(start + 14, 0);
        image[start + 8] = s.func;
        image[start + 9] = s.mode;
        image[start + 10] = s.flags;
        std::size_t length = 0;
        for (std::size_t k = 0; k < s.main.size(); ++k) {
            image.insert(image.end(), s.main[k].begin(), s.main[k].end());
            length += 3;
            if (s.flags & 0x80) {
                image.insert(image.end(), s.sub[k].begin(), s.sub[k].end());
                length += 3;
            }
        }
        image.insert(image.end(), static_cast<std::size_t>(s.extraBytes), 0xEE);
        PutU24(image, start + 11, length + static_cast<std::size_t>(s.extraBytes));
        const auto next = AddressOf(image.size());
        image[start + 5] = next[2];
        image[start + 6] = next[1];
        image[start + 7] = next[0];
    }
    PutU24(image, 1, image.size());
    // The buffer the cable fills is whole blocks; the rest reads as 0.
    image.resize((image.size() + 23) / 24 * 24, 0);
    return image;
}

} // namespace fixture
