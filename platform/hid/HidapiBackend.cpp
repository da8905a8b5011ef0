// The real cable through hidapi's hidraw backend. The cable's reports carry no report ids, so
// hidapi drops the id byte of an output report and returns input reports without one; reads put
// the id 0 back in front so that callers see whole reports.
#include "platform/hid/HidDevice.h"

#include <hidapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cwchar>
#include <mutex>

namespace hid {
namespace {

constexpr int kReadSliceMs = 10; // how often a waiting read looks for Cancel()
constexpr std::size_t kMaxSerialChars = 64;

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { hid_init(); });
}

class HidapiDevice : public HidDevice {
public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override { hid_close(device_); }

    bool GetAttributes(Attributes& attributes) override {
        const hid_device_info* info = hid_get_device_info(device_);
        if (info == nullptr) return false;
        attributes.VendorID = info->vendor_id;
        attributes.ProductID = info->product_id;
        attributes.VersionNumber = info->release_number;
        return true;
    }

    bool GetSerialNumber(SerialBytes& serial) override {
        wchar_t text[kMaxSerialChars + 1]{};
        if (hid_get_serial_number_string(device_, text, kMaxSerialChars) != 0) return false;
        serial.fill(0);
        // As UTF-16LE, the form the cable reports it in; characters beyond the BMP take two units.
        std::size_t at = 0;
        auto put = [&](uint16_t unit) {
            for (int half = 0; half < 2 && at < serial.size(); ++half)
                serial[at++] = (unit >> (8 * half)) & 0xFF;
        };
        for (std::size_t i = 0; text[i] != L'\0' && at < serial.size(); ++i) {
            const auto c = static_cast<uint32_t>(text[i]);
            if (c > 0xFFFF) {
                put(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
                put(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                put(static_cast<uint16_t>(c));
            }
        }
        return true;
    }

    Wait Write(std::span<const uint8_t> report, int /*timeoutMs*/) override {
        // hidraw writes are bounded by the kernel's own USB time-out.
        if (cancelled_) return Wait::Abandoned;
        if (report.empty()) return Wait::Failed;
        return hid_write(device_, report.data(), report.size()) < 0 ? Wait::Failed : Wait::Done;
    }

    Wait Read(std::span<uint8_t> buffer, int timeoutMs, std::size_t& count) override {
        count = 0;
        if (buffer.size() < 2) return Wait::Failed;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (cancelled_) return Wait::Abandoned;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) return Wait::TimedOut;
            const int slice = static_cast<int>(std::min<long long>(left, kReadSliceMs));
            const int got = hid_read_timeout(device_, buffer.data() + 1, buffer.size() - 1, slice);
            if (got < 0) return Wait::Failed;
            if (got > 0) {
                buffer[0] = 0;
                count = static_cast<std::size_t>(got) + 1;
                return Wait::Done;
            }
        }
    }

    void Cancel() override { cancelled_ = true; }

private:
    hid_device* device_;
    std::atomic<bool> cancelled_{false};
};

class HidapiBackend : public HidBackend {
public:
    std::vector<std::string> Enumerate() override {
        InitOnce();
        std::vector<std::string> paths;
        hid_device_info* list = hid_enumerate(0, 0);
        for (auto* info = list; info != nullptr; info = info->next)
            if (info->path != nullptr) paths.emplace_back(info->path);
        hid_free_enumeration(list);
        return paths;
    }

    std::unique_ptr<HidDevice> Open(const std::string& path) override {
        InitOnce();
        hid_device* device = hid_open_path(path.c_str());
        if (device == nullptr) return nullptr;
        return std::make_unique<HidapiDevice>(device);
    }
};

} // namespace

std::unique_ptr<HidBackend> MakeHidapiBackend() {
    return std::make_unique<HidapiBackend>();
}

} // namespace hid
