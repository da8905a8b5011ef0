#pragma once
// The 94w/95w program's windows for the window tests, on scripted COM ports in a scratch
// directory: created as the program creates them, freed after each test.
#include "platform/ui/SpeedButton.h"
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/94w95w/Rscomm.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/Fixtures.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class SerialWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { series::pt94w95w::LastFullFrame = {}; }
    void TearDown() override {
        series::streaming::DestroyProgramWindows();
        series::pt94w95w::LastFullFrame = {};
    }

    void Start() { series::streaming::CreateProgramWindows(program); }

    static series::streaming::TFormMain* Main() { return series::streaming::FormMain; }

    template <typename T> static T* Find(QWidget* window, const char* name) {
        auto* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static TSpeedButton* Button(const char* name) { return Find<TSpeedButton>(Main(), name); }

    ScratchDir dir;
    FakeComPorts ports{12};
    series::streaming::SerialProgram program = series::pt94w95w::Description(series::pt94w95w::kModelPt94wPt95w);
};
