#pragma once
// A serial program's windows for the window tests, on scripted COM ports in a scratch directory:
// created from the program's description as the program creates them, freed after each test.
#include "platform/ui/Messages.h"
#include "platform/ui/SpeedButton.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/Fixtures.h"

#include <QTimer>
#include <gtest/gtest.h>

// A window that counts the readings posted to it (an analog meter, a comparator).
template <typename Form> class Counting : public Form {
public:
    int newReadings = 0;
    void Dispatch(TMessage& message) override {
        if (message.Msg == UM_NEW_READING) ++newReadings;
        Form::Dispatch(message);
    }
};

class SerialProgramWindowsTest : public ::testing::Test {
protected:
    SerialProgramWindowsTest(series::streaming::SerialProgram description, int comPorts)
        : ports(comPorts), program(description) {}
    void TearDown() override { series::streaming::DestroyProgramWindows(); }

    void Start() { series::streaming::CreateProgramWindows(program); }

    static series::streaming::TFormMain* Main() { return series::streaming::FormMain; }

    template <typename T> static T* Find(QWidget* window, const char* name) {
        auto* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static TSpeedButton* Button(const char* name) { return Find<TSpeedButton>(Main(), name); }

    static void Link() {
        Button("sbtnLink")->click();
        ASSERT_TRUE(Main()->sbtnLink->Down());
    }
    // Links with the timer held, so that the test runs the poll timer's ticks one at a time.
    static void LinkHeld() {
        Link();
        Main()->TimerGetSd->stop();
    }
    static void Tick() {
        Main()->TimerGetSdTimer();
        Main()->TimerGetSd->stop();
    }

    ScratchDir dir;
    FakeComPorts ports;
    series::streaming::SerialProgram program;
};
