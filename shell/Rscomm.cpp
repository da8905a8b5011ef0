#include "shell/Rscomm.h"

#include "platform/serial/ComPorts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"

TPortHandle PortHandle;

namespace {

constexpr int kPortOpenError = 9001;
constexpr int kPortSettingError = 9018;
constexpr int kSelectValidPort = 8015;

constexpr uint32_t kLinkBaudRate = 9600;
constexpr int kLinkDataBits = 8;
constexpr uint32_t kReadIntervalMs = 1;
constexpr uint32_t kReadMultiplierMs = 1;
constexpr uint32_t kWriteConstantMs = 1000;
constexpr uint32_t kCloseSettleMs = 100;

TPortHandle OpenFailed() {
    ShowMessageById(nullptr, kErrorCaptionId, kPortOpenError);
    return nullptr;
}

} // namespace

TPortHandle OpenLinkPort(int port) {
    if (port < 1 || port > kMaxComPorts) return OpenFailed();
    const std::string device = ComPortDevice(port);
    if (device.empty()) return OpenFailed();
    TPortHandle handle = serial::OpenSerialPort(device);
    if (!handle) return OpenFailed();
    auto settings = handle->GetLine();
    if (!settings) return OpenFailed();
    settings->baudRate = kLinkBaudRate;
    settings->dataBits = kLinkDataBits;
    settings->parity = serial::Parity::None;
    settings->stopBits = serial::StopBits::One;
    if (!handle->SetLine(*settings)) return OpenFailed();
    // RTS stays low unless a protocol raises it; a pseudo-terminal has no line to lower.
    handle->SetRts(false);
    if (!SetLinkTimeouts(handle.get(), kOpenReadTimeoutMs)) return OpenFailed();
    handle->Purge(serial::Buffer::Receive);
    handle->Purge(serial::Buffer::Transmit);
    return handle;
}

bool SetLinkTimeouts(serial::SerialPort* handle, uint32_t readConstantMs) {
    if (handle == nullptr || !handle->GetTimeouts()) {
        ShowPortSettingError();
        return false;
    }
    serial::Timeouts timeouts;
    timeouts.readInterval = kReadIntervalMs;
    timeouts.readTotalMultiplier = kReadMultiplierMs;
    timeouts.readTotalConstant = readConstantMs;
    timeouts.writeTotalMultiplier = 0;
    timeouts.writeTotalConstant = kWriteConstantMs;
    if (!handle->SetTimeouts(timeouts)) {
        ShowPortSettingError();
        return false;
    }
    return true;
}

void ShowPortSettingError() {
    MessageBox(nullptr, LoadStr(kPortSettingError), FormatStr(kErrorCaptionId, kPortSettingError),
               BoxButtons::Ok, BoxIcon::Warning);
    ShowMessageById(nullptr, kWarningCaptionId, kSelectValidPort);
}

void CloseLinkPort(TPortHandle& handle) {
    if (!handle) return;
    handle->Drain();
    handle->Pause(kCloseSettleMs);
    handle.reset();
}
