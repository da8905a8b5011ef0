#pragma once
// The acquisition thread: polls the cable while linked and publishes each frame as LiveReading.
#include "platform/sync/WorkerThread.h"

class T6434wThread : public WorkerThread {
public:
    // Starts polling at once.
    T6434wThread();
    ~T6434wThread() override;

protected:
    void Execute() override;
};
