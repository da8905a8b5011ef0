/*
 * Opens the 71w's port and fetches one display frame a call: old input is purged before the pulse
 * so that it cannot shift the frame, and the reading changes only once decoding succeeds.
 */
#include "series/polled/71w/Rs6232wctrl.h"

#include <array>

namespace series::pt71w {

TPortHandle OpenLinkPort(int port) {
    return ::OpenLinkPort(port, kLinkPort);
}

bool ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading) {
    if (port == nullptr) return false;
    port->Purge(serial::Buffer::Receive);
    port->Pulse(serial::Line::Rts, kRequestPulseMs);
    std::array<uint8_t, kFrameBytes> frame{};
    if (!ReadSingleBytes(*port, frame)) return false;
    const auto decoded = DecodeFrame(frame);
    if (!decoded) return false;
    // Assigns the TSerialReading part alone; whatever else FrameReading holds keeps its value.
    static_cast<TSerialReading&>(reading) = *decoded;
    return true;
}

} // namespace series::pt71w
