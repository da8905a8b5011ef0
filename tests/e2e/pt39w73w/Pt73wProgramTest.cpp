// The 73w program against the emulated meter at 2400 baud as a user works it: the power readings
// with their power factor, the remapped codes and a low battery.
#include "LinkedProgram.h"

#include "series/streaming/73w/Program73w.h"
#include "tests/e2e/serialrecording/RecordingRun.h"
#include "series/streaming/AutoMsg.h"

#include <QPushButton>

namespace series::streaming {

namespace {

class Pt73wProgram : public LinkedProgramTest {
protected:
    Pt73wProgram() : LinkedProgramTest(serialemu::MeterKind::Pt73w, pt73w::Description()) {}
};

} // namespace

TEST_F(Pt73wProgram, ShowsThePowerReadingsWithTheirPowerFactor) {
    // The count of 25 keeps each reading on the line long enough to be polled. The waits below
    // must follow the script's order, since a reading that has passed does not come back.
    StartLinked("order shuffled\n"
                "reading main=1234 code=0x40000 k count=25\n"
                "reading main=123.4 code=0x204 pf=0.87 count=25\n"
                "reading main=12.34 code=0x10805 count=25\n"
                "reading main=1.500 code=0x200\n"
                "hold\n");
    Main()->sbtnComparator->click(); // the comparator is hidden until asked for
    auto* meter = DigitalMeterForm;
    ASSERT_TRUE(Showing("1234"));
    EXPECT_EQ(Shown(meter->UnitPanel), "K");
    EXPECT_EQ(Shown(meter->FuncPanel), "W");
    EXPECT_EQ(Shown(meter->SubDataPanel), " ");
    // The needle's count is the digits without their point, so 1234 here and 123.4 below both give
    // 1234.
    EXPECT_TRUE(GaugesShow(1234, scale::k0To10, "W"));
    EXPECT_EQ(AnalogMeterForm->FullScale, 10000);

    ASSERT_TRUE(Showing("123.4"));
    EXPECT_EQ(Shown(meter->FuncPanel), "VA");
    EXPECT_EQ(Shown(meter->SubDataPanel), " 0.87 PF");
    // Count and dial are the same as for the W reading, so the unit alone proves that the gauges
    // have taken this one.
    EXPECT_TRUE(GaugesShow(1234, scale::k0To10, "VA"));

    ASSERT_TRUE(Showing("12.34"));
    EXPECT_EQ(Shown(meter->FuncPanel), "V");
    EXPECT_EQ(Shown(meter->pnlAcDc), "AC");

    // The meter sends 1.500, but code 0x200 shows as dashes with no function.
    ASSERT_TRUE(Showing("----"));
    EXPECT_EQ(Shown(meter->FuncPanel), "");
    EXPECT_EQ(Main()->FailCount, 0);
}

TEST_F(Pt73wProgram, TheLowBatteryWindowComesWithTheFrameAndTheReadingFollows) {
    StartLinked("reading main=9.000 code=4 lowbat\nhold\n");
    bool seen = false;
    // Set up before the wait, because the window opens while Showing waits.
    WhileModal(AutoMsgForm, [&] {
        seen = true;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8000]");
        AutoMsgForm->bbtnYes->click();
    });
    ASSERT_TRUE(Showing("9.000"));
    // The title is checked inside the callback, so without this a window that never came would go
    // unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_EQ(Shown(DigitalMeterForm->pnlAcDc), "DC");
    EXPECT_TRUE(Main()->sbtnLink->Down());
}

TEST(Pt73wRecording, PowerWithItsPowerFactorIsRecordedSavedReopenedAndExported) {
    RunRecording({serialemu::MeterKind::Pt73w, pt73w::Description(), "reading main=123.4 code=0x204 pf=0.87\nhold\n",
                  "123.4", "VA", 76, 123.4f, "0.87", "123.4,0.87", "123.4VA ,PF=0.87"});
}

} // namespace series::streaming
