#pragma once
// For tests of the cable code: a cable emulator in this process that the HID layer uses while the
// object lives, with waits short enough for the tests; everything is put back afterwards.
#include "link/Hid_ctrl_001.h"
#include "platform/hid/HidDevice.h"
#include "tests/emulators/cable/CableEmulator.h"

class EmulatedCable {
public:
    EmulatedCable() : saved_(CurrentCableWaits()) {
        hid::UseEmulator(cable.SocketPath());
        SetCableWaits(Generous());
    }
    ~EmulatedCable() {
        SetCableWaits(saved_);
        hid::UseEmulator({});
    }
    EmulatedCable(const EmulatedCable&) = delete;
    EmulatedCable& operator=(const EmulatedCable&) = delete;

    // Waits that an answering emulator always meets, even on a loaded machine.
    static CableWaits Generous() {
        CableWaits waits;
        waits.liveWrite = 2000;
        waits.liveFirstReport = 2000;
        waits.liveNextReport = 1000;
        waits.memoryWrite = 2000;
        waits.memoryReport = 1000;
        waits.firstBlockPause = 0;
        waits.retryPause = 1;
        return waits;
    }
    // Waits for tests where a reply or a report is missing on purpose.
    static CableWaits Short() {
        CableWaits waits = Generous();
        waits.liveFirstReport = 50;
        waits.liveNextReport = 50;
        waits.memoryReport = 50;
        return waits;
    }

    emulator::CableEmulator cable;

private:
    CableWaits saved_;
};
