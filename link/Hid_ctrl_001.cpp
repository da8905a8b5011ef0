/*
 * Exchanges fixed-size reports with the interface cable, for live readings and for memory blocks.
 * A live exchange writes one request, collects three reports end to end and packs the useful bytes
 * into LCD order. A memory exchange opens the cable anew for each try, sends a command, reads
 * three block reports and then a checksum report, and accepts the block when the sums agree. Both
 * build on one report reader that advances a fill count, and wait results are turned into the
 * cable's result codes on the way out.
 */
#include "link/Hid_ctrl_001.h"

#include <algorithm>
#include <chrono>
#include <thread>

CableDevice CableHandle;

namespace {

CableWaits Waits;

// Reply bytes that make up the LCD bytes: {first reply byte, count}, in LCD order.
struct PackRun {
    int reply;
    int count;
};
// The runs skip reply bytes 0, 1, 9 and 18 and everything from 24 on. With 9-byte reports, bytes
// 0, 9 and 18 are the first bytes of the three reports.
constexpr PackRun kLcdRuns[] = {{2, 7}, {10, 8}, {19, 5}};
static_assert(7 + 8 + 5 == kLcdBytes);

// Reply bytes that carry a memory block: data bytes 1 to 8 of reports 0, 1 and 2.
constexpr int kBlockDataOffset = 1;
constexpr int kBlockDataBytes = 8;
constexpr int kChecksumLow = 1;
constexpr int kChecksumHigh = 2;
constexpr int kFirstBlockTries = 3;
constexpr int kNextBlockTries = 4;

// Status bytes the cable reports as the ordinary live answer.
constexpr uint8_t kLiveStatus = 0x82;
constexpr uint8_t kLiveStatusAliases[] = {0xFF, 0xF7, 0xF3, 0xF1, 0xF0, 0xE0, 0xC0, 0x80, 0x00};

int32_t CodeOf(hid::Wait wait) {
    switch (wait) {
    case hid::Wait::Done:
        return kCableOk;
    case hid::Wait::TimedOut:
        return kCableTimeout;
    case hid::Wait::Abandoned:
        return kCableAbandoned;
    case hid::Wait::Failed:
        return kCableFailed;
    }
    return kCableFailed;
}

// Reads one report and lays it at buffer[filled], never past the buffer's end. Reports are whole
// or the read fails: a short one would shift every byte after it.
hid::Wait ReadReportAt(hid::HidDevice& handle, std::span<uint8_t> buffer, int& filled, int timeoutMs) {
    std::array<uint8_t, kInputReportBytes> report{};
    std::size_t count = 0;
    const hid::Wait wait = handle.Read(report, timeoutMs, count);
    if (wait == hid::Wait::Done && count != report.size()) return hid::Wait::Failed;
    if (wait == hid::Wait::Done) {
        // Room is what is left behind filled, so a last report longer than the remaining space is
        // cut. filled must not exceed the buffer size, or this unsigned subtraction would wrap.
        const auto room = buffer.size() - static_cast<std::size_t>(filled);
        const auto take = std::min(count, room);
        std::copy_n(report.begin(), take, buffer.begin() + filled);
        filled += static_cast<int>(take);
    }
    // A transfer that did not complete has already ended inside Read(): none is left outstanding.
    return wait;
}

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The retry loop shared by both block reads.
int32_t ReadMemoryBlock(MemoryBlock& destination, uint8_t firstArgument, int tries, int commandPause) {
    // The argument can change between tries while firstArgument keeps telling which kind of read
    // this is.
    uint8_t argument = firstArgument;
    for (int tried = 0;;) {
        // Each try searches for the cable again. A cable that is not found ends the read at once,
        // without using up the remaining tries.
        CableDevice handle = OpenMeterCable();
        if (!handle) return kCableFailed;
        int32_t result = SendCableCommand(*handle, kMemoryCommand, argument);
        // A failed write is final even when it timed out; retries are for the reply and its
        // checksum.
        if (result != kCableOk) return result;
        if (commandPause > 0) Pause(commandPause);
        MemoryReply reply{};
        ChecksumReport checksum{};
        result = ReadMemoryReply(*handle, reply, checksum);
        if (result == kCableOk) {
            // destination is filled before the checksum is compared, so its content counts only
            // when kCableOk is returned.
            destination = BlockOfReply(reply);
            if (BlockChecksum(destination) == ChecksumOfReport(checksum)) return kCableOk;
            // A wrong checksum is handled like a reply that came too late, which sends it through
            // the retry path below.
            result = kCableTimeout;
        }
        // Every later try of a next block asks for the same block again.
        if (firstArgument == kNextBlockArgument) argument = kRepeatBlockArgument;
        if (result != kCableTimeout) return result;
        // With four tries a next block is asked for with 0x89, 0x8A, 0x8A, 0x8A; the fourth
        // failure makes tried 4 and returns without another pause.
        if (++tried >= tries) return kCableTimeout;
        // Closes the cable before the pause; left to the end of the loop body, it would stay open
        // until the pause was over.
        handle.reset();
        Pause(Waits.retryPause);
    }
}

} // namespace

const CableWaits& CurrentCableWaits() {
    return Waits;
}

void SetCableWaits(const CableWaits& waits) {
    Waits = waits;
}

// The interfaces are enumerated on each call, so an index means something only for the list of
// that moment.
CableDevice OpenHidInterface(int index) {
    if (index < 0) return nullptr;
    const auto paths = hid::Enumerate();
    if (static_cast<std::size_t>(index) >= paths.size()) return nullptr;
    return hid::Open(paths[static_cast<std::size_t>(index)]);
}

