#pragma once
// The USB HID interface cable: finding and opening it, the live-display request and its 27-byte
// reply, the status query and the memory-block commands with their checksum. Every routine opens
// its own handle or works on the caller's, keeps nothing between calls and shows no message: it
// returns one of the result codes below and its caller reports.
#include "link/LiveReading.h"
#include "platform/hid/HidDevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

constexpr uint16_t kCableVendorId = 0x0820;
constexpr uint16_t kCableProductId = 0x0001;
constexpr int kCableSearchIndexes = 20; // interfaces 0 to 19 are tried

// Result codes.
constexpr int32_t kCableOk = 0;
constexpr int32_t kCableAbandoned = 128;
constexpr int32_t kCableTimeout = 258;
constexpr int32_t kCableFailed = -1;
constexpr int32_t kCableNoReply = 386;
constexpr int32_t kCablePartialReply = 387;

// Reports.
constexpr int kOutputReportBytes = 4;
constexpr int kInputReportBytes = 9;
constexpr int kLiveReports = 3;
constexpr int kMemoryBlockBytes = 24;
constexpr int kMemoryReplyBytes = 27; // reports 0 to 2 carry the block
constexpr uint8_t kLiveCommand = 0x82;
constexpr uint8_t kLiveArgument = 0x66;
constexpr uint8_t kMemoryCommand = 0x52;
constexpr uint8_t kFirstBlockArgument = 0x88;
constexpr uint8_t kNextBlockArgument = 0x89;
constexpr uint8_t kRepeatBlockArgument = 0x8A;
constexpr int kStatusLcdByte = 18; // L18

using CableDevice = std::unique_ptr<hid::HidDevice>;
using MemoryBlock = std::array<uint8_t, kMemoryBlockBytes>;
using MemoryReply = std::array<uint8_t, kMemoryReplyBytes>;
using ChecksumReport = std::array<uint8_t, kInputReportBytes>;

// Every wait and pause of the cable code, in ms; tests make them short.
struct CableWaits {
    int liveWrite = 2000;
    int liveFirstReport = 4000;
    int liveNextReport = 100;
    int memoryWrite = 500;
    int memoryReport = 500;
    int firstBlockPause = 200; // between the command 0x52 0x88 and its reply
    int retryPause = 10;
};
const CableWaits& CurrentCableWaits();
void SetCableWaits(const CableWaits& waits); // before any thread uses the cable

// A cable opened outside the acquisition thread; empty when it holds none. The unlink closes it.
extern CableDevice CableHandle;

// The HID interface with that index in the enumeration, opened; nullptr when there is none.
CableDevice OpenHidInterface(int index);
// The first of the interfaces 0 to 19 whose vendor and product match, open; nullptr when none does.
CableDevice OpenMeterCable(uint16_t vendor = kCableVendorId, uint16_t product = kCableProductId);

// One live request {0x00, 0x00, command, 0x66} and the wait for it.
hid::Wait SendLiveRequest(hid::HidDevice& handle, int timeoutMs, uint8_t command = kLiveCommand);
// The live reply: three reports laid end to end. Returns kCableOk, or kCableNoReply when the first
// report did not arrive in time, kCablePartialReply when a later one did not, kCableAbandoned, or
// kCableFailed (also when a report arrives short: reports are whole or the read fails).
int32_t ReadLiveReply(hid::HidDevice& handle, LiveReply& reply, const CableWaits& waits);

// L0 to L6 from R2 to R8, L7 to L14 from R10 to R17, L15 to L19 from R19 to R23.
LcdBytes PackLcdBytes(const LiveReply& reply);
// The status byte L18 as ReadCableStatus reports it.
int32_t CableStatusOf(uint8_t statusByte);

// A live request and reply on the caller's handle (nullptr: -1); status from L18.
int32_t ReadCableStatus(hid::HidDevice* handle, int32_t& status);
int32_t SendCableCommand(hid::HidDevice& handle, uint8_t command, uint8_t argument);
// Reads whole reports end to end into buffer until count bytes have arrived (count <= buffer size);
// a short report fails the read with kCableFailed.
int32_t ReadCableReports(hid::HidDevice& handle, std::span<uint8_t> buffer, int count);
int32_t ReadMemoryReply(hid::HidDevice& handle, MemoryReply& block, ChecksumReport& checksum);

// The 24 block bytes of a memory reply, and their checksum: the unsigned sum modulo 65536.
MemoryBlock BlockOfReply(const MemoryReply& reply);
uint16_t BlockChecksum(const MemoryBlock& block);
uint16_t ChecksumOfReport(const ChecksumReport& report);

// One memory block verified against its checksum, each with its own cable search and retries:
// kCableOk, kCableTimeout after the last failed try, kCableAbandoned or kCableFailed.
int32_t ReadFirstMemoryBlock(MemoryBlock& destination);
int32_t ReadNextMemoryBlock(MemoryBlock& destination);
