/*
 * Opens, configures and closes the serial port of the link, reporting failures in message boxes.
 * OpenLinkPort returns a handle only when every step that reports a result has succeeded; the
 * caller stores it, usually in the shared PortHandle. The overloads without settings or a style
 * pass the USB cable's constants to the full versions.
 */
#include "shell/Rscomm.h"

#include "platform/serial/ComPorts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"

TPortHandle PortHandle;

namespace {

constexpr int kPortOpenError = 9001;

constexpr uint32_t kWriteConstantMs = 1000;
constexpr uint32_t kCloseSettleMs = 100;

// Lets each failing step in OpenLinkPort report and return in one statement.
TPortHandle OpenFailed() {
    ShowMessageById(nullptr, kErrorCaptionId, kPortOpenError);
    return nullptr;
}

} // namespace

// The local handle owns the port, so a return after a later failure also closes it.
TPortHandle OpenLinkPort(int port, const LinkPortSettings& link) {
    if (port < 1 || port > link.highestPort) return OpenFailed();
    const std::string device = ComPortDevice(port);
    if (device.empty()) return OpenFailed();
    TPortHandle handle = serial::OpenSerialPort(device);
    if (!handle) return OpenFailed();
    // The current settings are read first and changed in place, so fields not assigned below keep
    // the driver's values.
    auto settings = handle->GetLine();
    if (!settings) return OpenFailed();
    settings->baudRate = link.baudRate;
    settings->dataBits = link.dataBits;
    settings->parity = serial::Parity::None;
    settings->stopBits = serial::StopBits::One;
    if (!handle->SetLine(*settings)) return OpenFailed();
    // RTS stays low unless a protocol raises it; a pseudo-terminal has no line to lower.
    if (link.lowerRts) handle->SetRts(false);
    if (!SetLinkTimeouts(handle.get(), link.readConstantMs, link.timeouts)) return OpenFailed();
    handle->Purge(serial::Buffer::Receive);
    handle->Purge(serial::Buffer::Transmit);
    return handle;
}

TPortHandle OpenLinkPort(int port) {
    return OpenLinkPort(port, kUsbCablePort);
}

bool SetLinkTimeouts(serial::SerialPort* handle, uint32_t readConstantMs, const LinkTimeoutStyle& style) {
    // The time-outs read here are not used; the call only tests that the port answers.
    if (handle == nullptr || !handle->GetTimeouts()) {
        ShowPortSettingError(style);
        return false;
    }
    // The read total grows with the request: a 10-byte read at 1 ms a byte with a constant of
    // 12000 may take 12010 ms.
    serial::Timeouts timeouts;
    timeouts.readInterval = style.readIntervalMs;
    timeouts.readTotalMultiplier = style.readMultiplierMs;
    timeouts.readTotalConstant = readConstantMs;
    timeouts.writeTotalMultiplier = 0;
    timeouts.writeTotalConstant = kWriteConstantMs;
    if (!handle->SetTimeouts(timeouts)) {
        ShowPortSettingError(style);
        return false;
    }
    return true;
}

bool SetLinkTimeouts(serial::SerialPort* handle, uint32_t readConstantMs) {
    return SetLinkTimeouts(handle, readConstantMs, kUsbCableTimeouts);
}

void ShowPortSettingError(const LinkTimeoutStyle& style) {
    MessageBox(nullptr, LoadStr(style.settingErrorId), FormatStr(kErrorCaptionId, style.settingErrorId),
               BoxButtons::Ok, BoxIcon::Warning);
    ShowMessageById(nullptr, kWarningCaptionId, style.selectPortId);
}

void ShowPortSettingError() {
    ShowPortSettingError(kUsbCableTimeouts);
}

// After a false return the bytes before the failed read are already filled. An empty span gives
// true without reading.
bool ReadSingleBytes(serial::SerialPort& port, std::span<uint8_t> bytes) {
    for (uint8_t& byte : bytes)
        if (port.ReadByte(byte).count != 1) return false;
    return true;
}

// Draining comes before the reset so that pending output is not cut off. The caller's handle is
// emptied, so a second call does nothing.
void CloseLinkPort(TPortHandle& handle) {
    if (!handle) return;
    handle->Drain();
    handle->Pause(kCloseSettleMs);
    handle.reset();
}
