#pragma once
// Builds 6232w memory images: the header nibbles of block 0 and 6-nibble records at their places
// in the pages, each nibble in bits 2 to 5 of its byte, with the other bits set as noise.
#include "series/polled/6232w/LoggerMemory.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace logger6232w {

using Record = std::array<uint8_t, series::pt6232w::logger_memory::kRecordNibbles>;

constexpr uint8_t kNegative = 4, kOverload = 8;

// A record: the range R0, the interval code R1, the 14-bit count and the flags of R5.
constexpr Record Rec(uint8_t range, uint8_t interval, uint32_t count, uint8_t flags = 0) {
    return {range,
            interval,
            static_cast<uint8_t>(count & 15),
            static_cast<uint8_t>((count >> 4) & 15),
            static_cast<uint8_t>((count >> 8) & 15),
            static_cast<uint8_t>(((count >> 12) & 3) | flags)};
}

constexpr uint8_t kAlternate = 1, kFrequency = 8;

class Image {
public:
    Image(uint16_t endPointer, uint8_t page, uint8_t flags, uint8_t function) {
        bytes_.assign(series::pt6232w::logger_memory::kBlockBytes, kNoise);
        for (int k = 0; k < 4; ++k) Put(192 + k, (endPointer >> (4 * k)) & 15);
        Put(196, page & 15);
        Put(197, page >> 4);
        Put(222, flags);
        Put(223, function);
    }
    // Record i of a page.
    Image& At(int page, int i, const Record& r) {
        const std::size_t at = series::pt6232w::PageStart(page) + 6 * static_cast<std::size_t>(i);
        for (std::size_t k = 0; k < r.size(); ++k) Put(at + k, r[k]);
        return *this;
    }
    // Grows the image to count blocks.
    Image& Blocks(std::size_t count) {
        bytes_.resize(count * series::pt6232w::logger_memory::kBlockBytes, kNoise);
        return *this;
    }
    // The image always holds block 0.
    std::span<const uint8_t, series::pt6232w::logger_memory::kBlockBytes> Block0() const {
        return std::span<const uint8_t, series::pt6232w::logger_memory::kBlockBytes>(
            bytes_.data(), series::pt6232w::logger_memory::kBlockBytes);
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    static constexpr uint8_t kNoise = 0xC3;
    void Put(std::size_t at, int nibble) {
        if (at >= bytes_.size()) bytes_.resize(at + 1, kNoise);
        bytes_[at] = static_cast<uint8_t>(kNoise | (nibble & 15) << 2);
    }
    std::vector<uint8_t> bytes_;
};

} // namespace logger6232w
