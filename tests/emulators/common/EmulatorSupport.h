#pragma once
// What the emulator programs and fixtures share besides their scripts: fresh paths for sockets and
// links, the socket path a program listens on by default, and waiting for the signal that stops it.
#include <functional>
#include <string>

namespace emulator {

// A path in the temporary directory that no other emulator of this or another process takes,
// for example /tmp/dmm-serial-1234-0.sock.
std::string FreshTemporaryPath(const std::string& stem, const std::string& suffix);
// $XDG_RUNTIME_DIR/NAME.sock, or /tmp/NAME-UID.sock without a runtime directory.
std::string DefaultSocketPath(const std::string& name);
// Returns once SIGINT or SIGTERM has come; meanwhile runs tick, when given, every tenth of a second.
void WaitForStopSignal(const std::function<void()>& tick = {});

} // namespace emulator
