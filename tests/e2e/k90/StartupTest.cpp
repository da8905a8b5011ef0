// The k90 program as scripts/run starts it: from a directory with no settings, with the emulated
// meter on COM2 over the socket line; it opens the line at 9600 8N1, asks nothing while unlinked
// and keeps running.
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(Ptk90Startup, StartsAndOpensTheMetersLine) {
    EmulatedSerialMeter meter{serialemu::MeterKind::K90, serialemu::LineKind::Socket, 2};
    std::string errors;
    EXPECT_TRUE(KeepsRunning(QStringLiteral(DMM_PROGRAMS_DIR "/Ptk90V2004_Ptk90"), 2000, &errors)) << errors;
    const auto log = meter.meter.Log();
    const auto at9600 = [](const serialemu::LineEvent& e) {
        return (e.kind == serialemu::LineEvent::Kind::Open || e.kind == serialemu::LineEvent::Kind::Settings) &&
               e.settings == serial::LineSettings{9600, 8, serial::Parity::None, serial::StopBits::One};
    };
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), at9600));
    for (const auto& e : log)
        EXPECT_FALSE(e.kind == serialemu::LineEvent::Kind::Control && e.rts) << serialemu::Describe(e);
}
