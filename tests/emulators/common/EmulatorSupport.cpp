/*
 * Supplies socket paths and a wait loop that ends on SIGINT or SIGTERM.
 */
#include "tests/emulators/common/EmulatorSupport.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace emulator {
namespace {

volatile std::sig_atomic_t Stop = 0;

void OnSignal(int) {
    // Only sets a flag, as little else is allowed in a signal handler.
    Stop = 1;
}

} // namespace

std::string FreshTemporaryPath(const std::string& stem, const std::string& suffix) {
    static std::atomic<int> counter{0};
    // The process id separates processes, the atomic counter calls within one.
    const auto name = stem + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + suffix;
    return (std::filesystem::temp_directory_path() / name).string();
}

std::string DefaultSocketPath(const std::string& name) {
    // An empty variable counts as unset.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        return std::string(runtime) + "/" + name + ".sock";
    return "/tmp/" + name + "-" + std::to_string(getuid()) + ".sock";
}

void WaitForStopSignal(const std::function<void()>& tick) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!Stop) {
        usleep(100 * 1000);
        // A signal during the sleep still lets tick run once more before the loop ends.
        if (tick) tick();
    }
}

} // namespace emulator
