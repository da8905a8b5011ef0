#pragma once
// The 6232w meter's logging memory, decoded apart from the port and the windows.
//
// The memory image is read in 0x200-byte blocks; every byte carries one nibble in its bits 2 to 5.
// Block 0 is the header: the end pointer S (nibbles 192-195, lowest first), the page P (196-197),
// the flags (222: 1 the alternate mode, 8 a frequency recording) and the rotary switch's function
// (223). Up to four 64 KiB pages hold 6-nibble records: page 0 from byte 224 (10885 of them), the
// others from byte 2 of their page (10922 each). S points, in units of two bytes, at the newest
// record of page P. A record holds the range, the interval code and a 14-bit count with its
// negative and overload flags; the header's function and flags decide the code, the exponent and
// the format of every record.
#include "link/FunctionCode.h"
#include "series/polled/RecordFields.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace series::pt6232w {

namespace logger_memory {
constexpr std::size_t kBlockBytes = 0x200;
constexpr std::size_t kRecordNibbles = 6;
constexpr int kLastPage = 3;
constexpr int32_t kPage0Records = 10885;
constexpr int32_t kPageRecords = 10922;
} // namespace logger_memory

struct LoggerHeader {
    uint16_t EndPointer = 0; // S
    uint8_t Page = 0;        // P
    bool Alternate = false;  // A
    bool Frequency = false;
    uint8_t Function = 0;
    FunctionCode Code = 0;      // of every record
    int64_t RecordCount = 0;    // Q; 0 for a page above 3
    int64_t TransferLength = 0; // U, image bytes
    int64_t BlockCount = 0;     // V, blocks of 0x200 bytes to read
};

LoggerHeader DecodeLoggerHeader(std::span<const uint8_t, logger_memory::kBlockBytes> block0);

// A header the import can go on with: page 0 to 3 and at least one record (page 0 with S of 109
// or less holds none).
bool IsUsableHeader(const LoggerHeader& header);

// The first image byte of a page's records, and the index of its first record in recording order.
std::size_t PageStart(int page);
int32_t PageBase(int page);

// Stores the nibbles of count records of a page (0 to 3) at their place in loggerRecords (6 bytes a
// record, recording order). False, with nothing stored, when the image or loggerRecords is too
// short for them.
bool UnpackLoggerRecords(int page, int32_t count, std::span<const uint8_t> image, std::span<uint8_t> loggerRecords);

// Every record of a usable header's image, page after page, 6 nibbles each; empty when the image is
// too short for them.
std::optional<std::vector<uint8_t>> UnpackLoggerMemory(const LoggerHeader& header, std::span<const uint8_t> image);

// Turns the records of one import into the fields of their reading records, in recording order:
// each record's time counts from the first by the intervals of all records before it, those of
// skipped records included.
class LoggerRecordConverter {
public:
    explicit LoggerRecordConverter(const LoggerHeader& header);

    // The next record's fields; empty when the record cannot be converted (an empty exponent text,
    // an overload without a value to plot), so that the import skips it.
    std::optional<series::polled::RecordFields> Convert(std::span<const uint8_t, logger_memory::kRecordNibbles> record);

private:
    LoggerHeader header_;
    bool first_ = true;
    int64_t intervalMs_ = 0; // the last interval a code 0 to 7 gave; 0 before any
    int64_t elapsedMs_ = 0;
};

} // namespace series::pt6232w
