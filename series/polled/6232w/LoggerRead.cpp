/*
 * Fetches the header block, decodes it to learn how many blocks the image has, then requests the
 * image from the first block again and stores it byte by byte. A failing step ends the read with
 * its own LoggerReadEnd value and an empty image. Hooks run synchronously between bytes, so a slow
 * hook slows the transfer.
 */
#include "series/polled/6232w/LoggerRead.h"

#include <span>

namespace series::pt6232w {

namespace {

using logger_memory::kBlockBytes;

// An empty hook yields a value-initialized result: nothing for void, false for bool, so a missing
// Aborted never ends the read.
template <class Hook, class... Args>
auto Call(const Hook& hook, Args&&... args) {
    if (hook) return hook(std::forward<Args>(args)...);
    return decltype(hook(std::forward<Args>(args)...))();
}

// A block command, sent again while it fails and the caller wants it.
bool SendBlockCommand(const MeterLink& link, const LoggerReadHooks& hooks, int index) {
    for (;;) {
        const bool sent = RunCommandWithRetry(link, index) == kLinkOk;
        Call(hooks.Pause, CurrentLoggerReadWaits().BlockPauseMs);
        if (sent) return true;
        // Without a BlockCommandFailed hook the first failure is final, which keeps this loop from
        // running forever unattended.
        if (!hooks.BlockCommandFailed || !hooks.BlockCommandFailed()) return false;
    }
}

} // namespace

LoggerReadWaits& CurrentLoggerReadWaits() {
    static LoggerReadWaits waits;
    return waits;
}

LoggerRead ReadLoggerMemory(const MeterLink& link, const LoggerReadHooks& hooks) {
    LoggerRead read;
    // Header keeps what was decoded so far; only the partial image is dropped.
    const auto end = [&read](LoggerReadEnd how) {
        read.End = how;
        read.Image.clear();
        return std::move(read);
    };

    StatusNibbles status{};
    if (QueryMeterStatus(link, status) != kLinkOk) return end(LoggerReadEnd::StatusFailed);
    if (status[kLoggingNibble] != 0) return end(LoggerReadEnd::Logging);

    std::array<uint8_t, kBlockBytes> header{};
    if (RunCommandWithRetry(link, kFirstBlock) != kLinkOk) return end(LoggerReadEnd::HeaderFailed);
    for (uint8_t& byte : header) {
        Call(hooks.ProcessMessages);
        if (!ReadDataByte(link, byte)) return end(LoggerReadEnd::HeaderFailed);
    }
    read.Header = DecodeLoggerHeader(header);
    if (!IsUsableHeader(read.Header)) return end(LoggerReadEnd::UnusableHeader);
    Call(hooks.HeaderRead, read.Header);

    const int64_t total = read.Header.BlockCount * int64_t{kBlockBytes};
    read.Image.assign(static_cast<std::size_t>(total), 0);
    for (int64_t block = 0; block < read.Header.BlockCount; ++block) {
        // Block 0 is requested anew because the image must include the header block too.
        if (!SendBlockCommand(link, hooks, block == 0 ? kFirstBlock : kNextBlock)) return end(LoggerReadEnd::Aborted);
        const auto bytes = std::span(read.Image).subspan(static_cast<std::size_t>(block) * kBlockBytes, kBlockBytes);
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            Call(hooks.ProcessMessages);
            if (Call(hooks.Aborted)) return end(LoggerReadEnd::Aborted);
            if (!ReadDataByte(link, bytes[k])) return end(LoggerReadEnd::BlockByteMissing);
            // Counts from 1: block 1 with k 0 reports 513.
            Call(hooks.ByteRead, block * int64_t{kBlockBytes} + static_cast<int64_t>(k) + 1, total);
        }
        Call(hooks.BlockRead);
    }
    return read;
}

} // namespace series::pt6232w
