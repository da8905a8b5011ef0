#pragma once
// The 71w program's link: the meter answers a 5 ms raise of RTS with one 17-byte frame at 2400
// baud. Nothing is written to the port.
#include "series/polled/71w/FrameDecode71w.h"
#include "series/streaming/FrameReading.h"
#include "shell/Rscomm.h"

namespace series::pt71w {

// The shared port opener at 2400 baud, 1 ms between bytes and 1 ms a byte plus 1500 ms.
constexpr LinkPortSettings kLinkPort{2400, 1500, kSerialByteTimeouts};
TPortHandle OpenLinkPort(int port);

// The request for one frame: RTS up for 5 ms.
constexpr uint32_t kRequestPulseMs = 5;

// Purges the receive buffer, pulses RTS and reads 17 bytes one at a time. A read that brings no
// byte ends it at once with 0, reading as it was; otherwise 1 with the triple written (the
// meter has no sub display).
int32_t ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading);

} // namespace series::pt71w
