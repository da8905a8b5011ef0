#pragma once
// The live path's shared synchronisation objects. They live as long as the program, so no thread
// can ever wait on a destroyed one; the main window resets them when it is created.
#include "platform/sync/AutoResetEvent.h"
#include "platform/sync/CriticalSection.h"

extern AutoResetEvent ReadingReadyEvent;
extern AutoResetEvent DeviceLostEvent;
extern AutoResetEvent AnalogUpdateEvent;
extern AutoResetEvent ComparatorUpdateEvent;
extern AutoResetEvent AcquisitionEndedEvent;
// Set by SetLinked: the digital meter's thread waits for it while the link is down.
extern AutoResetEvent LinkChangedEvent;

extern CriticalSection ReadingLock;
extern CriticalSection LinkLock;
extern CriticalSection AliveLock;

extern bool LinkedFlag; // under LinkLock
extern bool AliveFlag;  // under AliveLock

// Puts the events into their initial, not signalled state.
void ResetLinkEvents();

bool IsLinked();
void SetLinked(bool linked);
bool IsAlive();
void SetAlive(bool alive);
