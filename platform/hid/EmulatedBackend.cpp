// The cable as a cable emulator plays it, over the Unix socket of EmulatorProtocol.h. Each open
// device is one connection; its cancel signal in every wait lets Cancel() end it at once.
#include "platform/hid/EmulatorProtocol.h"
#include "platform/hid/FdWait.h"
#include "platform/hid/HidDevice.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace hid {
namespace {

constexpr int kControlTimeoutMs = 2000; // enumerate and open requests

int Connect(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing NUL too, so one that exactly fills sun_path is refused.
    if (socketPath.size() >= sizeof(address.sun_path)) return -1;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // SOCK_SEQPACKET keeps message boundaries, so one recv yields one whole message.
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One request and its reply on a fresh or open connection; the reply's size, or -1.
ssize_t Exchange(int fd, const uint8_t* request, std::size_t size, uint8_t* reply, std::size_t room) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that could end
    // the process.
    if (send(fd, request, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) return -1;
    // No cancel signal is passed, because no device exists yet on which Cancel() could be called.
    if (WaitForFd(fd, POLLIN, nullptr, kControlTimeoutMs) != Wait::Done) return -1;
    // Gives 0 when the peer has closed; callers require a minimum size, which rules out 0 and -1
    // alike.
    return recv(fd, reply, room, 0);
}

uint16_t Word(const uint8_t* bytes) {
    // Low byte first: 0x34, 0x12 gives 0x1234.
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Owns its connection. Attributes and serial number are copied from the open reply, so asking for
// them causes no traffic and works even after the cable is gone.
class EmulatedDevice : public HidDevice {
public:
    // Reads up to kOpenReplyBytes from openReply, a length that Open checks beforehand.
    EmulatedDevice(int fd, const uint8_t* openReply) : fd_(fd) {
        attributesOk_ = openReply[wire::kAttributesOk] != 0;
        attributes_.VendorID = Word(openReply + wire::kVendor);
        attributes_.ProductID = Word(openReply + wire::kProduct);
        attributes_.VersionNumber = Word(openReply + wire::kVersion);
        serialOk_ = openReply[wire::kSerialOk] != 0;
        std::copy_n(openReply + wire::kSerial, kSerialBytes, serial_.begin());
    }
    ~EmulatedDevice() override { close(fd_); }

    bool GetAttributes(Attributes& attributes) override {
        if (attributesOk_) attributes = attributes_;
        return attributesOk_;
    }

    bool GetSerialNumber(SerialBytes& serial) override {
        if (serialOk_) serial = serial_;
        return serialOk_;
    }

    Wait Write(std::span<const uint8_t> report, int timeoutMs) override {
        if (cancel_.IsSet()) return Wait::Abandoned;
        // The type byte takes one place in the message, so the longest report is 255 bytes.
        if (report.size() + 1 > wire::kMaxMessage) return Wait::Failed;
        const Wait ready = WaitForFd(fd_, POLLOUT, &cancel_, timeoutMs);
        if (ready != Wait::Done) return ready;
        uint8_t message[wire::kMaxMessage];
        message[0] = wire::kOutputReport;
        std::copy(report.begin(), report.end(), message + 1);
        const auto size = report.size() + 1;
        // MSG_DONTWAIT keeps send from blocking where Cancel() could not end it; if the room found
        // by the wait is gone, the write fails.
        return send(fd_, message, size, MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(size)
                   ? Wait::Done
                   : Wait::Failed;
    }

    Wait Read(std::span<uint8_t> buffer, int timeoutMs, std::size_t& count) override {
        count = 0;
        if (cancel_.IsSet()) return Wait::Abandoned;
        // Done promises at least one byte, which an empty buffer could not hold.
        if (buffer.empty()) return Wait::Failed;
        for (;;) {
            // Each skipped message starts the time-out afresh.
            const Wait ready = WaitForFd(fd_, POLLIN, &cancel_, timeoutMs);
            if (ready != Wait::Done) return ready;
            uint8_t message[wire::kMaxMessage];
            const ssize_t got = recv(fd_, message, sizeof(message), MSG_DONTWAIT);
            if (got <= 0) return Wait::Failed; // the emulator closed the cable: unplugged
            // Messages of another type, and input reports without a body, are passed over.
            if (message[0] != wire::kInputReport || got < 2) continue;
            // The type byte is not counted. A 9-byte message carries 8 report bytes; a 4-byte
            // buffer gets the first 4 and the rest is lost with the packet.
            count = std::min<std::size_t>(static_cast<std::size_t>(got) - 1, buffer.size());
            std::copy_n(message + 1, count, buffer.begin());
            return Wait::Done;
        }
    }

    void Cancel() override { cancel_.Set(); }

private:
    int fd_;
    CancelSignal cancel_;
    bool attributesOk_ = false;
    Attributes attributes_;
    bool serialOk_ = false;
    SerialBytes serial_{};
};

constexpr char kPathPrefix[] = "emulator:";

// Keeps only the socket path: Enumerate uses a connection of its own and closes it, while Open
// hands its connection over to the device.
class EmulatedBackend : public HidBackend {
public:
    explicit EmulatedBackend(std::string socketPath) : socketPath_(std::move(socketPath)) {}

    std::vector<std::string> Enumerate() override {
        std::vector<std::string> paths;
        const int fd = Connect(socketPath_);
        // An emulator that cannot be reached looks like a cable that is not plugged in: an empty
        // list.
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
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (path.rfind(kPathPrefix, 0) != 0) return nullptr;
        int index = 0;
        try {
            // sizeof counts the closing NUL, hence the - 1: "emulator:3" leaves "3". stoi throws
            // when there is no number or it is too large, and both end as nullptr.
            index = std::stoi(path.substr(sizeof(kPathPrefix) - 1));
        } catch (...) {
            return nullptr;
        }
        // The index travels in a single byte of the request.
        if (index < 0 || index > 0xFF) return nullptr;
        const int fd = Connect(socketPath_);
        if (fd < 0) return nullptr;
        const uint8_t request[] = {wire::kOpen, static_cast<uint8_t>(index)};
        uint8_t reply[wire::kMaxMessage];
        const ssize_t got = Exchange(fd, request, sizeof(request), reply, sizeof(reply));
        // The size is tested first, so no reply byte is looked at unless it was received.
        if (got < static_cast<ssize_t>(wire::kOpenReplyBytes) || reply[0] != wire::kOpenReply ||
            reply[wire::kOpened] == 0) {
            close(fd);
            return nullptr;
        }
        // From here the device closes fd.
        return std::make_unique<EmulatedDevice>(fd, reply);
    }

private:
    std::string socketPath_;
};

} // namespace

// Does not connect, so the emulator need not be running until the first Enumerate or Open.
std::unique_ptr<HidBackend> MakeEmulatedBackend(const std::string& socketPath) {
    return std::make_unique<EmulatedBackend>(socketPath);
}

} // namespace hid
