// The emulator on a pseudo-terminal: it keeps the master side and leaves the slave device to the
// program. No slave descriptor stays open here, so the master reports a hang-up exactly while no
// port has the device open: that is how the emulator sees a port open and close, by looking every
// few milliseconds while none is open. A pseudo-terminal carries no line settings and no control
// lines.
#include "tests/emulators/serial/Connection.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace serialemu {
namespace {

constexpr auto kOpenCheck = std::chrono::milliseconds(5);
constexpr std::size_t kReadChunk = 4096;

class PtyConnection final : public Connection {
public:
    explicit PtyConnection(std::string linkPath) : linkPath_(std::move(linkPath)) { Make(); }
    ~PtyConnection() override {
        CloseMaster();
        if (!linkPath_.empty()) unlink(linkPath_.c_str());
    }

    bool Ok() const override { return master_ >= 0; }
    std::string Error() const override { return error_; }
    std::string DevicePath() const override { return linkPath_.empty() ? slavePath_ : linkPath_; }
    std::string PortEntry() const override { return DevicePath(); }

    void Watch(std::vector<pollfd>& fds, std::optional<Nanos>& wakeAt, Nanos now) override {
        if (master_ < 0) return;
        if (open_) {
            fds.push_back({master_, POLLIN, 0});
            masterSlot_ = fds.size() - 1;
            return;
        }
        masterSlot_.reset();
        const Nanos check = now + kOpenCheck;
        wakeAt = wakeAt ? std::min(*wakeAt, check) : check;
    }

    void Serve(const std::vector<pollfd>& fds, std::size_t, std::vector<LineEvent>& events) override {
        if (master_ < 0) return;
        if (!open_) {
            pollfd probe{master_, POLLIN, 0};
            if (poll(&probe, 1, 0) >= 0 && (probe.revents & POLLHUP) == 0) {
                open_ = true;
                events.push_back(Event(LineEvent::Kind::Open));
            }
            return;
        }
        if (!masterSlot_ || *masterSlot_ >= fds.size()) return;
        const short ready = fds[*masterSlot_].revents;
        bool gone = (ready & (POLLHUP | POLLERR)) != 0;
        if (ready & POLLIN) {
            LineEvent received = Event(LineEvent::Kind::Received);
            uint8_t buffer[kReadChunk];
            for (;;) {
                const ssize_t got = read(master_, buffer, sizeof buffer);
                if (got > 0) {
                    received.bytes.insert(received.bytes.end(), buffer, buffer + got);
                    continue;
                }
                if (got < 0 && errno == EINTR) continue;
                if (got == 0 || errno != EAGAIN) gone = true; // EIO: the last slave closed
                break;
            }
            if (!received.bytes.empty()) events.push_back(std::move(received));
        }
        if (gone) {
            open_ = false;
            events.push_back(Event(LineEvent::Kind::Close));
        }
    }

    bool PortOpen() const override { return open_; }
    std::optional<serial::LineSettings> Settings() const override { return std::nullopt; }

    void Deliver(const std::vector<uint8_t>& bytes) override {
        std::size_t done = 0;
        while (master_ >= 0 && done < bytes.size()) {
            const ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
            if (put > 0)
                done += static_cast<std::size_t>(put);
            else if (put < 0 && errno == EINTR)
                continue;
            else
                break; // full: nobody reads, the rest is lost
        }
    }

    void HangUp() override {
        CloseMaster();
        open_ = false;
    }

    bool Restore() override { return Make(); }

private:
    static LineEvent Event(LineEvent::Kind kind) {
        LineEvent event;
        event.kind = kind;
        event.settings.baudRate = 0; // a pseudo-terminal carries no settings
        return event;
    }

    bool Make() {
        int slave = -1;
        char name[256] = {};
        if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) {
            error_ = std::string("no pseudo-terminal: ") + std::strerror(errno);
            master_ = -1;
            return false;
        }
        // Raw from the start, so that nothing is echoed or translated before the port sets it up.
        termios raw{};
        if (tcgetattr(slave, &raw) == 0) {
            cfmakeraw(&raw);
            tcsetattr(slave, TCSANOW, &raw);
        }
        close(slave);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        fcntl(master_, F_SETFD, FD_CLOEXEC);
        slavePath_ = name;
        open_ = false;
        if (!linkPath_.empty()) {
            unlink(linkPath_.c_str());
            if (symlink(slavePath_.c_str(), linkPath_.c_str()) != 0) {
                error_ = "cannot make " + linkPath_ + ": " + std::strerror(errno);
                CloseMaster();
                return false;
            }
        }
        return true;
    }

    void CloseMaster() {
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

    std::string linkPath_;
    std::string slavePath_;
    std::string error_;
    int master_ = -1;
    bool open_ = false;
    std::optional<std::size_t> masterSlot_;
};

} // namespace

std::unique_ptr<Connection> MakePtyConnection(const std::string& linkPath) {
    return std::make_unique<PtyConnection>(linkPath);
}

} // namespace serialemu
