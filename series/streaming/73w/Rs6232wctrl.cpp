#include "series/streaming/73w/Rs6232wctrl.h"

#include <array>

namespace series::pt73w {

TPortHandle OpenLinkPort(int port) {
    return ::OpenLinkPort(port, kLinkPort);
}

bool ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading) {
    if (port == nullptr) return false;
    port->Purge(serial::Buffer::Receive);
    std::array<uint8_t, kFrameBytes> frame{};
    if (!ReadSingleBytes(*port, frame)) return false;
    const auto decoded = DecodeFrame(frame);
    if (!decoded) return false;
    static_cast<TSerialReading&>(reading) = *decoded;
    reading.SubValueText = decoded->SubText;
    return true;
}

} // namespace series::pt73w
