#pragma once
// HID access for the meter's interface cable. A device is one open HID interface; the process-wide
// backend is the real one over hidapi, or the emulated cable when DMM_HID_EMULATOR names the socket
// of a cable emulator (or a test points it at one).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hid {

// How a transfer ended, as the cable code's waits tell them apart.
enum class Wait {
    Done,      // the transfer completed
    TimedOut,  // it did not complete within its time-out
    Abandoned, // Cancel() ended it
    Failed,    // the device is gone or the transfer could not be made
};

struct Attributes {
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    uint16_t VersionNumber = 0;
};

// The first eight bytes of the serial-number string in UTF-16LE, zero-filled.
constexpr std::size_t kSerialBytes = 8;
using SerialBytes = std::array<uint8_t, kSerialBytes>;

class HidDevice {
public:
    virtual ~HidDevice() = default; // closes the device

    virtual bool GetAttributes(Attributes& attributes) = 0;
    virtual bool GetSerialNumber(SerialBytes& serial) = 0;
    // Writes one output report; byte 0 is the report id.
    virtual Wait Write(std::span<const uint8_t> report, int timeoutMs) = 0;
    // Reads one input report into buffer, byte 0 the report id; count is the bytes received, at
    // least 1 when the result is Done. A report longer than the buffer is cut to it.
    virtual Wait Read(std::span<uint8_t> buffer, int timeoutMs, std::size_t& count) = 0;
    // May be called from any thread: the transfer in progress and every later one on this device end
    // at once as Abandoned. The device is then good only for closing.
    virtual void Cancel() = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // Paths of the HID interfaces present now, in a stable order.
    virtual std::vector<std::string> Enumerate() = 0;
    // nullptr when the path cannot be opened (gone, or no permission).
    virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
};

// The real cable over hidapi (hidraw).
std::unique_ptr<HidBackend> MakeHidapiBackend();
// A cable emulator in another process (or thread), reached through its Unix socket.
std::unique_ptr<HidBackend> MakeEmulatedBackend(const std::string& socketPath);

// The process-wide backend: the emulator set by UseEmulator, else the one DMM_HID_EMULATOR names,
// else hidapi.
std::vector<std::string> Enumerate();
std::unique_ptr<HidDevice> Open(const std::string& path);
// Points the process at a cable emulator's socket; an empty path goes back to the default.
void UseEmulator(const std::string& socketPath);

} // namespace hid
