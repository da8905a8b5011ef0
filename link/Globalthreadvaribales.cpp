/*
 * Defines the events, locks and flags the live path's threads share; each flag is read and written
 * under its own lock through the functions below.
 */
#include "link/Globalthreadvaribales.h"

#include <mutex>

AutoResetEvent ReadingReadyEvent;
AutoResetEvent DeviceLostEvent;
AutoResetEvent AnalogUpdateEvent;
AutoResetEvent ComparatorUpdateEvent;
AutoResetEvent AcquisitionEndedEvent;
AutoResetEvent LinkChangedEvent;

CriticalSection ReadingLock;
CriticalSection LinkLock;
CriticalSection AliveLock;

bool LinkedFlag = false;
bool AliveFlag = false;

void ResetLinkEvents() {
    for (auto* event : {&ReadingReadyEvent, &DeviceLostEvent, &AnalogUpdateEvent, &ComparatorUpdateEvent,
                        &AcquisitionEndedEvent, &LinkChangedEvent})
        event->Reset();
}

bool IsLinked() {
    std::lock_guard lock(LinkLock);
    return LinkedFlag;
}

// The lock is released before the event is set, so a woken thread that calls IsLinked does not run
// into a lock still held here.
void SetLinked(bool linked) {
    {
        std::lock_guard lock(LinkLock);
        LinkedFlag = linked;
    }
    LinkChangedEvent.Set();
}

bool IsAlive() {
    std::lock_guard lock(AliveLock);
    return AliveFlag;
}

void SetAlive(bool alive) {
    std::lock_guard lock(AliveLock);
    AliveFlag = alive;
}
