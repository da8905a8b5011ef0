#pragma once
// What the link toggle needs of the cable and of the rest of the program, in one place: whether the
// cable is there, starting the acquisition thread, the busy state, and the cable handle.
#include <functional>
#include <memory>

class WorkerThread;

// True when the USB cable (vendor 0x0820, product 0x0001) can be opened now; the probe's handle is
// closed again at once, the acquisition thread opens its own.
bool CableIsPresent();
// The series' acquisition thread, started.
using TNewAcquisitionThread = std::unique_ptr<WorkerThread> (*)();
template <typename Thread> std::unique_ptr<WorkerThread> NewAcquisitionThread() {
    return std::make_unique<Thread>();
}

// Starts a new acquisition thread through newThread; none when it cannot be started.
std::unique_ptr<WorkerThread> StartAcquisitionThread(TNewAcquisitionThread newThread);
// True while a file load or an import runs; the link controls are locked meanwhile.
bool LinkCommandsBusy();
// Closes the cable handle of the meter-memory routines if one is open.
void CloseCableHandle();

// For tests and demonstrations: another cable probe or thread factory; an empty function restores
// the built-in one.
void SetCableProbe(std::function<bool()> probe);
void SetAcquisitionFactory(std::function<std::unique_ptr<WorkerThread>()> factory);
void SetBusyProbe(std::function<bool()> probe);