CableDevice OpenMeterCable(uint16_t vendor, uint16_t product) {
    for (int index = 0; index < kCableSearchIndexes; ++index) {
        CableDevice handle = OpenHidInterface(index);
        // An index that cannot be opened does not end the search, since a later one may still be
        // the cable.
        if (!handle) continue;
        hid::Attributes attributes;
        if (handle->GetAttributes(attributes) && attributes.VendorID == vendor &&
            attributes.ProductID == product)
            return handle;
        // Any other interface is closed as the handle goes out of scope.
    }
    return nullptr;
}

hid::Wait SendLiveRequest(hid::HidDevice& handle, int timeoutMs, uint8_t command) {
    const uint8_t request[kOutputReportBytes] = {0x00, 0x00, command, kLiveArgument};
    return handle.Write(request, timeoutMs);
}

int32_t ReadLiveReply(hid::HidDevice& handle, LiveReply& reply, const CableWaits& waits) {
    int filled = 0;
    while (filled < kLiveReplyBytes) {
        // The long wait covers the meter's time to answer; once a report has arrived, the others
        // must follow within the short one. filled runs 0, 9, 18, 27, so zero also tells no reply
        // from a partial one.
        const int timeout = filled == 0 ? waits.liveFirstReport : waits.liveNextReport;
        const hid::Wait wait = ReadReportAt(handle, reply, filled, timeout);
        if (wait == hid::Wait::TimedOut) return filled == 0 ? kCableNoReply : kCablePartialReply;
        if (wait != hid::Wait::Done) return CodeOf(wait);
    }
    return kCableOk;
}

LcdBytes PackLcdBytes(const LiveReply& reply) {
    LcdBytes lcd{};
    auto out = lcd.begin();
    // out moves on from run to run, filling L0 to L6, L7 to L14 and L15 to L19. The status byte
    // L18 is therefore reply byte 22.
    for (const auto& run : kLcdRuns) out = std::copy_n(reply.begin() + run.reply, run.count, out);
    return lcd;
}

// The listed bytes all become 0x82 and others pass unchanged: 0xF0 gives 0x82, 0x81 stays 0x81.
int32_t CableStatusOf(uint8_t statusByte) {
    const auto* end = std::end(kLiveStatusAliases);
    return std::find(std::begin(kLiveStatusAliases), end, statusByte) != end ? kLiveStatus : statusByte;
}

// status is written only on success; on any other result the caller's old value remains.
int32_t ReadCableStatus(hid::HidDevice* handle, int32_t& status) {
    if (handle == nullptr) return kCableFailed;
    const hid::Wait sent = SendLiveRequest(*handle, Waits.liveWrite);
    if (sent != hid::Wait::Done) return CodeOf(sent);
    LiveReply reply{};
    const int32_t result = ReadLiveReply(*handle, reply, Waits);
    if (result != kCableOk) return result;
    status = CableStatusOf(PackLcdBytes(reply)[kStatusLcdByte]);
    return kCableOk;
}

int32_t SendCableCommand(hid::HidDevice& handle, uint8_t command, uint8_t argument) {
    const uint8_t request[kOutputReportBytes] = {0x00, 0x00, command, argument};
    return CodeOf(handle.Write(request, Waits.memoryWrite));
}

int32_t ReadCableReports(hid::HidDevice& handle, std::span<uint8_t> buffer, int count) {
    // The clamp keeps the loop from waiting for bytes the buffer cannot hold. A count of zero or
    // less reads nothing and returns kCableOk.
    count = std::clamp(count, 0, static_cast<int>(buffer.size()));
    int filled = 0;
    while (filled < count) {
        const hid::Wait wait = ReadReportAt(handle, buffer, filled, Waits.memoryReport);
        if (wait != hid::Wait::Done) return CodeOf(wait);
    }
    return kCableOk;
}

// The checksum follows the block as a fourth report, so the order of the two reads matters.
int32_t ReadMemoryReply(hid::HidDevice& handle, MemoryReply& block, ChecksumReport& checksum) {
    const int32_t result = ReadCableReports(handle, block, kMemoryReplyBytes);
    if (result != kCableOk) return result;
    return ReadCableReports(handle, checksum, kInputReportBytes);
}

// The first byte of each report is left out: report 1 starts at reply byte 9, so bytes 10 to 17
// become block bytes 8 to 15.
MemoryBlock BlockOfReply(const MemoryReply& reply) {
    MemoryBlock block{};
    for (int report = 0; report < kLiveReports; ++report)
        std::copy_n(reply.begin() + report * kInputReportBytes + kBlockDataOffset, kBlockDataBytes,
                    block.begin() + report * kBlockDataBytes);
    return block;
}

uint16_t BlockChecksum(const MemoryBlock& block) {
    unsigned sum = 0;
    for (uint8_t byte : block) sum += byte;
    return static_cast<uint16_t>(sum & 0xFFFF);
}

// Low byte first: report bytes 1 and 2 holding 0x34 and 0x12 give 0x1234.
uint16_t ChecksumOfReport(const ChecksumReport& report) {
    return static_cast<uint16_t>(report[kChecksumLow] | (report[kChecksumHigh] << 8));
}

int32_t ReadFirstMemoryBlock(MemoryBlock& destination) {
    return ReadMemoryBlock(destination, kFirstBlockArgument, kFirstBlockTries, Waits.firstBlockPause);
}

// Unlike the first block, this gets four tries instead of three and no pause between command and
// reply.
int32_t ReadNextMemoryBlock(MemoryBlock& destination) {
    return ReadMemoryBlock(destination, kNextBlockArgument, kNextBlockTries, 0);
}
