// The recorder logging the readings of the emulated cable, linked and unlinked through the main window.
#include "RecorderFixture.h"

#include "shell/Main.h"
#include "tests/emulators/cable/EmulatedCable.h"

namespace {

class RecorderLink : public RecorderTest {
protected:
    // The frame is queued before the base SetUp creates the windows, so the cable has a reading
    // ready when the test links.
    void SetUp() override {
        emulator::FrameReading reading;
        reading.main = {"1.234", 0, 6};
        reading.sub = {"60.00", 0, 1024};
        emulated_.cable.QueueFrame(emulator::BuildLcd(reading));
        emulated_.cable.SetWhenDone(emulator::WhenDone::Hold);
        RecorderTest::SetUp();
    }

    EmulatedCable emulated_;
};

TEST_F(RecorderLink, LogsTheMetersReadingsUntilTheUnlink) {
    FormMain->sbtnLink->Click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    // The acquisition thread sets this flag, so the test waits for it before it starts the logger.
    ASSERT_TRUE(WaitUntil([] { return IsAlive(); }));

    Button("sbtnRecordStart")->Click();
    ASSERT_TRUE(form->Logging);
    ASSERT_TRUE(WaitUntil([this] { return form->SampleCount >= 2; }));
    EXPECT_EQ(PointValue(199), 1.234f);
    EXPECT_EQ(DataBuffer[0].HasSub, 1);
    EXPECT_EQ(DataBuffer[0].Sub.Value, 60.0f);
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading(V)");

    FormMain->sbtnLink->Click(); // the unlink stops logging
    EXPECT_FALSE(FormMain->sbtnLink->Down());
    EXPECT_FALSE(form->Logging);
    EXPECT_TRUE(Button("sbtnRecordStop")->Down());
    EXPECT_FALSE(form->TimerLogger->isActive());
    // Read after the unlink has stopped the timer, so no later sample can change the count. Two
    // samples, for example, need a file of 2 x 169 = 338 bytes.
    const int taken = form->SampleCount;
    EXPECT_EQ(ReadAll(StartDir + "/~WKTZN1.TMP").size(), 169 * taken);
}

} // namespace
