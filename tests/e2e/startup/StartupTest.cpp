// Both builds of the 6434w program start from a directory with no settings and keep running.
#include "tests/support/Fixtures.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(Startup, BothBuildsStartAndRun) {
    for (const char* program : {"Pt6434wV6009s_RVLN-6PU", "Pt6434wV6009s_Pt64-34w"}) {
        ScratchDir dir;
        QProcess process;
        process.setWorkingDirectory(dir.path());
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(DMM_PROGRAMS_DIR "/") + program, {});
        ASSERT_TRUE(process.waitForStarted()) << program;
        EXPECT_FALSE(process.waitForFinished(1500))
            << program << ": " << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
    }
}
