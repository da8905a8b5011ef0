// The emulator on the Unix socket of the serial layer's socket backend: one connection at a time
// is the open port; its messages carry the port's line settings, its RTS and DTR, and the bytes
// both ways.
#include "tests/emulators/serial/Connection.h"

#include "platform/serial/SocketProtocol.h"
#include "tests/emulators/common/EmulatorSupport.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace serialemu {
namespace {

namespace wire = serial::wire;

constexpr int kBacklog = 4;

// A port goes through three states: none (port_ is -1), connected but waiting for its open
// message, and open (opened_). Watch and Serve work as a pair around poll: Watch notes where its
// descriptors stand, Serve reads the results from those places and turns messages into line
// events.
class SocketConnection final : public Connection {
public:
    explicit SocketConnection(std::string path) : path_(path.empty() ? emulator::FreshTemporaryPath("dmm-serial", ".sock") : std::move(path)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Equal length is refused too, as the copy below needs one more byte for the terminating
        // zero.
        if (path_.size() >= sizeof(address.sun_path)) {
            error_ = "socket path too long";
            return;
        }
        std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
        // A sequenced-packet socket keeps message boundaries, so one recv gives one message with
        // its type in the first byte.
        listen_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listen_ < 0) {
            error_ = std::strerror(errno);
            return;
        }
        // bind fails on a path that exists, so a socket file left behind by an earlier run has to
        // go first.
        unlink(path_.c_str());
        if (bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(listen_, kBacklog) != 0) {
            error_ = std::strerror(errno);
            close(listen_);
            listen_ = -1;
        }
    }
    ~SocketConnection() override {
        DropPort();
        if (listen_ >= 0) {
            close(listen_);
            unlink(path_.c_str());
        }
    }

    bool Ok() const override { return listen_ >= 0; }
    std::string Error() const override { return error_; }
    std::string DevicePath() const override { return path_; }
    std::string PortEntry() const override { return "unix:" + path_; }

    // The slots are indexes into fds, so Serve needs the same vector with these entries in place.
    // Nothing here is timed, so the deadline stays untouched.
    void Watch(std::vector<pollfd>& fds, std::optional<Nanos>&, Nanos) override {
        fds.push_back({listen_, POLLIN, 0});
        listenSlot_ = fds.size() - 1;
        portSlot_.reset();
        if (port_ >= 0) {
            fds.push_back({port_, POLLIN, 0});
            portSlot_ = fds.size() - 1;
        }
    }

    void Serve(const std::vector<pollfd>& fds, std::size_t, std::vector<LineEvent>& events) override {
        // The port first: a port that closed makes room for the next one.
        if (portSlot_ && port_ >= 0 && fds[*portSlot_].revents != 0) ReadPort(events);
        if (listenSlot_ && (fds[*listenSlot_].revents & POLLIN)) Accept(events);
    }

    bool PortOpen() const override { return port_ >= 0 && opened_; }
    std::optional<serial::LineSettings> Settings() const override {
        if (!PortOpen()) return std::nullopt;
        return settings_;
    }

