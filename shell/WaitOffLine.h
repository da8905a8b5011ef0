#pragma once
// The cable-loss watch: waits for DeviceLostEvent for the whole run.
#include "platform/sync/WorkerThread.h"

class TWaitOffLineThread : public WorkerThread {
public:
    ~TWaitOffLineThread() override { Stop(); }

protected:
    void Execute() override;
    void Wake() override;
    // What the watch does once the cable is lost, in the GUI thread.
    virtual void CableLost() {}
};
