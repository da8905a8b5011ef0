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

// The two boxes of a failed time-out setting.
void ShowPortSettingError();
// The same two boxes as the serial programs word them: E9009, then W8001.
void ShowSerialPortSettingError();

// How a link unit sets its port up. Only the line's rate, size, parity and stop bits are set;
// everything else stays as the driver reports it.
struct LinkPortSetup {
    serial::LineSettings line;
    bool lowerRts = false; // lowered after the line settings; otherwise RTS stays as it was found
    uint32_t readConstantMs = kOpenReadTimeoutMs;
    void (*showSettingError)() = ShowPortSettingError;
};

// Opens COM port n (1 to 10) with the setup's line settings and time-outs (SetLinkTimeouts) and
// both buffers purged; null after the E9001 box (a number outside 1 to 10 touches no device).
TPortHandle OpenLinkPort(int port, const LinkPortSetup& setup);
// The link of the USB program's serial routines: 9600 baud, 8 data bits, no parity, one stop bit,
// RTS low.
TPortHandle OpenLinkPort(int port);
// Read interval 1 ms, read total 1 ms a byte plus readConstantMs, write total 1000 ms. False, after
// showSettingError, when the port is missing or refuses them.
bool SetLinkTimeouts(serial::SerialPort* handle, uint32_t readConstantMs,
                     void (*showSettingError)() = ShowPortSettingError);
// Waits for the output to go out, gives it 100 ms more, closes the port and empties the handle.
// Nothing for an empty handle.
void CloseLinkPort(TPortHandle& handle);
