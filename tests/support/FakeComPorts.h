#pragma once
// COM1 to COMn point at scripted serial devices for the life of the object: the port table names
// "fake/COMk", and the opener hands out a port on device k - 1 (null while it is busy or missing).
#include "platform/serial/FakeSerialPort.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class FakeComPorts {
public:
    explicit FakeComPorts(int count = 10) {
        std::string table;
        for (int n = 1; n <= count; ++n) {
            devices_.push_back(serial::FakeDevice::Create());
            table += (n > 1 ? "," : "") + std::string("fake/COM") + std::to_string(n);
        }
        setenv("DMM_SERIAL_PORTS", table.c_str(), 1);
        serial::SetPortOpener([this](const std::string& path) -> std::unique_ptr<serial::SerialPort> {
            opened_.push_back(path);
            const int n = std::stoi(path.substr(path.find("COM") + 3));
            return devices_[static_cast<size_t>(n - 1)]->Open();
        });
    }
    ~FakeComPorts() {
        serial::SetPortOpener({});
        unsetenv("DMM_SERIAL_PORTS");
    }
    FakeComPorts(const FakeComPorts&) = delete;
    FakeComPorts& operator=(const FakeComPorts&) = delete;

    // The device behind COMn.
    serial::FakeDevice& Device(int n) { return *devices_[static_cast<size_t>(n - 1)]; }
    // The paths opened so far, in order.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::shared_ptr<serial::FakeDevice>> devices_;
    std::vector<std::string> opened_;
};