    // Bytes go out as one message behind the type byte. A peer that has closed raises no SIGPIPE,
    // and a full socket buffer loses the message instead of stalling the emulator.
    void Deliver(const std::vector<uint8_t>& bytes) override {
        if (!PortOpen()) return;
        std::vector<uint8_t> message{wire::kData};
        message.insert(message.end(), bytes.begin(), bytes.end());
        [[maybe_unused]] const auto sent =
            send(port_, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    // Adds no Close event. The listening socket stays, so a client can still connect, but Accept
    // closes it at once until Restore, after which the client has to connect anew.
    void HangUp() override {
        DropPort();
        hungUp_ = true;
    }
    bool Restore() override {
        hungUp_ = false;
        return true;
    }

private:
    static LineEvent Event(LineEvent::Kind kind) {
        LineEvent event;
        event.kind = kind;
        return event;
    }

    void Accept(std::vector<LineEvent>& events) {
        // Empties the whole queue: the listening socket does not block, so accept4 fails once
        // nobody waits. Of two clients waiting on a free line, the first becomes the port and the
        // second is refused.
        for (;;) {
            const int fd = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            // A port that closed just before this open came makes room for it.
            if (port_ >= 0) ReadPort(events);
            if (port_ >= 0 || hungUp_) {
                close(fd); // busy, or the line is gone: the open fails
                events.push_back(Event(LineEvent::Kind::Refused));
                continue;
            }
            port_ = fd;
            opened_ = false;
        }
    }

    void ReadPort(std::vector<LineEvent>& events) {
        uint8_t message[wire::kMaxMessage];
        for (;;) {
            const ssize_t got = recv(port_, message, sizeof message, MSG_DONTWAIT);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && errno == EAGAIN) return;
            // Zero means the peer closed; other errors end the port the same way. Close is
            // reported only for a port that had reported Open, so the two events pair up.
            if (got <= 0) {
                if (opened_) events.push_back(Event(LineEvent::Kind::Close));
                DropPort();
                return;
            }
            Handle(message, static_cast<std::size_t>(got), events);
            // Handle drops the port on a bad first message, and there is then no descriptor left
            // to read.
            if (port_ < 0) return;
        }
    }

    // Needs at least the type byte, which ReadPort ensures by handling zero and negative results
    // itself.
    void Handle(const uint8_t* message, std::size_t size, std::vector<LineEvent>& events) {
        const uint8_t type = message[0];
        if (!opened_) {
            const auto settings = wire::GetSettings(message + 1, size - 1);
            // The open message is a type byte, the settings and one byte of line states, hence the
            // 2. If the settings took 8 bytes, 10 would be needed and the line states would be at
            // index 9.
            if (type != wire::kOpen || !settings || size < 2 + wire::kSettingsBytes) {
                DropPort();
                return;
            }
            opened_ = true;
            settings_ = *settings;
            lines_ = message[1 + wire::kSettingsBytes];
            const uint8_t reply[] = {wire::kOpened, 1};
            send(port_, reply, sizeof reply, MSG_NOSIGNAL | MSG_DONTWAIT);
            LineEvent open = Event(LineEvent::Kind::Open);
            open.settings = settings_;
            open.rts = (lines_ & wire::kRtsBit) != 0;
            open.dtr = (lines_ & wire::kDtrBit) != 0;
            events.push_back(open);
            return;
        }
        if (type == wire::kSettings) {
            if (const auto settings = wire::GetSettings(message + 1, size - 1)) {
                settings_ = *settings;
                LineEvent changed = Event(LineEvent::Kind::Settings);
                changed.settings = settings_;
                events.push_back(changed);
            }
        } else if (type == wire::kLines && size >= 2) {
            const uint8_t lines = message[1];
            for (const auto line : {serial::Line::Rts, serial::Line::Dtr}) {
                const uint8_t bit = line == serial::Line::Rts ? wire::kRtsBit : wire::kDtrBit;
                // The exclusive or leaves only the bits that changed. If one message raises both
                // lines, two events follow, RTS first, each showing both already up; a repeated
                // state gives none.
                if (((lines ^ lines_) & bit) == 0) continue;
                LineEvent moved = Event(LineEvent::Kind::Control);
                moved.sentAt = wire::GetTime(message + 2, size - 2);
                moved.line = line;
                moved.rts = (lines & wire::kRtsBit) != 0;
                moved.dtr = (lines & wire::kDtrBit) != 0;
                events.push_back(moved);
            }
            // Stored only after the loop, as both lines are compared with the old state.
            lines_ = lines;
        } else if (type == wire::kData && size > 1) {
            LineEvent received = Event(LineEvent::Kind::Received);
            received.bytes.assign(message + 1, message + size);
            events.push_back(received);
        }
    }

    // Can be called with no port. Settings and line states stay behind, but PortOpen hides the
    // settings and the next open message overwrites both.
    void DropPort() {
        if (port_ >= 0) close(port_);
        port_ = -1;
        opened_ = false;
    }

    std::string path_;
    std::string error_;
    int listen_ = -1;
    int port_ = -1;
    bool opened_ = false;
    bool hungUp_ = false;
    serial::LineSettings settings_{};
    uint8_t lines_ = 0;
    std::optional<std::size_t> listenSlot_, portSlot_;
};

} // namespace

std::unique_ptr<Connection> MakeSocketConnection(const std::string& socketPath) {
    return std::make_unique<SocketConnection>(socketPath);
}

} // namespace serialemu
