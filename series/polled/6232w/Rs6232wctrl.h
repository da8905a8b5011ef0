#pragma once
// The 6232w meter's command/echo link, 3906 baud, 7 data bits, no parity, one stop bit.
//
// The program sends single command bytes; the meter answers each with two bytes, the second of
// which carries bits 1 to 6 of the command in its bits 0 to 5 (the echo). A transaction is the
// attention byte and the command byte twice; the command's data follows on the line. A failed
// command byte purges both buffers and a failed transaction ends with the abort byte, so that the
// next one starts afresh. Every call blocks its caller until the exchange ends: a silent meter
// about 3 s, one that answers a single byte up to ten transactions.
#include "series/polled/6232w/FrameDecode6232w.h"
#include "shell/Rscomm.h"

#include <functional>
#include <string>

namespace series::pt6232w {

// The commands, named by their index in the command table (the byte sent is index x 4 + 2).
enum CommandIndex : int {
    kReadDisplay = 16, // 16 frame bytes follow
    kQueryModel = 17,  // 1 byte
    kQueryStatus = 18, // 6 bytes
    kFirstBlock = 19,  // the first 0x200 bytes of the meter memory
    kNextBlock = 20,   // the next 0x200 bytes
    kAttention = 22,   // opens every transaction
    kAbort = 31,       // closes a failed transaction
};

constexpr uint8_t CommandByte(int index) {
    return static_cast<uint8_t>(index * 4 + 2);
}

// The result of a command byte and of everything built on it.
enum LinkResult : int {
    kLinkOk = 1,
    kHalfAnswer = 0, // one answer byte came but the second did not, or a data byte is missing
    kNoAnswer = -1,
    kWrongEcho = -2,
};

constexpr uint32_t kLinkReadTimeoutMs = 1500;
constexpr uint32_t kCommandSettleMs = 20; // between a command byte and its answer, and between tries
constexpr int kTransactionTries = 10;

// The open port, and what to run at every wait of an exchange (before each read of the meter's
// answer and each pause) so that the caller's windows can repaint. The hook must not use the
// port. The bytes and timings of the exchange are the same with or without it.
struct MeterLink {
    MeterLink(serial::SerialPort* port, std::function<void()> onWait = {})
        : Port(port), OnWait(std::move(onWait)) {}
    serial::SerialPort* Port;
    std::function<void()> OnWait;
};

// 7 data bits; RTS, DTR and the rest of the port's state stay as the driver reports them.
constexpr LinkPortSettings kLinkPort{.baudRate = 3906,
                                     .readConstantMs = kLinkReadTimeoutMs,
                                     .timeouts = kSerialByteTimeouts,
                                     .dataBits = 7,
                                     .lowerRts = false};

// The port settings OpenLinkPort uses; tests shorten the read time-out.
const LinkPortSettings& CurrentLinkPort();
void SetLinkPort(const LinkPortSettings& settings);

// Opens COM port n (1 to 10) with the link's line settings and time-outs; null after the E9001
// box. Every other setting of the port stays as the driver reports it.
TPortHandle OpenLinkPort(int port);

// One command byte and its two-byte answer.
int SendCommandByte(const MeterLink& link, int index);
// Attention, then the command twice; the abort byte after a failure.
int RunCommandTransaction(const MeterLink& link, int index);
// Up to ten transactions, 20 ms apart; a meter that does not answer at all is not asked again.
int RunCommandWithRetry(const MeterLink& link, int index);
// Reads one byte of a command's data: false when none came.
bool ReadDataByte(const MeterLink& link, uint8_t& byte);

// The outputs keep their contents unless the result is kLinkOk.
int QueryMeterModel(const MeterLink& link, int32_t& model);
int QueryMeterStatus(const MeterLink& link, StatusNibbles& status);
int ReadDisplayFrame(const MeterLink& link, std::string& valueText, std::string& exponentText,
                     FunctionCode& rawCode);

} // namespace series::pt6232w
