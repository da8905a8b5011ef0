#pragma once
// The cable-loss watch: waits for DeviceLostEvent for the whole run and then, in the GUI thread,
// reports the lost cable and releases the link button.
#include "platform/sync/WorkerThread.h"

class TWaitOffLineThread : public WorkerThread {
public:
    ~TWaitOffLineThread() override { Stop(); }

    // The report and the unlink; runs in the GUI thread.
    void ShowCableLost();

protected:
    void Execute() override;
    void Wake() override;
};
