#pragma once
// The serial link's port routines: opening a COM port with the link's line settings and
// time-outs, setting the time-outs again, and closing the port. Failures are reported in boxes.
#include "platform/serial/SerialPort.h"

#include <cstdint>
#include <memory>

using TPortHandle = std::unique_ptr<serial::SerialPort>;

// The open port, null when none is open.
extern TPortHandle PortHandle;

// The read total constant that OpenLinkPort sets.
constexpr uint32_t kOpenReadTimeoutMs = 12000;

// Opens COM port n (1 to 10) at 9600 baud, 8 data bits, no parity, one stop bit, RTS low, with the
// time-outs of SetLinkTimeouts and both buffers purged; null after its boxes.
TPortHandle OpenLinkPort(int port);
// Read interval 1 ms, read total 1 ms a byte plus readConstantMs, write total 1000 ms. False, after
// ShowPortSettingError, when the port is missing or refuses them.
bool SetLinkTimeouts(serial::SerialPort* handle, uint32_t readConstantMs);
// The two boxes of a failed time-out setting.
void ShowPortSettingError();
// Waits for the output to go out, gives it 100 ms more, closes the port and empties the handle.
// Nothing for an empty handle.
void CloseLinkPort(TPortHandle& handle);
