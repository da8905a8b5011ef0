/*
 * Opens the 73w link and turns 16 single-byte reads into one reading, written only once read and
 * decode succeed.
 */
#include "series/streaming/73w/Rs6232wctrl.h"

#include <array>

namespace series::pt73w {

TPortHandle OpenLinkPort(int port) {
    return ::OpenLinkPort(port, kLinkPort);
}

int32_t ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading) {
    if (port == nullptr) return 0;
    port->Purge(serial::Buffer::Receive);
    std::array<uint8_t, kFrameBytes> frame{};
    // Must stop here: the zeros left in a partly filled frame would decode too.
    if (!ReadSingleBytes(*port, frame)) return 0;
    const auto decoded = DecodeFrame(frame);
    if (!decoded) return 0;
    static_cast<TSerialReading&>(reading) = *decoded;
    reading.SubValueText = decoded->SubText;
    return 1;
}

} // namespace series::pt73w
