// Test entry: one application object for the whole run, offscreen unless told otherwise. With
// DMM_TEST_DISPLAY=xvfb the run gets a virtual X display of its own, so real windows are mapped,
// painted and given focus as on a desktop.
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A private Xvfb server; the display number comes back through a pipe (-displayfd), so parallel
// runs never race for one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The private display has no session bus; a failed attempt to reach one leaks in libdbus.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        ready_ = true;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool Ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<VirtualDisplay> display;
    if (qEnvironmentVariable("DMM_TEST_DISPLAY") == QLatin1String("xvfb")) {
        display = std::make_unique<VirtualDisplay>();
        if (!display->Ready()) {
            std::fprintf(stderr, "Xvfb did not start (package xvfb)\n");
            return 1;
        }
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        TApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
