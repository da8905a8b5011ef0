#pragma once
// A serial port as the link units use it: opened exclusively and raw, with line settings, the
// time-outs of the original communication API, purges of either buffer, drain and the RTS and DTR
// lines. The termios backend drives real ports, USB adapters and pseudo-terminals; the socket
// backend reaches a serial-meter emulator that hears the line settings and control lines
// (SocketProtocol.h); FakeSerialPort.h has a scripted port for tests.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace serial {

enum class Parity { None, Odd, Even };
enum class StopBits { One, Two };

struct LineSettings {
    uint32_t baudRate = 9600; // any rate; rates without a standard code go through BOTHER
    int dataBits = 8;         // 5 to 8
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    bool operator==(const LineSettings&) const = default;
};

// A read interval of kNoWait with both read totals 0 makes a read return at once with what is there.
constexpr uint32_t kNoWait = 0xFFFFFFFFu;

// Time-outs in milliseconds, 0 meaning "not used", as the original API has them: a read ends when
// every byte asked has come, when more than readInterval passes between two received bytes (counted
// from the first byte on), or when readTotalMultiplier x bytes asked + readTotalConstant have passed
// since it began. With all three read values 0 a read waits until every byte has come. A write gives
// up after writeTotalMultiplier x bytes + writeTotalConstant (never, when both are 0).
struct Timeouts {
    uint32_t readInterval = 0;
    uint32_t readTotalMultiplier = 0;
    uint32_t readTotalConstant = 0;
    uint32_t writeTotalMultiplier = 0;
    uint32_t writeTotalConstant = 0;
    bool operator==(const Timeouts&) const = default;
};

// What a read or a write did: a count below the one asked for without failed is a time-out;
// failed means the port refused the transfer or is gone (an adapter pulled, a closed port).
struct IoResult {
    size_t count = 0;
    bool failed = false;
};

enum class Buffer { Receive, Transmit };
enum class Line { Rts, Dtr };

class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    // The line settings in force; empty when they cannot be read.
    virtual std::optional<LineSettings> GetLine() = 0;
    // False when the driver refuses a setting; the old settings then stay.
    virtual bool SetLine(const LineSettings& settings) = 0;
    virtual std::optional<Timeouts> GetTimeouts() = 0;
    virtual bool SetTimeouts(const Timeouts& timeouts) = 0;

    virtual IoResult Read(uint8_t* buffer, size_t count) = 0;
    virtual IoResult Write(const uint8_t* data, size_t count) = 0;

    // Drops what waits in one buffer; the other stays as it is.
    virtual bool Purge(Buffer buffer) = 0;
    // Waits until everything written has gone out.
    virtual bool Drain() = 0;
    // Raises or lowers a control line; false where the device has none (pseudo-terminals).
    virtual bool SetControlLine(Line line, bool raised) = 0;
    // Waits on the port's clock: the real port sleeps, the fake one moves its clock on. Protocol code
    // waits through here so that its timing can be checked without waiting.
    virtual void Pause(uint32_t ms) = 0;
    // The port's clock in ms, on which its time-outs and pauses run: steady time for a real port,
    // the device's own clock for the fake one.
    virtual uint64_t ClockMs() const;

    // Raises the line, waits ms, lowers it.
    bool Pulse(Line line, uint32_t ms);
    bool SetRts(bool raised) { return SetControlLine(Line::Rts, raised); }
    bool SetDtr(bool raised) { return SetControlLine(Line::Dtr, raised); }
    IoResult ReadByte(uint8_t& byte) { return Read(&byte, 1); }
    IoResult WriteByte(uint8_t byte) { return Write(&byte, 1); }
};

// A path that starts with this names the Unix socket of a serial-meter emulator.
constexpr std::string_view kSocketPortPrefix = "unix:";

// Opens the device at path exclusively, in raw mode; null when it cannot be opened or is busy. A
// "unix:" path opens the socket backend on the socket after the prefix.
std::unique_ptr<SerialPort> OpenSerialPort(const std::string& path);

// The termios backend itself, whatever opener is installed.
std::unique_ptr<SerialPort> OpenTermiosPort(const std::string& path);
// The socket backend on the emulator's socket path (no prefix), whatever opener is installed. Its
// port starts at 9600 8N1 with RTS and DTR raised, as a tty that has just been opened.
std::unique_ptr<SerialPort> OpenSocketPort(const std::string& socketPath);

// Tests install an opener that hands out fake ports; an empty one restores the termios backend.
using PortOpener = std::function<std::unique_ptr<SerialPort>(const std::string& path)>;
void SetPortOpener(PortOpener opener);
// The opener installed, empty when none is.
PortOpener InstalledPortOpener();

} // namespace serial
