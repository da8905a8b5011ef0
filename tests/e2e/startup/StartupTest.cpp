// Both builds of the 6434w program start from a directory with no settings and keep running.
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

TEST(Startup, BothBuildsStartAndRun) {
    for (const char* program : {"Pt6434wV6009s_RVLN-6PU", "Pt6434wV6009s_Pt64-34w"}) {
        std::string errors;
        EXPECT_TRUE(KeepsRunning(QStringLiteral(DMM_PROGRAMS_DIR "/") + program, 1500, &errors))
            << program << ": " << errors;
    }
}
