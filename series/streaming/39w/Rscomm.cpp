#include "series/streaming/39w/Rscomm.h"

namespace series::pt39w {

std::array<uint8_t, kFrameBytes> LastFullFrame{};

namespace {

// The pause after a short read before the last full frame is decoded in its place.
constexpr uint32_t kShortReadPauseMs = 1;

} // namespace

TPortHandle OpenLinkPort(int port) {
    return ::OpenLinkPort(port, kLinkPort);
}

int32_t ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading) {
    if (port == nullptr) return 0;
    port->Purge(serial::Buffer::Receive);
    std::array<uint8_t, kFrameBytes> frame{};
    const serial::IoResult read = port->Read(frame.data(), frame.size());
    if (read.failed || read.count == 0) return 0;
    if (read.count < frame.size()) {
        frame = LastFullFrame;
        port->Pause(kShortReadPauseMs);
    }
    LastFullFrame = frame;
    const auto decoded = DecodeFrame(frame);
    if (!decoded) return 0;
    static_cast<TSerialReading&>(reading) = *decoded;
    return 1;
}

} // namespace series::pt39w
