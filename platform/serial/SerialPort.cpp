#include "platform/serial/SerialPort.h"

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
    const bool lowered = SetControlLine(line, false);
    return raised && lowered;
}

std::unique_ptr<SerialPort> OpenSerialPort(const std::string& path) {
    PortOpener open;
    {
        auto& opener = TheOpener();
        std::lock_guard lock(opener.mutex);
        open = opener.open;
    }
    if (open) return open(path);
    if (path.rfind(kSocketPortPrefix, 0) == 0) return OpenSocketPort(path.substr(kSocketPortPrefix.size()));
    return OpenTermiosPort(path);
}

void SetPortOpener(PortOpener opener) {
    auto& current = TheOpener();
    std::lock_guard lock(current.mutex);
    current.open = std::move(opener);
}

} // namespace serial
