/*
 * Routes the free functions to one shared backend, chosen at first use. The lock covers only the
 * choice; callers hold a shared_ptr while they work, so a backend replaced by UseEmulator lives on
 * until their calls return.
 */
#include "platform/hid/HidDevice.h"

#include <cstdlib>
#include <mutex>

namespace hid {
namespace {

constexpr char kEmulatorVariable[] = "DMM_HID_EMULATOR";

struct Selection {
    std::mutex mutex;
    bool chosen = false;
    std::shared_ptr<HidBackend> backend;
};

Selection& TheSelection() {
    static Selection selection;
    return selection;
}

std::shared_ptr<HidBackend> Current() {
    auto& selection = TheSelection();
    std::lock_guard lock(selection.mutex);
    if (!selection.chosen) {
        const char* socketPath = std::getenv(kEmulatorVariable);
        // An empty variable counts as unset.
        if (socketPath != nullptr && *socketPath != '\0')
            selection.backend = MakeEmulatedBackend(socketPath);
        else
            selection.backend = MakeHidapiBackend();
        selection.chosen = true;
    }
    return selection.backend;
}

} // namespace

std::vector<std::string> Enumerate() {
    return Current()->Enumerate();
}

std::unique_ptr<HidDevice> Open(const std::string& path) {
    return Current()->Open(path);
}

void UseEmulator(const std::string& socketPath) {
    auto& selection = TheSelection();
    std::lock_guard lock(selection.mutex);
    // An empty path clears the choice, so the next call reads the environment again. Devices
    // already open are not touched.
    selection.chosen = !socketPath.empty();
    selection.backend = socketPath.empty() ? nullptr : MakeEmulatedBackend(socketPath);
}

} // namespace hid
