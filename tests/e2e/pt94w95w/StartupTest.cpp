// Both builds of the 94w/95w program start from a directory with no settings, with the emulated
// meter on COM2, and keep running.
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(Pt94w95wStartup, BothBuildsStartAndRunAgainstTheMeter) {
    for (const char* program : {"Pt94w95wV5004_Pt94w-Pt95w", "Pt94w95wV5004_GVLN-1U"}) {
        // A meter for each: a killed program leaves its pseudo-terminal marked as held.
        EmulatedSerialMeter meter{serialemu::MeterKind::Pt94w95w, serialemu::LineKind::PseudoTerminal, 2};
        ScratchDir dir;
        QProcess process;
        process.setWorkingDirectory(dir.path());
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(DMM_PROGRAMS_DIR "/") + program, {});
        ASSERT_TRUE(process.waitForStarted()) << program;
        // The program opens COM2 at start-up.
        EXPECT_TRUE(meter.meter.WaitFor(
            [](const serialemu::LineEvent& e) { return e.kind == serialemu::LineEvent::Kind::Open; }, 5000))
            << program;
        EXPECT_FALSE(process.waitForFinished(1000))
            << program << ": " << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
    }
}
