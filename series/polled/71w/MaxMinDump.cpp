/*
 * Triggers the dump, then reads header, data and checksum in that order while summing the bytes.
 * Every early return hands back what was read so far, with Result naming the stage that ended it.
 */
#include "series/polled/71w/MaxMinDump.h"

namespace series::pt71w {

namespace {

using namespace maxmin_dump;

bool ReadOne(serial::SerialPort& port, uint8_t& byte) {
    return port.ReadByte(byte).count == 1;
}

template <std::size_t N>
bool ReadAll(serial::SerialPort& port, std::array<uint8_t, N>& bytes) {
    for (uint8_t& byte : bytes)
        if (!ReadOne(port, byte)) return false;
    return true;
}

} // namespace

MaxMinDump ReadMaxMinDump(serial::SerialPort* port, const DumpHooks& hooks) {
    MaxMinDump dump;
    // A missing port leaves the default result, NoHeader.
    if (port == nullptr) return dump;
    // Bytes that come while RTS is high stay in the buffer and are read next.
    port->Purge(serial::Buffer::Receive);
    port->Pulse(serial::Line::Rts, kDumpRtsMs);

    std::array<uint8_t, kHeaderBytes> header{};
    if (!ReadAll(*port, header)) return dump;
    dump.Header = DecodeDumpHeader(header);
    if (!IsDumpLength(dump.Header.Length)) {
        dump.Result = DumpResult::TooShort;
        return dump;
    }

    const std::size_t dataBytes = DataBytes(dump.Header);
    // Example: a length of 76 gives 6 data bytes and a total of 9; the checksum bytes count in the
    // total but are not reported as progress.
    const std::size_t total = dataBytes + kChecksumBytes;
    dump.Data.reserve(dataBytes);
    // The sum starts with the header's share, as the meter's checksum covers it too.
    dump.Sum = dump.Header.Sum;
    for (std::size_t i = 0; i < dataBytes; ++i) {
        if (hooks.KeepGoing && !hooks.KeepGoing()) {
            dump.Result = DumpResult::Aborted;
            return dump;
        }
        uint8_t byte = 0;
        if (!ReadOne(*port, byte)) {
            dump.Result = DumpResult::MissingData;
            return dump;
        }
        dump.Data.push_back(byte);
        dump.Sum += byte;
        if (hooks.ByteRead) hooks.ByteRead(dump.Data.size(), total, dump.Sum);
    }

    std::array<uint8_t, kChecksumBytes> checksum{};
    const bool complete = ReadAll(*port, checksum);
    // Checksum bytes that did not come stay zero and could still give the right sum, so complete
    // is tested as well.
    dump.Checksum = ChecksumOf(checksum);
    dump.Result = complete && dump.Checksum == dump.Sum ? DumpResult::Ok : DumpResult::ChecksumMismatch;
    return dump;
}

} // namespace series::pt71w
