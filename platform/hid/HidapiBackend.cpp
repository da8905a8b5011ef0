// The real cable through Linux hidraw. hidapi (its hidraw backend) finds the interfaces and tells
// each one's vendor, product, release and serial number; the transfers go straight to the hidraw
// node, so that a read waits in poll() for a report, its time-out or Cancel() and nothing else
// (hidapi's own reads cannot be ended from another thread). The cable's reports carry no report ids:
// an output report is written with its id byte 0, which hidraw drops, and input reports come without
// one, so reads put the id 0 back in front and callers see whole reports.
#include "platform/hid/FdWait.h"
#include "platform/hid/HidDevice.h"

#include <fcntl.h>
#include <hidapi.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace hid {
namespace {

struct InterfaceInfo {
    Attributes attributes;
    std::wstring serial;
};

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { hid_init(); });
}

// The hidraw paths present now, with what hidapi says of each.
std::map<std::string, InterfaceInfo> EnumerateInterfaces() {
    InitOnce();
    std::map<std::string, InterfaceInfo> found;
    hid_device_info* list = hid_enumerate(0, 0);
    for (auto* info = list; info != nullptr; info = info->next) {
        if (info->path == nullptr) continue;
        InterfaceInfo& entry = found[info->path];
        entry.attributes = {info->vendor_id, info->product_id, info->release_number};
        if (info->serial_number != nullptr) entry.serial = info->serial_number;
    }
    hid_free_enumeration(list);
    return found;
}

class HidrawDevice : public HidDevice {
public:
    HidrawDevice(int fd, InterfaceInfo info) : fd_(fd), info_(std::move(info)) {}
    ~HidrawDevice() override { close(fd_); }

    bool GetAttributes(Attributes& attributes) override {
        attributes = info_.attributes;
        return true;
    }

    bool GetSerialNumber(SerialBytes& serial) override {
        serial.fill(0);
        // As UTF-16LE, the form the cable reports it in; characters beyond the BMP take two units.
        std::size_t at = 0;
        auto put = [&](uint16_t unit) {
            for (int half = 0; half < 2 && at < serial.size(); ++half)
                serial[at++] = (unit >> (8 * half)) & 0xFF;
        };
        for (wchar_t ch : info_.serial) {
            if (at >= serial.size()) break;
            const auto c = static_cast<uint32_t>(ch);
            if (c > 0xFFFF) {
                put(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
                put(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                put(static_cast<uint16_t>(c));
            }
        }
        return true;
    }

    Wait Write(std::span<const uint8_t> report, int timeoutMs) override {
        if (cancel_.IsSet()) return Wait::Abandoned;
        if (report.empty()) return Wait::Failed;
        for (;;) {
            const Wait ready = WaitForFd(fd_, POLLOUT, &cancel_, timeoutMs);
            if (ready != Wait::Done) return ready;
            if (write(fd_, report.data(), report.size()) >= 0) return Wait::Done;
            if (!Retry()) return Wait::Failed;
        }
    }

    Wait Read(std::span<uint8_t> buffer, int timeoutMs, std::size_t& count) override {
        count = 0;
        if (cancel_.IsSet()) return Wait::Abandoned;
        if (buffer.size() < 2) return Wait::Failed;
        for (;;) {
            const Wait ready = WaitForFd(fd_, POLLIN, &cancel_, timeoutMs);
            if (ready != Wait::Done) return ready;
            const ssize_t got = read(fd_, buffer.data() + 1, buffer.size() - 1);
            if (got > 0) {
                buffer[0] = 0;
                count = static_cast<std::size_t>(got) + 1;
                return Wait::Done;
            }
            if (got == 0 || !Retry()) return Wait::Failed; // the cable was unplugged
        }
    }

    void Cancel() override { cancel_.Set(); }

private:
    // A transfer the node was not ready for after all is waited for again.
    static bool Retry() { return errno == EINTR || errno == EAGAIN; }

    int fd_;
    InterfaceInfo info_;
    CancelSignal cancel_;
};

class HidapiBackend : public HidBackend {
public:
    std::vector<std::string> Enumerate() override {
        auto found = EnumerateInterfaces();
        std::vector<std::string> paths;
        for (const auto& [path, info] : found) paths.push_back(path);
        std::lock_guard lock(mutex_);
        known_ = std::move(found);
        return paths;
    }

    std::unique_ptr<HidDevice> Open(const std::string& path) override {
        InterfaceInfo info;
        {
            std::lock_guard lock(mutex_);
            auto it = known_.find(path);
            if (it == known_.end()) {
                known_ = EnumerateInterfaces();
                it = known_.find(path);
                if (it == known_.end()) return nullptr;
            }
            info = it->second;
        }
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return nullptr;
        return std::make_unique<HidrawDevice>(fd, std::move(info));
    }

private:
    std::mutex mutex_;
    std::map<std::string, InterfaceInfo> known_;
};

} // namespace

std::unique_ptr<HidBackend> MakeHidapiBackend() {
    return std::make_unique<HidapiBackend>();
}

} // namespace hid
