// The 71w program starts from a directory with no settings, opens COM2, where the emulated meter
// is, and keeps running.
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>
#include <string>

TEST(Pt71wStartup, StartsAndRunsAgainstItsMeter) {
    EmulatedSerialMeter meter{serialemu::MeterKind::Pt71w, serialemu::LineKind::Socket, 2};
    std::string errors;
    EXPECT_TRUE(KeepsRunning(QStringLiteral(DMM_PROGRAMS_DIR "/Pt71wV1_PT71w"), 3000, &errors)) << errors;
    EXPECT_TRUE(meter.meter.WaitFor(
        [](const serialemu::LineEvent& e) {
            return e.kind == serialemu::LineEvent::Kind::Settings && e.settings.baudRate == 2400;
        },
        0))
        << "opens COM2 at 2400 baud";
}
