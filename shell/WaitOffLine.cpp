/*
 * Sleeps on an event in a worker thread and hands each signal to the GUI thread.
 */
#include "shell/WaitOffLine.h"

#include "link/Globalthreadvaribales.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "shell/Main.h"

namespace {

constexpr int kCableNotFound = 9015;

} // namespace

void TWaitOffLineThread::Execute() {
    while (!Terminated()) {
        DeviceLostEvent.Wait();
        // Wake sets the same event to end the thread, so a wake-up can mean stop instead of a lost
        // cable.
        if (Terminated()) break;
        Synchronize([this] { ShowCableLost(); });
    }
}

void TWaitOffLineThread::Wake() {
    DeviceLostEvent.Set();
}

void TWaitOffLineThread::ShowCableLost() {
    ShowMessageById(FormMain, kErrorCaptionId, kCableNotFound);
    if (!FormMain) return;
    FormMain->sbtnLink->SetDown(false);
    FormMain->sbtnLinkClick();
}
