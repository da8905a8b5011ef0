// The cable emulator as a program of its own: a meter cable for running the programs without a
// meter. Usage: dmm-cable-emulator [--socket PATH] [--series 6434w|47w] [--log] [SCRIPT]; then start
// a program with DMM_HID_EMULATOR=PATH. Without a script it plays a round of readings across the
// meter's functions. --series chooses the meter behind the cable (its live request and how its
// frames are laid out); --log prints every request the cable receives.
#include "tests/emulators/cable/CableEmulator.h"
#include "tests/emulators/cable/CableScript.h"
#include "tests/emulators/common/EmulatorSupport.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

int Usage() {
    std::cerr << "usage: dmm-cable-emulator [--socket PATH] [--series 6434w|47w] [--log] [SCRIPT]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string socketPath = emulator::DefaultSocketPath("dmm-cable");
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

    std::cout << "Cable emulator listening; start a program with\n  DMM_HID_EMULATOR=" << socketPath << "\n"
              << std::flush;
    std::size_t logged = 0;
    emulator::WaitForStopSignal([&] {
        if (!log) return;
        const auto requests = cable.Requests();
        for (; logged < requests.size(); ++logged) {
            const auto& r = requests[logged];
            std::printf("request %02X %02X %02X %02X\n", r[0], r[1], r[2], r[3]);
        }
        std::fflush(stdout);
    });
    return 0;
}
