/*
 * Builds the exchange with the meter in layers: a byte and its echo, a transaction of three such
 * bytes, a retry loop, and on top the queries that read a fixed number of data bytes and pass them
 * to the decoders. Results travel upward unchanged, and only a positive one means success. The
 * data bytes have to be read right after a successful command, since the next command byte purges
 * the receive buffer.
 */
#include "series/polled/6232w/Rs6232wctrl.h"

#include <array>

namespace series::pt6232w {

namespace {

// One set of settings serves the whole program; a change reaches only ports opened after it.
LinkPortSettings& Settings() {
    static LinkPortSettings settings = kLinkPort;
    return settings;
}

// The echo sits one bit lower than the command; its bit 6 is not looked at.
constexpr uint8_t kEchoMask = 0x7F;

// Example: index 16 sends 16 x 4 + 2 = 0x42; the echo 0x21 doubles to 0x42 and matches. An echo of
// 0x61 doubles to 0xC2, which the mask also brings to 0x42.
bool EchoMatches(uint8_t echo, uint8_t command) {
    return ((echo * 2) & kEchoMask) == command;
}

void Wait(const MeterLink& link) {
    if (link.OnWait) link.OnWait();
}

void Pause(const MeterLink& link, uint32_t ms) {
    Wait(link);
    link.Port->Pause(ms);
}

void PurgeBoth(serial::SerialPort& port) {
    port.Purge(serial::Buffer::Receive);
    port.Purge(serial::Buffer::Transmit);
}

template <std::size_t N>
bool ReadData(const MeterLink& link, std::array<uint8_t, N>& bytes) {
    for (uint8_t& byte : bytes)
        if (!ReadDataByte(link, byte)) return false;
    return true;
}

} // namespace

const LinkPortSettings& CurrentLinkPort() {
    return Settings();
}

void SetLinkPort(const LinkPortSettings& settings) {
    Settings() = settings;
}

TPortHandle OpenLinkPort(int port) {
    return ::OpenLinkPort(port, Settings());
}

bool ReadDataByte(const MeterLink& link, uint8_t& byte) {
    if (link.Port == nullptr) return false;
    Wait(link);
    return link.Port->ReadByte(byte).count == 1;
}

int SendCommandByte(const MeterLink& link, int index) {
    if (link.Port == nullptr) return kNoAnswer;
    serial::SerialPort& port = *link.Port;
    const uint8_t command = CommandByte(index);
    // Bytes left from an earlier exchange would otherwise be read as this command's answer.
    PurgeBoth(port);
    port.WriteByte(command);
    Pause(link, kCommandSettleMs);
    // The first answer byte only has to arrive; its value is not checked.
    uint8_t answer = 0;
    if (!ReadDataByte(link, answer)) {
        PurgeBoth(port);
        return kNoAnswer;
    }
    uint8_t echo = 0;
    if (!ReadDataByte(link, echo)) {
        PurgeBoth(port);
        return kHalfAnswer;
    }
    // The buffers are not purged on success, because the command's data may already be coming in
    // behind the echo.
    if (EchoMatches(echo, command)) return kLinkOk;
    PurgeBoth(port);
    return kWrongEcho;
}

int RunCommandTransaction(const MeterLink& link, int index) {
    // A wrong echo of the attention byte does not stop the transaction.
    int result = SendCommandByte(link, kAttention);
    if (result == kHalfAnswer || result == kNoAnswer) {
        SendCommandByte(link, kAbort);
        return result;
    }
    for (int time = 0; time < 2; ++time) {
        result = SendCommandByte(link, index);
        // Here a wrong echo ends the transaction too, unlike after the attention byte. The abort
        // byte's own result is dropped, so the caller sees the failure that caused it.
        if (result <= 0) {
            SendCommandByte(link, kAbort);
            return result;
        }
    }
    return result;
}

int RunCommandWithRetry(const MeterLink& link, int index) {
    for (int tries = 1;; ++tries) {
        const int result = RunCommandTransaction(link, index);
        // A half answer or a wrong echo is tried again; the tenth failure is returned as it is,
        // without a further pause.
        if (result == kLinkOk || result == kNoAnswer || tries == kTransactionTries) return result;
        Pause(link, kCommandSettleMs);
    }
}

int QueryMeterModel(const MeterLink& link, int32_t& model) {
    const int result = RunCommandWithRetry(link, kQueryModel);
    if (result <= 0) return result;
    std::array<uint8_t, 1> reply{};
    // A missing data byte is reported at once: the retry covers the command, not its data.
    if (!ReadData(link, reply)) return kHalfAnswer;
    model = ModelOfReply(reply[0]);
    return kLinkOk;
}

int QueryMeterStatus(const MeterLink& link, StatusNibbles& status) {
    const int result = RunCommandWithRetry(link, kQueryStatus);
    if (result <= 0) return result;
    std::array<uint8_t, kStatusBytes> reply{};
    if (!ReadData(link, reply)) return kHalfAnswer;
    status = StatusOfReply(reply);
    return kLinkOk;
}

int ReadDisplayFrame(const MeterLink& link, std::string& valueText, std::string& exponentText,
                     FunctionCode& rawCode) {
    const int result = RunCommandWithRetry(link, kReadDisplay);
    if (result <= 0) return result;
    std::array<uint8_t, kFrameBytes> frame{};
    if (!ReadData(link, frame)) return kHalfAnswer;
    // The outputs are assigned only from here on, after all frame bytes have come, so a failed
    // read leaves the caller's last reading intact.
    TSerialReading reading = DecodeDisplayFrame(frame);
    valueText = std::move(reading.ValueText);
    exponentText = std::move(reading.ExponentText);
    rawCode = reading.RawCode;
    return kLinkOk;
}

} // namespace series::pt6232w
