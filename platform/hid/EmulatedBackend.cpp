// The cable as a cable emulator plays it, over the Unix socket of EmulatorProtocol.h. Each open
// device is one connection; an eventfd in every wait lets Cancel() end it at once.
#include "platform/hid/EmulatorProtocol.h"
#include "platform/hid/HidDevice.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

namespace hid {
namespace {

constexpr int kControlTimeoutMs = 2000; // enumerate and open requests

int Connect(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path)) return -1;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Waits for fd to become ready for events; cancelFd (when not -1) ends the wait as Abandoned.
Wait WaitFor(int fd, short events, int cancelFd, int timeoutMs) {
    pollfd fds[2] = {{fd, events, 0}, {cancelFd, POLLIN, 0}};
    const nfds_t count = cancelFd >= 0 ? 2 : 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        const int ready = poll(fds, count, static_cast<int>(std::max<long long>(left, 0)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return Wait::Failed;
        }
        if (ready == 0) return Wait::TimedOut;
        if (count == 2 && (fds[1].revents & POLLIN)) return Wait::Abandoned;
        if (fds[0].revents & events) return Wait::Done;
        return Wait::Failed; // hung up or error without data
    }
}

// One request and its reply on a fresh or open connection; the reply's size, or -1.
ssize_t Exchange(int fd, const uint8_t* request, std::size_t size, uint8_t* reply, std::size_t room) {
    if (send(fd, request, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) return -1;
    if (WaitFor(fd, POLLIN, -1, kControlTimeoutMs) != Wait::Done) return -1;
    return recv(fd, reply, room, 0);
}

uint16_t Word(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

class EmulatedDevice : public HidDevice {
public:
    EmulatedDevice(int fd, const uint8_t* openReply)
        : fd_(fd), cancelFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        attributesOk_ = openReply[wire::kAttributesOk] != 0;
        attributes_.VendorID = Word(openReply + wire::kVendor);
        attributes_.ProductID = Word(openReply + wire::kProduct);
        attributes_.VersionNumber = Word(openReply + wire::kVersion);
        serialOk_ = openReply[wire::kSerialOk] != 0;
        std::copy_n(openReply + wire::kSerial, kSerialBytes, serial_.begin());
    }
    ~EmulatedDevice() override {
        close(fd_);
        if (cancelFd_ >= 0) close(cancelFd_);
    }

    bool GetAttributes(Attributes& attributes) override {
        if (attributesOk_) attributes = attributes_;
        return attributesOk_;
    }

    bool GetSerialNumber(SerialBytes& serial) override {
        if (serialOk_) serial = serial_;
        return serialOk_;
    }

    Wait Write(std::span<const uint8_t> report, int timeoutMs) override {
        if (cancelled_) return Wait::Abandoned;
        if (report.size() + 1 > wire::kMaxMessage) return Wait::Failed;
        const Wait ready = WaitFor(fd_, POLLOUT, cancelFd_, timeoutMs);
        if (ready != Wait::Done) return ready;
        uint8_t message[wire::kMaxMessage];
        message[0] = wire::kOutputReport;
        std::copy(report.begin(), report.end(), message + 1);
        const auto size = report.size() + 1;
        return send(fd_, message, size, MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(size)
                   ? Wait::Done
                   : Wait::Failed;
    }

    Wait Read(std::span<uint8_t> buffer, int timeoutMs, std::size_t& count) override {
        count = 0;
        if (cancelled_) return Wait::Abandoned;
        if (buffer.empty()) return Wait::Failed;
        for (;;) {
            const Wait ready = WaitFor(fd_, POLLIN, cancelFd_, timeoutMs);
            if (ready != Wait::Done) return ready;
            uint8_t message[wire::kMaxMessage];
            const ssize_t got = recv(fd_, message, sizeof(message), MSG_DONTWAIT);
            if (got <= 0) return Wait::Failed; // the emulator closed the cable: unplugged
            if (message[0] != wire::kInputReport || got < 2) continue;
            count = std::min<std::size_t>(static_cast<std::size_t>(got) - 1, buffer.size());
            std::copy_n(message + 1, count, buffer.begin());
            return Wait::Done;
        }
    }

    void Cancel() override {
        cancelled_ = true;
        if (cancelFd_ >= 0) {
            const uint64_t one = 1;
            [[maybe_unused]] const auto written = write(cancelFd_, &one, sizeof(one));
        }
    }

private:
    int fd_;
    int cancelFd_;
    std::atomic<bool> cancelled_{false};
    bool attributesOk_ = false;
    Attributes attributes_;
    bool serialOk_ = false;
    SerialBytes serial_{};
};

constexpr char kPathPrefix[] = "emulator:";

class EmulatedBackend : public HidBackend {
public:
    explicit EmulatedBackend(std::string socketPath) : socketPath_(std::move(socketPath)) {}

    std::vector<std::string> Enumerate() override {
        std::vector<std::string> paths;
        const int fd = Connect(socketPath_);
        if (fd < 0) return paths;
        const uint8_t request[] = {wire::kEnumerate};
        uint8_t reply[wire::kMaxMessage];
        if (Exchange(fd, request, sizeof(request), reply, sizeof(reply)) >= 2 &&
            reply[0] == wire::kEnumerateReply)
            for (int i = 0; i < reply[1]; ++i) paths.push_back(kPathPrefix + std::to_string(i));
        close(fd);
        return paths;
    }

    std::unique_ptr<HidDevice> Open(const std::string& path) override {
        if (path.rfind(kPathPrefix, 0) != 0) return nullptr;
        int index = 0;
        try {
            index = std::stoi(path.substr(sizeof(kPathPrefix) - 1));
        } catch (...) {
            return nullptr;
        }
        if (index < 0 || index > 0xFF) return nullptr;
        const int fd = Connect(socketPath_);
        if (fd < 0) return nullptr;
        const uint8_t request[] = {wire::kOpen, static_cast<uint8_t>(index)};
        uint8_t reply[wire::kMaxMessage];
        const ssize_t got = Exchange(fd, request, sizeof(request), reply, sizeof(reply));
        if (got < static_cast<ssize_t>(wire::kOpenReplyBytes) || reply[0] != wire::kOpenReply ||
            reply[wire::kOpened] == 0) {
            close(fd);
            return nullptr;
        }
        return std::make_unique<EmulatedDevice>(fd, reply);
    }

private:
    std::string socketPath_;
};

} // namespace

std::unique_ptr<HidBackend> MakeEmulatedBackend(const std::string& socketPath) {
    return std::make_unique<EmulatedBackend>(socketPath);
}

} // namespace hid
