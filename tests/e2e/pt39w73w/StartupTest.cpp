// The builds of the 39w and 73w programs start from a directory with no settings, open COM2, where
// the emulated meter is, and keep running.
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

TEST(Pt39w73wStartup, EveryBuildStartsAndRunsAgainstItsMeter) {
    const std::pair<const char*, serialemu::MeterKind> builds[] = {
        {"Pt39wV5003_Pt39w", serialemu::MeterKind::Pt39w},
        {"Pt39wV5003_RVLN-2U", serialemu::MeterKind::Pt39w},
        {"Pt73wV2002_Pt73w", serialemu::MeterKind::Pt73w},
    };
    for (const auto& [program, kind] : builds) {
        // A meter for each: a killed program leaves its pseudo-terminal marked as held.
        EmulatedSerialMeter meter{kind, serialemu::LineKind::PseudoTerminal, 2};
        std::string errors;
        EXPECT_TRUE(KeepsRunning(QStringLiteral(DMM_PROGRAMS_DIR "/") + program, 3000, &errors)) << program << errors;
        EXPECT_TRUE(meter.meter.WaitFor(
            [](const serialemu::LineEvent& e) { return e.kind == serialemu::LineEvent::Kind::Open; }, 0))
            << program << " opens COM2";
    }
}
