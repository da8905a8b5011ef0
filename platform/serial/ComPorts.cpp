/*
 * Turns COM numbers into device paths and tests which of them open. The table comes from
 * DMM_SERIAL_PORTS when that variable is set and from a scan of /dev otherwise, with COMn at index
 * n - 1. Nothing is cached: each lookup or probe builds the table afresh, so a number can pass to
 * another device between two calls when an adapter comes or goes.
 */
#include "platform/serial/ComPorts.h"

#include "platform/serial/ExclusiveOpen.h"
#include "platform/serial/SerialPort.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Device name patterns in the order the table lists them: USB adapters first.
const char* const kDevicePrefixes[] = {"ttyUSB", "ttyACM", "ttyS"};

std::vector<std::string> DevicesPresent() {
    std::vector<std::string> found;
    namespace fs = std::filesystem;
    std::error_code error;
    for (const char* prefix : kDevicePrefixes) {
        std::vector<std::string> group;
        for (const auto& entry : fs::directory_iterator("/dev", error)) {
            const auto name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            // What follows the prefix has to be a bare number: ttyS0 passes, while ttyS and
            // ttySAC0 are skipped.
            const auto number = name.substr(std::string(prefix).size());
            if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit)) continue;
            // Built-in ports exist as nodes even without hardware; keep those that answer.
            if (std::string(prefix) == "ttyS") {
                // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps
                // the port from becoming the controlling terminal.
                const int fd = ::open(entry.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
                if (fd < 0) continue;
                {
                    termios tio{};
                    const bool real = ::tcgetattr(fd, &tio) == 0;
                    ::close(fd);
                    if (!real) continue;
                }
            }
            group.push_back(entry.path().string());
        }
        // Shorter names go first, so ttyUSB2 comes before ttyUSB10; plain text order would swap
        // them.
        std::sort(group.begin(), group.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        found.insert(found.end(), group.begin(), group.end());
    }
    return found;
}

bool Opens(const std::string& path) {
    // A position without a device has an empty path and fails here, before an installed opener is
    // asked.
    if (path.empty()) return false;
    // Tests probe their scripted ports.
    if (const serial::PortOpener open = serial::InstalledPortOpener()) return open(path) != nullptr;
    if (path.rfind(serial::kSocketPortPrefix, 0) == 0)
        return serial::OpenSocketPort(path.substr(serial::kSocketPortPrefix.size())) != nullptr;
    const int fd = serial::OpenExclusive(path);
    if (fd < 0) return false;
    serial::CloseExclusive(fd);
    return true;
}

} // namespace

std::vector<std::string> ComPortTable() {
    std::vector<std::string> table;
    // A variable that is set but empty still overrides: the table is then empty and /dev is not
    // scanned.
    if (const char* overridden = std::getenv("DMM_SERIAL_PORTS"); overridden != nullptr) {
        std::stringstream list(overridden);
        std::string path;
        while (std::getline(list, path, ',')) {
            const auto first = path.find_first_not_of(" \t");
            const auto last = path.find_last_not_of(" \t");
            // A blank entry is kept as an empty string so that later ones hold their numbers: in
            // "/dev/ttyS0, ,/dev/ttyS4" the last is COM3.
            table.push_back(first == std::string::npos ? std::string()
                                                       : path.substr(first, last - first + 1));
        }
    } else {
        table = DevicesPresent();
    }
    if (table.size() > kHighestComPort) table.resize(kHighestComPort);
    return table;
}

std::string ComPortDevice(int n) {
    const auto table = ComPortTable();
    if (n < 1 || n > static_cast<int>(table.size())) return {};
    return table[static_cast<size_t>(n - 1)];
}

bool ProbeComPort(int n) {
    return Opens(ComPortDevice(n));
}

std::vector<int> OpenableComPorts(int highest) {
    // One table serves the whole loop, so the numbers returned all refer to the same list.
    const auto table = ComPortTable();
    std::vector<int> numbers;
    for (int n = 1; n <= highest && n <= static_cast<int>(table.size()); ++n)
        if (Opens(table[static_cast<size_t>(n - 1)])) numbers.push_back(n);
    return numbers;
}
