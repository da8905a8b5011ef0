/*
 * Answers the link button's questions through replaceable functions: a probe or factory that has
 * been set is called, and an empty one gives way to the built-in cable open, newThread or
 * BusyFlag.
 */
#include "shell/LinkToggle.h"

#include "link/Hid_ctrl_001.h"
#include "platform/sync/WorkerThread.h"
#include "recorder/MesgForm.h"

#include <exception>

namespace {

// A static inside a function is built on first use, so the setters work even during another file's
// static initialisation.
std::function<bool()>& CableProbe() {
    static std::function<bool()> probe;
    return probe;
}

std::function<std::unique_ptr<WorkerThread>()>& AcquisitionFactory() {
    static std::function<std::unique_ptr<WorkerThread>()> factory;
    return factory;
}

std::function<bool()>& BusyProbe() {
    static std::function<bool()> probe;
    return probe;
}

bool OpenAndCloseCable() {
    return OpenMeterCable(kCableVendorId, kCableProductId) != nullptr;
}

} // namespace

bool CableIsPresent() {
    return CableProbe() ? CableProbe()() : OpenAndCloseCable();
}

std::unique_ptr<WorkerThread> StartAcquisitionThread(TNewAcquisitionThread newThread) {
    try {
        std::unique_ptr<WorkerThread> thread = AcquisitionFactory() ? AcquisitionFactory()() : newThread();
        // A thread neither running nor marked terminated did not start: it is destroyed here and
        // the caller gets null, as after an exception. One already marked terminated is still
        // handed over.
        if (thread && !thread->Running() && !thread->Terminated()) return nullptr;
        return thread;
    } catch (const std::exception&) {
        // The system could not give the thread (resources exhausted).
        return nullptr;
    }
}

bool LinkCommandsBusy() {
    return BusyProbe() ? BusyProbe()() : BusyFlag != 0;
}

void CloseCableHandle() {
    CableHandle.reset();
}

void SetCableProbe(std::function<bool()> probe) {
    CableProbe() = std::move(probe);
}

void SetAcquisitionFactory(std::function<std::unique_ptr<WorkerThread>()> factory) {
    AcquisitionFactory() = std::move(factory);
}

void SetBusyProbe(std::function<bool()> probe) {
    BusyProbe() = std::move(probe);
}
