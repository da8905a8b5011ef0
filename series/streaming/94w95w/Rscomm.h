#pragma once
// The link unit of the 94w/95w meters: the port at 9600 baud with a long read time-out (the meter
// streams on its own and the program never writes), and the reading of one display frame: a
// search for the sync byte, the 30 bytes after it in one read, and the decode. A frame cut short
// repeats the last one read in full.
#include "series/streaming/94w95w/FrameDecode94w95w.h"
#include "series/streaming/FrameReading.h"
#include "shell/Rscomm.h"

#include <cstdint>

namespace series::pt94w95w {

// The shared port opener at 9600 baud, 30 ms between bytes, a read total of 15 s, any of COM1 to
// COM127.
constexpr LinkPortSettings kLinkPort{9600, 15000, kSerialBurstTimeouts, kHighestComPort};

// The port settings OpenLinkPort uses; tests shorten the read time-out.
const LinkPortSettings& CurrentLinkPort();
void SetLinkPort(const LinkPortSettings& settings);

// The last frame read in full; all zero at start.
extern Frame LastFullFrame;

// Null after the boxes of the shared opener (E9001; before it E9009 and W8001 when the time-outs
// are refused).
TPortHandle OpenLinkPort(int port);

// Reads and decodes one frame into reading: 1, or 0 with reading as it was (no sync byte within
// the read total time-out, a failed read, a frame whose check fails).
int32_t ReadDisplayFrame(serial::SerialPort* handle, streaming::FrameReading& reading);

} // namespace series::pt94w95w
