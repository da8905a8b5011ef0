#pragma once
// For tests of the serial link code: an emulated meter in this process on a real line (a
// pseudo-terminal, or the socket backend's socket for meters that need the control lines), with
// DMM_SERIAL_PORTS pointing COMn at it while the object lives; the old value is put back
// afterwards. The pseudo-terminal is reached through a link that stays the same across hang-ups.
#include "tests/emulators/common/EmulatorSupport.h"
#include "tests/emulators/serial/SerialEmulator.h"

#include <cstdlib>
#include <optional>
#include <string>

class EmulatedSerialMeter {
public:
    EmulatedSerialMeter(serialemu::MeterKind kind, serialemu::LineKind line, int comPort = 1)
        : meter(kind, line, line == serialemu::LineKind::PseudoTerminal ? emulator::FreshTemporaryPath("dmm-serial", ".tty")
                                                                 : std::string()) {
        if (const char* old = std::getenv("DMM_SERIAL_PORTS")) saved_ = old;
        std::string ports(static_cast<std::size_t>(comPort > 1 ? comPort - 1 : 0), ',');
        setenv("DMM_SERIAL_PORTS", (ports + meter.PortEntry()).c_str(), 1);
    }
    ~EmulatedSerialMeter() {
        if (saved_)
            setenv("DMM_SERIAL_PORTS", saved_->c_str(), 1);
        else
            unsetenv("DMM_SERIAL_PORTS");
    }
    EmulatedSerialMeter(const EmulatedSerialMeter&) = delete;
    EmulatedSerialMeter& operator=(const EmulatedSerialMeter&) = delete;

    serialemu::SerialEmulator meter;

private:
    std::optional<std::string> saved_;
};
