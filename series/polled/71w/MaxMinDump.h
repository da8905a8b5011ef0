#pragma once
// Reading the 71w meter's max/min dump over the port: a 2 s raise of RTS makes the meter send it,
// header, data and checksum, each byte read alone within the port's read time-outs. Between data
// bytes the caller may let its windows run and give up; nothing is written to the port.
#include "series/polled/71w/MaxMinPairs.h"
#include "platform/serial/SerialPort.h"

#include <array>
#include <functional>
#include <vector>

namespace series::pt71w {

constexpr uint32_t kDumpRtsMs = 2000;

enum class DumpResult {
    Ok,
    NoHeader,        // a header byte did not come
    TooShort,        // the header's length is below a dump's
    MissingData,     // a data byte did not come
    Aborted,         // the caller gave up between data bytes
    ChecksumMismatch // also when a checksum byte did not come
};

struct DumpHooks {
    // Before each data byte: false gives up.
    std::function<bool()> KeepGoing;
    // After each data byte: the data bytes read, L - 67 and the running sum.
    std::function<void(std::size_t read, std::size_t total, uint32_t sum)> ByteRead;
};

struct MaxMinDump {
    DumpResult Result = DumpResult::NoHeader;
    DumpHeader Header;
    std::vector<uint8_t> Data; // the data bytes read (L - 70 when complete)
    uint32_t Sum = 0;          // of header bytes 1 to 18 and the data read
    uint32_t Checksum = 0;     // as the meter sent it
};

MaxMinDump ReadMaxMinDump(serial::SerialPort* port, const DumpHooks& hooks = {});

// The pair with this index of a complete dump.
inline std::span<const uint8_t, maxmin_dump::kPairBytes> PairBytes(const MaxMinDump& dump, std::size_t index) {
    return std::span<const uint8_t, maxmin_dump::kPairBytes>(dump.Data.data() + index * maxmin_dump::kPairBytes,
                                                             maxmin_dump::kPairBytes);
}

} // namespace series::pt71w
