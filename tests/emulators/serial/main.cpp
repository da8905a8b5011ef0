// The serial-meter emulator as a program of its own: a meter for running the serial programs
// without one. Usage:
//   dmm-serial-emulator [--meter NAME] [--pty [--link PATH] | --socket PATH] [--port N] [SCRIPT]
// It prints the line to start a program with (DMM_SERIAL_PORTS=... for COM port N, 2 by default,
// the port the programs take without a settings file) and then every event of the line. Without a
// script it plays a round of readings across the meter's functions.
#include "tests/emulators/common/EmulatorSupport.h"
#include "tests/emulators/serial/SerialEmulator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

int Usage() {
    std::cerr << "usage: dmm-serial-emulator [--meter NAME] [--pty [--link PATH] | --socket PATH] [--port N] "
                 "[SCRIPT]\nmeters:";
    for (const auto& entry : serialemu::MeterNames()) std::cerr << " " << entry.name;
    std::cerr << "\n";
    return 2;
}

std::string PortsLine(const std::string& entry, int port) {
    return "DMM_SERIAL_PORTS=" + std::string(static_cast<std::size_t>(port - 1), ',') + entry;
}

} // namespace

int main(int argc, char** argv) {
    serialemu::MeterKind kind = serialemu::MeterKind::Pt94w95w;
    std::optional<serialemu::LineKind> line;
    std::string socketPath, linkPath, scriptPath;
    int port = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--meter" && hasValue) {
            const auto named = serialemu::MeterByName(argv[++i]);
            if (!named) return Usage();
            kind = *named;
        } else if (arg == "--pty") {
            line = serialemu::LineKind::PseudoTerminal;
        } else if (arg == "--link" && hasValue) {
            linkPath = argv[++i];
        } else if (arg == "--socket" && hasValue) {
            line = serialemu::LineKind::Socket;
            socketPath = argv[++i];
        } else if (arg == "--port" && hasValue) {
            port = std::atoi(argv[++i]);
            if (port < 1 || port > 10) return Usage();
        } else if (!arg.empty() && arg[0] != '-' && scriptPath.empty()) {
            scriptPath = arg;
        } else {
            return Usage();
        }
    }
    // A pseudo-terminal carries no control lines: the meters that answer RTS take the socket.
    if (!line) {
        for (const auto& entry : serialemu::MeterNames())
            if (entry.kind == kind)
                line = entry.streaming ? serialemu::LineKind::PseudoTerminal : serialemu::LineKind::Socket;
    }
    if (*line == serialemu::LineKind::Socket && !linkPath.empty()) return Usage();
    if (*line == serialemu::LineKind::PseudoTerminal && !socketPath.empty()) return Usage();
    if (*line == serialemu::LineKind::Socket && socketPath.empty()) socketPath = emulator::DefaultSocketPath("dmm-serial");

    serialemu::SerialEmulator emulator(kind, *line, *line == serialemu::LineKind::Socket ? socketPath : linkPath);
    if (!emulator.Ready()) {
        std::cerr << "dmm-serial-emulator: " << emulator.Error() << "\n";
        return 1;
    }
    try {
        if (scriptPath.empty()) {
            emulator.LoadBuiltInRound();
        } else {
            std::ifstream script(scriptPath);
            if (!script) {
                std::cerr << "dmm-serial-emulator: cannot read " << scriptPath << "\n";
                return 1;
            }
            emulator.Load(script, std::filesystem::path(scriptPath).parent_path());
        }
    } catch (const emulator::ScriptError& error) {
        std::cerr << scriptPath << ": " << error.what() << "\n";
        return 1;
    }

    std::cout << "Serial meter on " << emulator.DevicePath() << "; start a program with\n  "
              << PortsLine(emulator.PortEntry(), port) << " scripts/run PROGRAM\n"
              << std::flush;
    emulator.SetListener([port](const serialemu::LineEvent& event) {
        std::cout << serialemu::Describe(event) << "\n";
        if (event.kind == serialemu::LineEvent::Kind::Back)
            std::cout << "  " << PortsLine(event.path, port) << "\n";
        std::cout << std::flush;
    });
    emulator::WaitForStopSignal();
    emulator.SetListener({});
    return 0;
}
