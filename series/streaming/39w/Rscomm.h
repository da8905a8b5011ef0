#pragma once
// The 39w program's link: the meter streams its 15-byte frames without being asked, at 9600
// baud; nothing is ever written. Each read purges what has piled up and takes one burst.
#include "series/streaming/39w/FrameDecode39w.h"
#include "series/streaming/FrameReading.h"
#include "shell/Rscomm.h"

#include <array>

namespace series::pt39w {

// The last frame read in full, all zero at start; a short read decodes it again.
extern std::array<uint8_t, kFrameBytes> LastFullFrame;

// The shared port opener at 9600 baud with a 30 ms gap between bytes and a read total of 12 s.
constexpr LinkPortSettings kLinkPort{9600, 12000, kSerialBurstTimeouts};
TPortHandle OpenLinkPort(int port);

// Purges the receive buffer and reads up to 15 bytes in one read. No byte (or a failed read): no
// frame. A short read stands for the last full frame again. 1 when the frame decodes, with the
// reading triple written (the meter has no sub display); 0 leaves reading as it was.
int32_t ReadDisplayFrame(serial::SerialPort* port, streaming::FrameReading& reading);

} // namespace series::pt39w
