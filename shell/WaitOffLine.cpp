#include "shell/WaitOffLine.h"

#include "link/Globalthreadvaribales.h"

void TWaitOffLineThread::Execute() {
    while (!Terminated()) {
        DeviceLostEvent.Wait();
        if (Terminated()) break;
        Synchronize([this] { CableLost(); });
    }
}

void TWaitOffLineThread::Wake() {
    DeviceLostEvent.Set();
}
