#pragma once
// COM1 to COM10 (or as many as asked) on scripted devices for the life of the object: the port
// table points at fake paths and the opener hands out a port on the device of the path. Boxes are
// scripted too.
#include "platform/serial/FakeSerialPort.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/Fixtures.h"

#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class FakeComPorts {
public:
    explicit FakeComPorts(int ports = 10) {
        std::string table;
        for (int n = 1; n <= ports; ++n) {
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
    serial::FakeDevice& Device(int n) { return *devices_.at(static_cast<size_t>(n - 1)); }
    // The paths opened, in order.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    ScriptedBoxes boxes_;
    std::vector<std::shared_ptr<serial::FakeDevice>> devices_;
    std::vector<std::string> opened_;
};

struct ExpectedBox {
    const char* caption;
    BoxIcon icon;
};

// The boxes shown so far: their captions and icons, in order, none with an owner window.
inline void ExpectBoxes(const std::vector<ExpectedBox>& expected) {
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].caption, QString::fromLatin1(expected[i].caption)) << i;
        EXPECT_EQ(shown[i].icon, expected[i].icon) << i;
        EXPECT_FALSE(shown[i].hasOwner) << i;
    }
}
