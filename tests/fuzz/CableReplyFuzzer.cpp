// The cable's replies as the link code reads them, report by report: each input is a run of
// reports (a length byte, then the report's bytes; a length of 0 stands for a read that timed out)
// served by a cable that answers nothing else. The first byte chooses the exchange.
#include "link/Hid_ctrl_001.h"

#include <algorithm>
#include <span>

namespace {

class ScriptedCable : public hid::HidDevice {
public:
    explicit ScriptedCable(std::span<const uint8_t> script) : script_(script) {}

    bool GetAttributes(hid::Attributes& attributes) override {
        attributes = {kCableVendorId, kCableProductId, 0x0100};
        return true;
    }
    bool GetSerialNumber(hid::SerialBytes& serial) override {
        serial.fill(0);
        return true;
    }
    hid::Wait Write(std::span<const uint8_t>, int) override { return hid::Wait::Done; }
    hid::Wait Read(std::span<uint8_t> buffer, int, std::size_t& count) override {
        count = 0;
        if (script_.empty()) return hid::Wait::Failed;
        const std::size_t length = std::min<std::size_t>(script_[0], script_.size() - 1);
        script_ = script_.subspan(1);
        if (length == 0) return hid::Wait::TimedOut;
        // A report is never empty and never longer than the reader's buffer (HidDevice::Read).
        count = std::min(length, buffer.size());
        std::copy_n(script_.begin(), count, buffer.begin());
        script_ = script_.subspan(length);
        return hid::Wait::Done;
    }
    void Cancel() override {}

private:
    std::span<const uint8_t> script_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ScriptedCable cable(std::span<const uint8_t>(data + 1, size - 1));
    switch (data[0] % 3) {
    case 0: {
        LiveReply reply{};
        const int32_t result = ReadLiveReply(cable, reply, CurrentCableWaits());
        if (result == kCableOk) {
            TLiveReading reading;
            FillLiveReading(reading, reply, PackLcdBytes(reply));
        }
        break;
    }
    case 1: {
        int32_t status = 0;
        (void)ReadCableStatus(&cable, status);
        break;
    }
    case 2: {
        MemoryReply reply{};
        ChecksumReport checksum{};
        if (ReadMemoryReply(cable, reply, checksum) == kCableOk)
            (void)(BlockChecksum(BlockOfReply(reply)) == ChecksumOfReport(checksum));
        break;
    }
    }
    return 0;
}
