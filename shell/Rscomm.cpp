#include "shell/Rscomm.h"

#include "platform/serial/ComPorts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"

TPortHandle PortHandle;

namespace {

constexpr int kPortOpenError = 9001;
constexpr int kPortSettingError = 9018;
constexpr int kSelectValidPort = 8015;
constexpr int kSerialPortSettingError = 9009;
constexpr int kSerialSelectValidPort = 8001;

constexpr LinkPortSetup kUsbProgramLink{
    {9600, 8, serial::Parity::None, serial::StopBits::One}, true, kOpenReadTimeoutMs, ShowPortSettingError};
constexpr uint32_t kReadIntervalMs = 1;
constexpr uint32_t kReadMultiplierMs = 1;
constexpr uint32_t kWriteConstantMs = 1000;
constexpr uint32_t kCloseSettleMs = 100;

TPortHandle OpenFailed() {
    ShowMessageById(nullptr, kErrorCaptionId, kPortOpenError);
    return nullptr;
}

} // namespace

TPortHandle OpenLinkPort(int port, const LinkPortSetup& setup) {
    if (port < 1 || port > kMaxComPorts) return OpenFailed();
    const std::string device = ComPortDevice(port);
    if (device.empty()) return OpenFailed();
    TPortHandle handle = serial::OpenSerialPort(device);
    if (!handle) return OpenFailed();
    if (!handle->GetLine() || !handle->SetLine(setup.line)) return OpenFailed();
    // A pseudo-terminal has no line to lower.
    if (setup.lowerRts) handle->SetRts(false);
    if (!SetLinkTimeouts(handle.get(), setup.readConstantMs, setup.showSettingError)) return OpenFailed();
    handle->Purge(serial::Buffer::Receive);
    handle->Purge(serial::Buffer::Transmit);
    return handle;
}

TPortHandle OpenLinkPort(int port) {
    return OpenLinkPort(port, kUsbProgramLink);
}

bool SetLinkTimeouts(serial::SerialPort* handle, uint32_t readConstantMs, void (*showSettingError)()) {
    if (handle == nullptr || !handle->GetTimeouts()) {
        showSettingError();
        return false;
    }
    serial::Timeouts timeouts;
    timeouts.readInterval = kReadIntervalMs;
    timeouts.readTotalMultiplier = kReadMultiplierMs;
    timeouts.readTotalConstant = readConstantMs;
    timeouts.writeTotalMultiplier = 0;
    timeouts.writeTotalConstant = kWriteConstantMs;
    if (!handle->SetTimeouts(timeouts)) {
        showSettingError();
        return false;
    }
    return true;
}

void ShowPortSettingError() {
    MessageBox(nullptr, LoadStr(kPortSettingError), FormatStr(kErrorCaptionId, kPortSettingError),
               BoxButtons::Ok, BoxIcon::Warning);
    ShowMessageById(nullptr, kWarningCaptionId, kSelectValidPort);
}

void ShowSerialPortSettingError() {
    MessageBox(nullptr, LoadStr(kSerialPortSettingError), FormatStr(kErrorCaptionId, kSerialPortSettingError),
               BoxButtons::Ok, BoxIcon::Warning);
    MessageBox(nullptr, LoadStr(kSerialSelectValidPort), FormatStr(kWarningCaptionId, kSerialSelectValidPort),
               BoxButtons::Ok, BoxIcon::Warning);
}

void CloseLinkPort(TPortHandle& handle) {
    if (!handle) return;
    handle->Drain();
    handle->Pause(kCloseSettleMs);
    handle.reset();
}
