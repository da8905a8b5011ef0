#pragma once
// Builds 71w max/min dumps: header, pairs of BCD halves and the checksum.
#include "series/polled/71w/MaxMinPairs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace dump71w {

using Bytes = std::vector<uint8_t>;

struct HalfFields {
    uint32_t count = 0; // five digits; a digit above 9 is given through digits
    uint8_t range = 0;
    bool overload = false;
    bool negative = false;
    std::array<uint8_t, 5> digits{}; // units first; used when count is 0 and any is set
};

inline std::array<uint8_t, 3> Half(const HalfFields& h) {
    std::array<uint8_t, 5> d = h.digits;
    if (h.count != 0)
        for (std::size_t k = 0, c = h.count; k < 5; ++k, c /= 10) d[k] = static_cast<uint8_t>(c % 10);
    return {static_cast<uint8_t>(d[0] | d[1] << 4), static_cast<uint8_t>(d[2] | d[3] << 4),
            static_cast<uint8_t>(d[4] | (h.range & 3) << 4 | (h.overload ? 0x40 : 0) | (h.negative ? 0x80 : 0))};
}

inline std::array<uint8_t, 6> Pair(const HalfFields& max, const HalfFields& min) {
    const auto a = Half(max), b = Half(min);
    return {a[0], a[1], a[2], b[0], b[1], b[2]};
}

constexpr uint8_t kHertz = 0x80, kDashed = 0x01;

inline std::array<uint8_t, 19> Header(uint32_t length, uint8_t function, uint8_t variant = 0, uint8_t flags = 0) {
    std::array<uint8_t, 19> h{};
    h[0] = 0xFF; // not summed
    h[1] = static_cast<uint8_t>(length & 0xFF);
    h[2] = static_cast<uint8_t>(length >> 8);
    for (std::size_t k = 3; k < 19; ++k) h[k] = static_cast<uint8_t>(k);
    h[11] = function;
    h[12] = variant;
    h[13] = static_cast<uint8_t>(flags | 0x10); // the other bits are only summed
    return h;
}

// A whole dump: L fits the data, the checksum sums H1 to H18 and the data, plus a fault.
inline Bytes Dump(uint8_t function, uint8_t variant, uint8_t flags, const Bytes& data, int32_t checksumError = 0) {
    const auto header = Header(static_cast<uint32_t>(data.size() + 70), function, variant, flags);
    const uint32_t sum = std::accumulate(header.begin() + 1, header.end(), uint32_t{0}) +
                         std::accumulate(data.begin(), data.end(), uint32_t{0}) + static_cast<uint32_t>(checksumError);
    Bytes dump(header.size() + data.size() + 3);
    std::copy(header.begin(), header.end(), dump.begin());
    std::copy(data.begin(), data.end(), dump.begin() + static_cast<std::ptrdiff_t>(header.size()));
    for (std::size_t k = 0; k < 3; ++k) dump[header.size() + data.size() + k] = static_cast<uint8_t>(sum >> (8 * k));
    return dump;
}

} // namespace dump71w
