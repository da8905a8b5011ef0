/*
 * Chooses the backend for a path and holds the process-wide opener that can replace it. An
 * installed opener gets every path, "unix:" ones included; without one the prefix decides between
 * socket and termios.
 */
#include "platform/serial/SerialPort.h"

#include <chrono>
#include <mutex>

namespace serial {

namespace {

struct Opener {
    std::mutex mutex;
    PortOpener open;
};

Opener& TheOpener() {
    static Opener opener;
    return opener;
}

} // namespace

bool SerialPort::Pulse(Line line, uint32_t ms) {
    const bool raised = SetControlLine(line, true);
    Pause(ms);
    // Lowered even when raising failed, so the line is not left up.
    const bool lowered = SetControlLine(line, false);
    return raised && lowered;
}

uint64_t SerialPort::ClockMs() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

PortOpener InstalledPortOpener() {
    auto& opener = TheOpener();
    std::lock_guard lock(opener.mutex);
    // Returns a copy, so the caller runs the opener outside the lock and the opener may itself
    // call SetPortOpener.
    return opener.open;
}

std::unique_ptr<SerialPort> OpenSerialPort(const std::string& path) {
    if (const PortOpener open = InstalledPortOpener()) return open(path);
    if (path.rfind(kSocketPortPrefix, 0) == 0) return OpenSocketPort(path.substr(kSocketPortPrefix.size()));
    return OpenTermiosPort(path);
}

void SetPortOpener(PortOpener opener) {
    auto& current = TheOpener();
    std::lock_guard lock(current.mutex);
    current.open = std::move(opener);
}

} // namespace serial
