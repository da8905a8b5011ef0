// The three builds of the 6232w version-4 program start from a directory with no settings, with the
// emulated meter on COM2 on the socket line, open that port at the meter's line settings and keep
// running.
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(Pt6232wStartup, EveryBuildStartsAndOpensThePortAt3906Baud7N1) {
    for (const char* program : {"Pt6232wV4122_Y3", "Pt6232wV4122_Pt62-32w", "Pt6232wV4122_RVLN-6P"}) {
        EmulatedSerialMeter meter{serialemu::MeterKind::Pt6232w, serialemu::LineKind::Socket, 2};
        std::string errors;
        EXPECT_TRUE(KeepsRunning(QStringLiteral(DMM_PROGRAMS_DIR "/") + program, 2000, &errors))
            << program << ": " << errors;
        const auto log = meter.meter.Log();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const serialemu::LineEvent& e) {
            return e.kind == serialemu::LineEvent::Kind::Settings &&
                   e.settings == serial::LineSettings{3906, 7, serial::Parity::None, serial::StopBits::One};
        })) << program;
    }
}
