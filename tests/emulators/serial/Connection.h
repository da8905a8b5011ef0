#pragma once
// How the emulator meets the port: a pseudo-terminal or a Unix socket. The emulator's thread waits
// on the descriptors a connection names and hands it what became ready; the connection turns that
// into line events and carries the meter's bytes to the port.
#include "tests/emulators/serial/SerialEmulator.h"

#include <poll.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace serialemu {

class Connection {
public:
    virtual ~Connection() = default;

    virtual bool Ok() const = 0;
    virtual std::string Error() const = 0;
    virtual std::string DevicePath() const = 0;
    virtual std::string PortEntry() const = 0;

    // The descriptors to wait on, from fds[first] on, and when to look again without an event.
    virtual void Watch(std::vector<pollfd>& fds, std::optional<Nanos>& wakeAt, Nanos now) = 0;
    // After the wait: the events of what became ready (Kind and its fields; the time is the caller's).
    virtual void Serve(const std::vector<pollfd>& fds, std::size_t first, std::vector<LineEvent>& events) = 0;

    // A port holds the line open.
    virtual bool PortOpen() const = 0;
    // The port's line settings, when the connection carries them.
    virtual std::optional<serial::LineSettings> Settings() const = 0;
    // Bytes to the port; bytes it has no room for are lost, as on a wire.
    virtual void Deliver(const std::vector<uint8_t>& bytes) = 0;
    // The line goes: an open port sees it vanish and no port can open it until Restore.
    virtual void HangUp() = 0;
    virtual bool Restore() = 0;
};

std::unique_ptr<Connection> MakePtyConnection(const std::string& linkPath);
std::unique_ptr<Connection> MakeSocketConnection(const std::string& socketPath);

} // namespace serialemu
