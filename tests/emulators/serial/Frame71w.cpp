/*
 * Builds the two answers of the meter. The display frame is the reading translated for the 73w
 * builder, with a filler byte in front of its nibbles. The dump is put together in sending order,
 * header, packed pairs, then checksum, because the sum runs over the bytes already in place.
 */
#include "tests/emulators/serial/Frame71w.h"

#include "tests/emulators/serial/Frame73w.h"

namespace serialemu::pt71w {
namespace {

// The 73w's annunciators that the 71w does not have.
constexpr uint32_t kNotOnThe71w = 0x10000 | 0x20000 | 0x40000;
constexpr uint32_t kLowBattery = 0x80000000u;
constexpr int kHeaderBytes = 19;
constexpr int kLengthWithoutData = 70;
constexpr int kPairBytes = 6;
constexpr int kFunctionByte = 11;
constexpr int kVariantByte = 12;
constexpr int kFlagsByte = 13;
constexpr uint8_t kHertzFlag = 0x80;
constexpr uint8_t kDashesFlag = 0x01;
constexpr int kMaxLength = 0xFFFF;

// Raw bytes go out without the range check. Otherwise the digits are packed lowest first: count
// 12345, range 2, negative gives 0x45, 0x23, 0xA1.
std::array<uint8_t, 3> HalfBytes(const Half& half) {
    if (half.raw) return *half.raw;
    if (half.count < 0 || half.count > 99999 || half.range < 0 || half.range > 3)
        throw FrameError("a half holds a count of 0 to 99999 and a range of 0 to 3");
    int digits[5];
    for (int i = 0, count = half.count; i < 5; ++i, count /= 10) digits[i] = count % 10;
    return {static_cast<uint8_t>(digits[0] | digits[1] << 4), static_cast<uint8_t>(digits[2] | digits[3] << 4),
            static_cast<uint8_t>(digits[4] | half.range << 4 | (half.overload ? 0x40 : 0) |
                                 (half.negative ? 0x80 : 0))};
}

} // namespace

std::vector<uint8_t> BuildFrame(const Reading& reading) {
    // The 73w table has places for these bits, so they have to be refused before the reading is
    // handed on.
    if ((reading.code & kNotOnThe71w) != 0) throw FrameError("the 71w has no power annunciators");
    pt73w::Reading display;
    display.main = reading.main;
    // Low battery is a code bit here but a separate field of the 73w reading, whose table has no
    // place for bit 31.
    display.code = reading.code & ~kLowBattery;
    display.kilo = reading.kilo;
    display.lowBattery = (reading.code & kLowBattery) != 0;
    std::vector<uint8_t> frame{0};
    for (const uint8_t nibble : pt73w::BuildNibbles(display)) frame.push_back(nibble);
    return frame;
}

std::vector<uint8_t> BuildDump(const DumpHeader& header, const std::vector<Pair>& pairs, bool badChecksum) {
    // Two pairs give 70 + 12 = 82, sent low byte first as 0x52, 0x00.
    const int length = header.length.value_or(kLengthWithoutData + kPairBytes * static_cast<int>(pairs.size()));
    if (length < 0 || length > kMaxLength) throw FrameError("the dump's length is 0 to 65535");
    std::vector<uint8_t> dump(kHeaderBytes, 0);
    dump[1] = static_cast<uint8_t>(length & 0xFF);
    dump[2] = static_cast<uint8_t>(length >> 8);
    dump[kFunctionByte] = static_cast<uint8_t>(header.function);
    dump[kVariantByte] = static_cast<uint8_t>(header.variant);
    dump[kFlagsByte] = static_cast<uint8_t>((header.hertz ? kHertzFlag : 0) | (header.dashes ? kDashesFlag : 0));
    // The data part is L - 70 bytes: the pairs, cut or filled with zeros to that length.
    std::vector<uint8_t> data;
    for (const auto& pair : pairs)
        for (const auto& half : {pair.max, pair.min}) {
            const auto bytes = HalfBytes(half);
            data.insert(data.end(), bytes.begin(), bytes.end());
        }
    // A given length wins over the pairs, and one below 70 leaves no data. L is not the byte count
    // sent: 82 means 19 + 12 + 3 = 34 bytes.
    data.resize(static_cast<std::size_t>(std::max(0, length - kLengthWithoutData)), 0);
    dump.insert(dump.end(), data.begin(), data.end());
    // Starting from 1 makes a bad checksum one too high. Byte 0 is left out of the sum, and even
    // the longest dump stays below 2^24, so three bytes hold it.
    uint32_t sum = badChecksum ? 1 : 0;
    for (std::size_t i = 1; i < dump.size(); ++i) sum += dump[i];
    for (int i = 0; i < 3; ++i) dump.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    return dump;
}

} // namespace serialemu::pt71w
