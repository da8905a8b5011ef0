#pragma once
// The acquisition thread of the USB programs: polls the cable while linked and publishes each frame
// as LiveReading. It ends when Stop() asks it to (a pending transfer is abandoned at once), when the
// cable is gone, or after the third failed poll; its last action sets AcquisitionEndedEvent. What a
// series differs in (its request, its rule for counting failed polls, its LCD map) is its
// TLinkDescription.
#include "link/Decode6434w.h"
#include "link/Hid_ctrl_001.h"
#include "platform/sync/WorkerThread.h"

#include <cstdint>
#include <mutex>

struct TLinkDescription {
    // The live request {0x00, 0x00, command, 0x66}.
    uint8_t LiveCommand = kLiveCommand;
    // Whether a good poll starts the count of failed polls again (the third failed poll in a row
    // ends the link) or not (the third failed poll of the link ends it).
    bool GoodPollResetsFailures = true;
    const TLcdMap* Lcd = &decode6434w::kLcdMap;
};

// A series' thread is a final class that calls Start() at the end of its constructor: a thread started
// by this constructor would call Execute() while the object is still being made.
class TAcquisitionThread : public WorkerThread {
public:
    explicit TAcquisitionThread(const TLinkDescription& link);
    ~TAcquisitionThread() override;

protected:
    void Execute() override;
    void Wake() override;

private:
    // One live request and its reply; true for a good poll.
    bool Poll(LiveReply& reply);
    void Publish(const LiveReply& reply);
    void ReplaceHandle(CableDevice handle);

    const TLinkDescription link_;
    std::mutex handleLock_; // Wake() cancels from the owner's thread
    CableDevice handle_;    // the thread's own cable handle; empty when none
};
