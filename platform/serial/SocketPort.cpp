// The socket backend: a port whose far end is a serial-meter emulator on a Unix socket
// (SocketProtocol.h). It behaves as a termios port does: line settings and RTS and DTR go to the
// emulator, which hears them as a meter would; data bytes go both ways; reads and writes keep the
// time-outs; a purge drops every byte that has reached the port; a vanished emulator fails reads,
// writes, purges and drains at once.
#include "platform/serial/DescriptorPort.h"
#include "platform/serial/ExclusiveOpen.h"
#include "platform/serial/SocketProtocol.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

namespace serial {

namespace {

// How long the emulator may take to take an open.
constexpr auto kOpenReplyWait = std::chrono::milliseconds(2000);

int Connect(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) return -1;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = AboveStandardStreams(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd < 0) return -1;
    // A listening Unix socket takes the connection at once or refuses it; EAGAIN means its queue is
    // full, which counts as busy.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class SocketPort final : public DescriptorPort {
public:
    explicit SocketPort(int fd) : DescriptorPort(fd) {}
    ~SocketPort() override { Close(); }
    SocketPort(const SocketPort&) = delete;
    SocketPort& operator=(const SocketPort&) = delete;

    // Announces the port with its settings and lines; true when the emulator takes it.
    bool Announce() {
        uint8_t open[2 + wire::kSettingsBytes] = {wire::kOpen};
        wire::PutSettings(settings_, open + 1);
        open[1 + wire::kSettingsBytes] = Lines();
        if (!Send(open, sizeof open)) return false;
        const Nanos end = SteadyNow() + kOpenReplyWait;
        while (WaitReady(fd_, POLLIN, end) == 1) {
            uint8_t reply[wire::kMaxMessage];
            const ssize_t got = ::recv(fd_, reply, sizeof reply, MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            return got >= 2 && reply[0] == wire::kOpened && reply[1] == 1;
        }
        return false;
    }

    void Close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        pending_.clear();
    }

    std::optional<LineSettings> GetLine() override {
        if (fd_ < 0) return std::nullopt;
        return settings_;
    }

    bool SetLine(const LineSettings& settings) override {
        if (fd_ < 0 || settings.baudRate == 0 || settings.dataBits < 5 || settings.dataBits > 8) return false;
        uint8_t message[1 + wire::kSettingsBytes] = {wire::kSettings};
        wire::PutSettings(settings, message + 1);
        if (!Send(message, sizeof message)) return false;
        settings_ = settings;
        return true;
    }

    bool Purge(Buffer buffer) override {
        if (fd_ < 0) return false;
        if (buffer == Buffer::Transmit) return Present(); // what is written leaves at once
        pending_.clear();
        for (;;) {
            const Moved received = ReceiveNow();
            if (received.gone) return false;
            if (received.count == 0) break;
            pending_.clear();
        }
        return true;
    }

    bool Drain() override { return fd_ >= 0 && Present(); }

    bool SetControlLine(Line line, bool raised) override {
        if (fd_ < 0) return false;
        bool& state = line == Line::Rts ? rts_ : dtr_;
        const bool old = state;
        state = raised;
        uint8_t message[2 + wire::kTimeBytes] = {wire::kLines, Lines()};
        wire::PutTime(std::chrono::steady_clock::now(), message + 2);
        if (Send(message, sizeof message)) return true;
        state = old;
        return false;
    }

protected:
    Moved TakeNow(uint8_t* into, size_t room) override {
        if (pending_.empty()) {
            const Moved received = ReceiveNow();
            if (received.count == 0) return received;
        }
        const size_t taken = std::min(room, pending_.size());
        std::copy_n(pending_.begin(), taken, into);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(taken));
        return {taken, false};
    }

    Moved PutNow(const uint8_t* from, size_t left) override {
        uint8_t message[wire::kMaxMessage] = {wire::kData};
        const size_t chunk = std::min(left, sizeof message - 1);
        std::copy_n(from, chunk, message + 1);
        const ssize_t sent = ::send(fd_, message, chunk + 1, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) return {chunk, false};
        if (sent < 0 && (errno == EAGAIN || errno == EINTR)) return {0, false};
        return {0, true};
    }

private:
    uint8_t Lines() const {
        return static_cast<uint8_t>((rts_ ? wire::kRtsBit : 0) | (dtr_ ? wire::kDtrBit : 0));
    }

    bool Send(const uint8_t* message, size_t size) {
        for (;;) {
            const ssize_t sent = ::send(fd_, message, size, MSG_NOSIGNAL);
            if (sent == static_cast<ssize_t>(size)) return true;
            if (sent < 0 && errno == EINTR) continue;
            if (sent < 0 && errno == EAGAIN && WaitReady(fd_, POLLOUT, SteadyNow() + kOpenReplyWait) == 1)
                continue;
            return false;
        }
    }

    // One message from the emulator, if one is there: its data bytes join pending_.
    Moved ReceiveNow() {
        uint8_t message[wire::kMaxMessage];
        for (;;) {
            const ssize_t got = ::recv(fd_, message, sizeof message, MSG_DONTWAIT);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && errno == EAGAIN) return {0, false};
            if (got <= 0) return {0, true};
            if (message[0] != wire::kData || got < 2) continue;
            pending_.insert(pending_.end(), message + 1, message + got);
            return {static_cast<size_t>(got - 1), false};
        }
    }

    // The emulator is still there.
    bool Present() const {
        pollfd entry{fd_, POLLIN, 0};
        return ::poll(&entry, 1, 0) >= 0 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
    }

    LineSettings settings_{};
    // A tty raises both lines when it opens.
    bool rts_ = true;
    bool dtr_ = true;
    std::deque<uint8_t> pending_;
};

} // namespace

std::unique_ptr<SerialPort> OpenSocketPort(const std::string& socketPath) {
    const int fd = Connect(socketPath);
    if (fd < 0) return nullptr;
    auto port = std::make_unique<SocketPort>(fd);
    if (!port->Announce()) return nullptr;
    return port;
}

} // namespace serial
