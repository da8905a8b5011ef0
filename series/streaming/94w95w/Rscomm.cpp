#include "series/streaming/94w95w/Rscomm.h"

namespace series::pt94w95w {

namespace {

constexpr size_t kBodyBytes = kFrameBytes - 1;

LinkPortSettings& Settings() {
    static LinkPortSettings settings = kLinkPort;
    return settings;
}

// Skips bytes up to the sync byte. A line that keeps sending other bytes gives up after the read
// total time-out, as a silent line does, so that noise never holds the program.
bool FindSync(serial::SerialPort& port) {
    const auto timeouts = port.GetTimeouts();
    const uint64_t bound = timeouts ? timeouts->readTotalConstant : Settings().readConstantMs;
    const uint64_t start = port.ClockMs();
    for (;;) {
        uint8_t byte = 0;
        const serial::IoResult got = port.ReadByte(byte);
        if (got.failed || got.count == 0) return false;
        if (byte == kSyncByte) return true;
        if (port.ClockMs() - start >= bound) return false;
    }
}

} // namespace

Frame LastFullFrame{};

const LinkPortSettings& CurrentLinkPort() {
    return Settings();
}

void SetLinkPort(const LinkPortSettings& settings) {
    Settings() = settings;
}

TPortHandle OpenLinkPort(int port) {
    return ::OpenLinkPort(port, Settings());
}

int32_t ReadDisplayFrame(serial::SerialPort* handle, streaming::FrameReading& reading) {
    if (handle == nullptr || !FindSync(*handle)) return 0;
    Frame frame{};
    frame[0] = kSyncByte;
    const serial::IoResult body = handle->Read(frame.data() + 1, kBodyBytes);
    if (body.failed) return 0;
    if (body.count < kBodyBytes) frame = LastFullFrame;
    LastFullFrame = frame;
    if (!FrameIsValid(frame)) return 0;
    reading = DecodeFrame(frame);
    return 1;
}

} // namespace series::pt94w95w
