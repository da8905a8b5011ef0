#pragma once
// The 94w/95w program's windows for the window tests.
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/94w95w/Rscomm.h"
#include "tests/support/SerialProgramWindows.h"

class SerialWindowsTest : public SerialProgramWindowsTest {
protected:
    SerialWindowsTest()
        : SerialProgramWindowsTest(series::pt94w95w::Description(series::pt94w95w::kModelPt94wPt95w), 12) {}
    void SetUp() override { series::pt94w95w::LastFullFrame = {}; }
    void TearDown() override {
        SerialProgramWindowsTest::TearDown();
        series::pt94w95w::LastFullFrame = {};
    }
};
