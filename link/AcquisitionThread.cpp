#include "link/AcquisitionThread.h"

#include "link/Globalthreadvaribales.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"

#include <chrono>
#include <thread>

namespace {

constexpr int kFailedPollsAllowed = 3; // the third failed poll ends the link
constexpr int kNoDataMessage = 8004;   // "No data received."
constexpr int kNoCableMessage = 9015;  // its caption number

void ReportNoData() {
    MessageBox(nullptr, LoadStr(kNoDataMessage), FormatStr(kErrorCaptionId, kNoCableMessage), BoxButtons::Ok,
               BoxIcon::Error);
}

} // namespace

TAcquisitionThread::TAcquisitionThread(const TLinkDescription& link) : link_(link) {}

TAcquisitionThread::~TAcquisitionThread() {
    Stop();
}

void TAcquisitionThread::Wake() {
    std::lock_guard lock(handleLock_);
    if (handle_) handle_->Cancel();
}

void TAcquisitionThread::ReplaceHandle(CableDevice handle) {
    std::lock_guard lock(handleLock_);
    handle_ = std::move(handle);
    // A handle opened after Stop() began is abandoned as well, so no wait outlives the request.
    if (handle_ && Terminated()) handle_->Cancel();
}

bool TAcquisitionThread::Poll(LiveReply& reply) {
    hid::HidDevice* handle = handle_.get(); // replaced only by this thread
    if (handle == nullptr) return false;
    const CableWaits& waits = CurrentCableWaits();
    // A request that did not go out shows up as a missing reply.
    SendLiveRequest(*handle, waits.liveWrite, link_.LiveCommand);
    return ReadLiveReply(*handle, reply, waits) == kCableOk;
}

void TAcquisitionThread::Publish(const LiveReply& reply) {
    const LcdBytes lcd = PackLcdBytes(reply);
    {
        std::lock_guard lock(ReadingLock);
        FillLiveReading(LiveReading, reply, lcd, *link_.Lcd);
    }
    ReadingReadyEvent.Set();
}

void TAcquisitionThread::Execute() {
    ReplaceHandle(OpenMeterCable());
    int failures = 0;
    while (!Terminated()) {
        LiveReply reply{};
        if (Poll(reply)) {
            if (link_.GoodPollResetsFailures) failures = 0;
            SetAlive(true);
            Publish(reply);
            continue;
        }
        SetAlive(false);
        // A poll abandoned by Stop() is no fault of the cable.
        if (Terminated()) break;
        if (!OpenMeterCable()) {
            DeviceLostEvent.Set();
            break;
        }
        if (++failures >= kFailedPollsAllowed) {
            // The user closes this box (shown by the GUI thread, without an owner) before the loss
            // is reported, so the cause comes before its consequence. An unlink meanwhile ends the
            // wait, and then there is no loss to report.
            if (Synchronize(ReportNoData)) DeviceLostEvent.Set();
            break;
        }
        ReplaceHandle(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(CurrentCableWaits().retryPause));
        ReplaceHandle(OpenMeterCable());
    }
    ReplaceHandle(nullptr);
    AcquisitionEndedEvent.Set();
}
