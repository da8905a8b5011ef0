#include "tests/emulators/serial/Frame6232w.h"

#include "tests/emulators/serial/FrameFields.h"

#include <algorithm>

namespace serialemu::pt6232w {
namespace {

constexpr int kNibbleShift = 2; // a byte carries its nibble in bits 2 to 5
constexpr int kPointBit = 7;    // of a digit's segment byte: the point after the digit
// The high and low nibble of digits 1 to 4.
constexpr int kDigitHigh[] = {10, 8, 6, 4};
constexpr int kDigitLow[] = {11, 9, 7, 5};
constexpr Place kMinus{13, 1};

const std::vector<CodeBit> kCodeBits = {
    {0x001, {13, 0}}, // AC
    {0x002, {12, 3}}, // DC
    {0x004, {2, 3}},  // volt
    {0x008, {2, 2}},  // farad
    {0x010, {13, 2}},
    {0x080, {0, 1}},  // ohm
    {0x100, {2, 1}},
    {0x200, {1, 3}},  // ampere
    {0x400, {0, 0}},  // hertz
    {0x800, {1, 2}},  // percent
    {0x80000000u, {14, 0}}, // low battery
};
const std::vector<PrefixPlace> kPrefixes = {
    {'k', {0, 2}}, {'M', {0, 3}}, {'n', {3, 1}}, {'u', {3, 2}}, {'m', {3, 3}},
};

const std::vector<SegmentCode> kSegments = {
    {0x00, ' '}, {0x04, 'i'}, {0x0E, 'L'}, {0x0F, 'C'}, {0x20, '-'}, {0x26, 'r'}, {0x27, 'F'},
    {0x2E, 't'}, {0x2F, 'E'}, {0x37, 'P'}, {0x3D, '2'}, {0x50, '1'}, {0x51, '7'}, {0x5F, '0'},
    {0x64, 'n'}, {0x6B, '5'}, {0x6E, 'b'}, {0x6F, '6'}, {0x72, '4'}, {0x73, 'g'}, {0x76, 'H'},
    {0x77, 'A'}, {0x78, 'y'}, {0x79, '3'}, {0x7B, '9'}, {0x7C, 'd'}, {0x7E, 'U'}, {0x7F, '8'},
};

struct ModelCode {
    int model;
    uint8_t code;
};
// The first code the meter sends for each model number.
constexpr ModelCode kModels[] = {{0, 0}, {324, 1}, {320, 3}, {620, 4}, {623, 5}, {626, 6}, {629, 7}, {327, 9}};

// Where records are kept: page 0 from image byte 224, pages 1 to 3 from p x 65536 + 2.
constexpr int kPageBytes = 65536;
constexpr int kFirstRecordOfPage0 = 224;
constexpr int kFirstRecordOfPage = 2;
constexpr int kRecordsOfPage0 = 10885;
constexpr int kRecordsOfPage = 10922;
constexpr int kPages = 4;
constexpr int kRecordNibbles = 6;
constexpr int kEndPointer = 192;  // nibbles 192 to 195, low first
constexpr int kPageNumber = 196;  // nibbles 196 and 197
constexpr int kFlags = 222;
constexpr int kFunction = 223;
constexpr uint8_t kAlternateFlag = 1;
constexpr uint8_t kFrequencyFlag = 8;

uint8_t NibbleByte(int nibble) {
    return static_cast<uint8_t>((nibble & 0x0F) << kNibbleShift);
}

// Where record i of the memory (all of page 0 first, then page 1, ...) starts in the image.
long RecordAt(int i) {
    if (i < kRecordsOfPage0) return kFirstRecordOfPage0 + static_cast<long>(kRecordNibbles) * i;
    const int page = 1 + (i - kRecordsOfPage0) / kRecordsOfPage;
    const int index = (i - kRecordsOfPage0) % kRecordsOfPage;
    return static_cast<long>(page) * kPageBytes + kFirstRecordOfPage + static_cast<long>(kRecordNibbles) * index;
}

} // namespace

std::vector<uint8_t> BuildFrame(const Reading& reading) {
    FrameFields nibbles(kFrameBytes);
    const DisplayText main = ParseDisplayText(reading.main, 4);
    if (main.pointBefore[0]) throw FrameError("no point before digit 1: \"" + reading.main + "\"");
    for (std::size_t digit = 0; digit < 4; ++digit) {
        uint8_t segments = SegmentsOf(main.digits[digit], kSegments);
        if (main.pointBefore[digit + 1]) segments |= 1u << kPointBit;
        nibbles.Put(kDigitHigh[digit], static_cast<uint8_t>(segments >> 4));
        nibbles.Put(kDigitLow[digit], static_cast<uint8_t>(segments & 0x0F));
    }
    if (main.minus) nibbles.Light(kMinus);
    nibbles.LightCode(reading.code, kCodeBits);
    LightPrefix(nibbles, reading.prefix, kPrefixes);
    std::vector<uint8_t> bytes;
    for (const uint8_t nibble : nibbles.Fields()) bytes.push_back(NibbleByte(nibble));
    return bytes;
}

uint8_t ModelByte(int model) {
    for (const auto& entry : kModels)
        if (entry.model == model) return NibbleByte(entry.code);
    throw FrameError("no such model: " + std::to_string(model));
}

LoggerRecord MakeRecord(int range, int interval, int count, bool negative, bool overload) {
    return {static_cast<uint8_t>(range & 15),       static_cast<uint8_t>(interval & 15),
            static_cast<uint8_t>(count & 15),       static_cast<uint8_t>(count >> 4 & 15),
            static_cast<uint8_t>(count >> 8 & 15),
            static_cast<uint8_t>((count >> 12 & 3) | (negative ? 4 : 0) | (overload ? 8 : 0))};
}

std::vector<uint8_t> BuildImage(const LoggerHeader& header, const std::vector<LoggerRecord>& records) {
    const int count = static_cast<int>(records.size());
    if (count > kRecordsOfPage0 + (kPages - 1) * kRecordsOfPage)
        throw FrameError("the memory holds " + std::to_string(kRecordsOfPage0 + (kPages - 1) * kRecordsOfPage) +
                         " records at most");
    // The end pointer, in units of two image bytes, points at the newest record's first nibble.
    int page = 0, end = kFirstRecordOfPage0 / 2 + 3 * (count - 1);
    if (count > kRecordsOfPage0) {
        const int beyond = count - kRecordsOfPage0 - 1;
        page = 1 + beyond / kRecordsOfPage;
        end = kFirstRecordOfPage / 2 + 3 * (beyond % kRecordsOfPage);
    }
    page = header.page.value_or(page);
    end = header.end.value_or(end);
    if (page < 0 || page > 15 || end < 0 || end > 0xFFFF) throw FrameError("page or end pointer out of range");

    const long length = 2L * end + static_cast<long>(kPageBytes) * page + kRecordNibbles;
    const long blocks = (std::max(length, 1L) + static_cast<long>(kBlockBytes) - 1) / static_cast<long>(kBlockBytes);
    // A page or end pointer given smaller than the records need still keeps every record.
    const long size = std::max(blocks * static_cast<long>(kBlockBytes), count > 0 ? RecordAt(count - 1) + kRecordNibbles : 0);
    std::vector<uint8_t> image(static_cast<std::size_t>(size), 0);
    const auto put = [&image](long at, int nibble) { image[static_cast<std::size_t>(at)] = NibbleByte(nibble); };
    for (int k = 0; k < 4; ++k) put(kEndPointer + k, end >> (4 * k));
    put(kPageNumber, page);
    put(kPageNumber + 1, page >> 4);
    put(kFlags, (header.alternate ? kAlternateFlag : 0) | (header.frequency ? kFrequencyFlag : 0));
    put(kFunction, header.function);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < kRecordNibbles; ++k) put(RecordAt(i) + k, records[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]);
    return image;
}

} // namespace serialemu::pt6232w
