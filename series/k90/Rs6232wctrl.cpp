/*
 * Fetches one display frame by pulsing RTS and decodes it into the caller's reading. The port
 * settings sit in one object shared by the whole process.
 */
#include "series/k90/Rs6232wctrl.h"

#include <array>

namespace series::k90 {

namespace {

// Starts as kLinkPort on first use; a change made through SetLinkPort counts from the next
// OpenLinkPort.
LinkPortSettings& Settings() {
    static LinkPortSettings settings = kLinkPort;
    return settings;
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

int32_t ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading) {
    if (port == nullptr) return 0;
    port->Purge(serial::Buffer::Receive);
    port->Purge(serial::Buffer::Transmit);
    port->Pulse(serial::Line::Rts, kRequestPulseMs);
    port->Pause(kRequestSettleMs);
    std::array<uint8_t, kFrameBytes> frame{};
    if (!ReadSingleBytes(*port, frame)) return 0;
    const auto decoded = DecodeFrame(frame);
    if (!decoded) return 0;
    // Nothing is written before the frame is read and decoded, so a failure leaves reading alone.
    // This assignment fills only the base part.
    static_cast<TSerialReading&>(reading) = *decoded;
    reading.SubValueText = decoded->SubValueText;
    reading.SubFuncText = decoded->SubFuncText;
    reading.ModeFlags = decoded->ModeFlags;
    return 1;
}

} // namespace series::k90
