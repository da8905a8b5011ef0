#pragma once
// Reads the 6232w meter's logging memory over the command/echo link: the status check, the header
// (the first block), then the whole image block after block, each block command followed by a
// pause. The windows that show the read take part through hooks, byte by byte.
#include "series/polled/6232w/LoggerMemory.h"
#include "series/polled/6232w/Rs6232wctrl.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace series::pt6232w {

// What the caller's windows do while the memory is read; each hook may be empty.
struct LoggerReadHooks {
    // Before every header and block byte: pending window messages run.
    std::function<void()> ProcessMessages;
    // Tested before every block byte, after ProcessMessages: true ends the read.
    std::function<bool()> Aborted;
    // The header is decoded and usable; the blocks follow.
    std::function<void(const LoggerHeader&)> HeaderRead;
    // After each block byte: bytes read so far, of the image's whole length.
    std::function<void(int64_t read, int64_t total)> ByteRead;
    std::function<void()> BlockRead;
    // A block command failed: true sends it again, false gives the read up.
    std::function<bool()> BlockCommandFailed;
    // The pause after every block command, whatever its result.
    std::function<void(int ms)> Pause;
};

enum class LoggerReadEnd {
    Read,             // the whole image is in
    StatusFailed,     // the status query got no answer
    Logging,          // the meter's own logging runs
    HeaderFailed,     // the header's command or one of its bytes failed
    UnusableHeader,   // a page above 3 or no record
    BlockByteMissing, // a block byte did not come
    Aborted,          // Aborted, or BlockCommandFailed gave up
};

struct LoggerRead {
    LoggerReadEnd End = LoggerReadEnd::Read;
    LoggerHeader Header;        // once the header was read
    std::vector<uint8_t> Image; // BlockCount blocks after a whole read
};

// The pause after each block command; tests shorten it.
struct LoggerReadWaits {
    int BlockPauseMs = 250;
};
LoggerReadWaits& CurrentLoggerReadWaits();

LoggerRead ReadLoggerMemory(const MeterLink& link, const LoggerReadHooks& hooks);

} // namespace series::pt6232w
