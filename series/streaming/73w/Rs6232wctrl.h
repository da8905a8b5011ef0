#pragma once
// The 73w program's link: the meter streams its 16-byte frames at 2400 baud without being asked;
// nothing is ever written. Each read purges what has piled up and takes 16 single bytes.
#include "series/streaming/73w/FrameDecode73w.h"
#include "series/streaming/FrameReading.h"
#include "shell/Rscomm.h"

namespace series::pt73w {

// The shared port opener at 2400 baud, 1 ms between bytes and 1 ms a byte plus 1500 ms.
constexpr LinkPortSettings kLinkPort{2400, 1500, kSerialByteTimeouts};
TPortHandle OpenLinkPort(int port);

// Purges the receive buffer and reads 16 bytes one at a time. A read that brings no byte ends it
// at once with 0, reading as it was; otherwise 1 with the triple and the power factor
// (SubValueText) written.
int32_t ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading);

} // namespace series::pt73w
