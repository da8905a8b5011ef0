#pragma once
// The 71w meter's max/min dump, decoded apart from the port.
//
// The dump is 19 header bytes, L - 70 data bytes of 6-byte pairs and 3 checksum bytes, L taken from
// header bytes 1 and 2. The header names the function of every pair (byte 11, its variant in byte
// 12, hertz in bit 7 of byte 13) and whether an overload reads "----" (bit 0 of byte 13). A pair
// holds a maximum and a minimum reading of three bytes each: five BCD digits, the range, an
// overload and a negative bit. Pairs lie a minute apart. The checksum, 24 bits, is the sum of
// header bytes 1 to 18 and of the data bytes.
#include "link/FunctionCode.h"
#include "series/polled/RecordFields.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace series::pt71w {

namespace maxmin_dump {
constexpr std::size_t kHeaderBytes = 19;
constexpr std::size_t kChecksumBytes = 3;
constexpr std::size_t kPairBytes = 6;
// L of a dump without data; shorter is no dump.
constexpr uint32_t kShortestLength = 70;
// L counts these bytes besides the data and checksum.
constexpr uint32_t kLengthOverhead = 67;
} // namespace maxmin_dump

struct DumpHeader {
    uint32_t Length = 0;        // L
    FunctionCode Code = 0;      // of every pair
    bool DashedOverload = false; // an overload reads "----" rather than "OL"
    uint32_t Sum = 0;           // of header bytes 1 to 18
};

DumpHeader DecodeDumpHeader(std::span<const uint8_t, maxmin_dump::kHeaderBytes> header);

// L - 70 data bytes; 0 below 70, which is no dump at all.
bool IsDumpLength(uint32_t length);
std::size_t DataBytes(const DumpHeader& header);
// The whole pairs of the data bytes.
std::size_t PairCount(const DumpHeader& header);

uint32_t ChecksumOf(std::span<const uint8_t, maxmin_dump::kChecksumBytes> bytes);

// The progress window's detail line: "Bytes read : 18 of 21, Chksum: 1234", with the data bytes
// read, L - 67 and the running sum.
std::string DumpProgressText(std::size_t read, std::size_t total, uint32_t sum);

// The two readings of one pair, the maximum first: the fields of two 68-byte reading records.
struct MaxMinRecord {
    series::polled::RecordFields Max;
    series::polled::RecordFields Min;
    bool operator==(const MaxMinRecord&) const = default;
};

// Pair index (0 for the first) of a dump with this header.
MaxMinRecord DecodePair(const DumpHeader& header, std::size_t index, std::span<const uint8_t, maxmin_dump::kPairBytes> pair);

} // namespace series::pt71w
