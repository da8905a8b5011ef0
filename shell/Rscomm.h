#pragma once
// The serial link's port routines: opening a COM port with the link's line settings and
// time-outs, setting the time-outs again, and closing the port. Failures are reported in boxes.
// Every program opens its port the same way; what differs is the line rate, the read time-outs
// and the two boxes of a refused time-out setting, which each link names in a LinkPortSettings.
#include "platform/serial/ComPorts.h"
#include "platform/serial/SerialPort.h"

#include <cstdint>
#include <memory>
#include <span>

using TPortHandle = std::unique_ptr<serial::SerialPort>;

// The open port, null when none is open.
extern TPortHandle PortHandle;

// The read time-outs a link sets around its read constant (the write total is always 1000 ms),
// and the boxes it shows when the port refuses them: an error, then a warning to pick a port.
struct LinkTimeoutStyle {
    uint32_t readIntervalMs;
    uint32_t readMultiplierMs;
    int settingErrorId;
    int selectPortId;
};

// The 6434w program's cable: 1 ms between bytes and 1 ms a byte; E9018, W8015.
constexpr LinkTimeoutStyle kUsbCableTimeouts{1, 1, 9018, 8015};
// The serial programs that read a frame byte by byte: 1 ms between bytes and 1 ms a byte; E9009,
// W8001.
constexpr LinkTimeoutStyle kSerialByteTimeouts{1, 1, 9009, 8001};
// The serial programs that read a frame in one burst: 30 ms between bytes, no time a byte; E9009,
// W8001.
constexpr LinkTimeoutStyle kSerialBurstTimeouts{30, 0, 9009, 8001};

struct LinkPortSettings {
    uint32_t baudRate;       // no parity, one stop bit
    uint32_t readConstantMs; // the read total constant set at open
    LinkTimeoutStyle timeouts;
    int highestPort = kMaxComPorts; // the plain names reach COM10, the device namespace COM127
    int dataBits = 8;
    bool lowerRts = true; // false leaves RTS as the driver has it
};

// The read total constant that the 6434w program's OpenLinkPort sets.
constexpr uint32_t kOpenReadTimeoutMs = 12000;
constexpr LinkPortSettings kUsbCablePort{9600, kOpenReadTimeoutMs, kUsbCableTimeouts};

// Opens COM port n (1 to the highest port of the settings) at the given rate and data bits, no
// parity, one stop bit, RTS low (unless the settings leave it alone) and DTR as the driver has it,
// with the given time-outs and both buffers purged (receive first);
// null after the E9001 box (the two boxes of ShowPortSettingError before it when the time-outs
// are refused).
TPortHandle OpenLinkPort(int port, const LinkPortSettings& settings);
// The 6434w program's port: 9600 baud, its cable's time-outs, a read constant of 12000 ms.
TPortHandle OpenLinkPort(int port);

// Sets the style's read interval and multiplier, readConstantMs and a write total of 1000 ms.
// False, after ShowPortSettingError, when the port is missing or refuses them.
bool SetLinkTimeouts(serial::SerialPort* handle, uint32_t readConstantMs, const LinkTimeoutStyle& style);
bool SetLinkTimeouts(serial::SerialPort* handle, uint32_t readConstantMs); // the 6434w cable's style

// The two boxes of a failed time-out setting, both with the warning icon.
void ShowPortSettingError(const LinkTimeoutStyle& style);
void ShowPortSettingError(); // the 6434w cable's

// Fills bytes with one single-byte read each, as the links that read a frame byte by byte do;
// false at the first read that brings no byte.
bool ReadSingleBytes(serial::SerialPort& port, std::span<uint8_t> bytes);

// Waits for the output to go out, gives it 100 ms more, closes the port and empties the handle.
// Nothing for an empty handle.
void CloseLinkPort(TPortHandle& handle);
