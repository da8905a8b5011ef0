// The cable emulator as a program of its own: a meter cable for running the programs without a
// meter. Usage: dmm-cable-emulator [--socket PATH] [SCRIPT]; then start a program with
// DMM_HID_EMULATOR=PATH. Without a script it plays a round of readings across the meter's functions.
#include "tests/emulators/cable/CableEmulator.h"
#include "tests/emulators/cable/CableScript.h"
#include "tests/emulators/common/EmulatorSupport.h"

#include <fstream>
#include <iostream>

namespace {

int Usage() {
    std::cerr << "usage: dmm-cable-emulator [--socket PATH] [SCRIPT]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string socketPath = emulator::DefaultSocketPath("dmm-cable");
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--socket" && i + 1 < argc)
            socketPath = argv[++i];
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
    emulator::WaitForStopSignal();
    return 0;
}
