#pragma once
// The k90 program's link: the meter answers a short raise of RTS with one 20-byte frame at
// 9600 baud. Nothing is written to the port; the purge before each request fixes where the frame
// starts in the stream.
#include "series/k90/FrameDecodeK90.h"
#include "series/streaming/FrameReading.h"
#include "shell/Rscomm.h"

namespace series::k90 {

// The shared port opener at 9600 baud, 1 ms between bytes and 1 ms a byte plus 1500 ms.
constexpr LinkPortSettings kLinkPort{9600, 1500, kSerialByteTimeouts};
// The port settings OpenLinkPort uses; tests shorten the read time-out.
const LinkPortSettings& CurrentLinkPort();
void SetLinkPort(const LinkPortSettings& settings);
TPortHandle OpenLinkPort(int port);

// The request: RTS up for 1 ms, then 10 ms for the meter to start.
constexpr uint32_t kRequestPulseMs = 1;
constexpr uint32_t kRequestSettleMs = 10;

// Purges both buffers, pulses RTS and reads 20 bytes one at a time. A read that brings no byte
// ends it at once with 0, reading as it was; otherwise 1 with the triple, the sub texts
// (SubValueText, SubFuncText) and ModeFlags written.
int32_t ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading);

} // namespace series::k90
