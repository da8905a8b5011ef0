// The cable emulator as a program of its own: a meter cable for running the programs without a
// meter. Usage: dmm-cable-emulator [--socket PATH] [--series 6434w|47w] [--log] [SCRIPT]; then start
// a program with DMM_HID_EMULATOR=PATH. Without a script it plays a round of readings across the
// meter's functions. --series chooses the meter behind the cable (its live request and how its
// frames are laid out); --log prints every request the cable receives.
#include "tests/emulators/cable/CableEmulator.h"
#include "tests/emulators/cable/CableScript.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

volatile std::sig_atomic_t Stop = 0;

void OnSignal(int) {
    Stop = 1;
}

std::string DefaultSocketPath() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        return std::string(runtime) + "/dmm-cable.sock";
    return "/tmp/dmm-cable-" + std::to_string(getuid()) + ".sock";
}

int Usage() {
    std::cerr << "usage: dmm-cable-emulator [--socket PATH] [--series 6434w|47w] [--log] [SCRIPT]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string socketPath = DefaultSocketPath();
    std::string scriptPath;
    emulator::Series series = emulator::Series::k6434w;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--socket" && i + 1 < argc)
            socketPath = argv[++i];
        else if (arg == "--series" && i + 1 < argc) {
            if (!emulator::SeriesNamed(argv[++i], series)) return Usage();
        } else if (arg == "--log")
            log = true;
        else if (arg == "--help" || arg == "-h" || (!arg.empty() && arg[0] == '-') || !scriptPath.empty())
            return Usage();
        else
            scriptPath = arg;
    }

    emulator::CableEmulator cable(socketPath);
    if (!cable.Listening()) {
        std::cerr << "dmm-cable-emulator: cannot listen on " << socketPath << ": " << cable.Error() << "\n";
        return 1;
    }
    cable.SetSeries(series);
    try {
        if (scriptPath.empty()) {
            emulator::LoadBuiltInRound(cable);
        } else {
            std::ifstream script(scriptPath);
            if (!script) {
                std::cerr << "dmm-cable-emulator: cannot read " << scriptPath << "\n";
                return 1;
            }
            emulator::LoadScript(cable, script, std::filesystem::path(scriptPath).parent_path());
        }
    } catch (const emulator::ScriptError& error) {
        std::cerr << scriptPath << ": " << error.what() << "\n";
        return 1;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "Cable emulator listening; start a program with\n  DMM_HID_EMULATOR=" << socketPath << "\n"
              << std::flush;
    std::size_t logged = 0;
    while (!Stop) {
        usleep(100 * 1000);
        if (!log) continue;
        const auto requests = cable.Requests();
        for (; logged < requests.size(); ++logged) {
            const auto& r = requests[logged];
            std::printf("request %02X %02X %02X %02X\n", r[0], r[1], r[2], r[3]);
        }
        std::fflush(stdout);
    }
    return 0;
}
