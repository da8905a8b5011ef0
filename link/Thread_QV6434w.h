#pragma once
// The acquisition thread: polls the cable while linked and publishes each frame as LiveReading.
// It ends when Stop() asks it to (a pending transfer is abandoned at once), when the cable is gone,
// or after the third failed poll in a row; its last action sets AcquisitionEndedEvent.
#include "link/Hid_ctrl_001.h"
#include "platform/sync/WorkerThread.h"

#include <mutex>

class T6434wThread : public WorkerThread {
public:
    // Starts polling at once.
    T6434wThread();
    ~T6434wThread() override;

protected:
    void Execute() override;
    void Wake() override;

private:
    // One live request and its reply; true for a good poll.
    bool Poll(LiveReply& reply);
    void Publish(const LiveReply& reply);
    void ReplaceHandle(CableDevice handle);

    std::mutex handleLock_; // Wake() cancels from the owner's thread
    CableDevice handle_;    // the thread's own cable handle; empty when none
};
