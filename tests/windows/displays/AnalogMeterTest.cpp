/*
 * Drives the analog meter with readings published through a digital meter and checks the needle's
 * angle, the dial, the panels and the pixels of the drawn surface. The fixture brings the link up,
 * creates both forms and offers Show, which publishes a reading and waits until the analog form's
 * fields hold it. Tests that expect a reading to be ignored cannot wait that way, so they let the
 * events settle and then check that the old state is still there.
 */
#include "displays/AnalogMeter.h"
#include "displays/DigitalMeter.h"
#include "displays/PanelText.h"
#include "link/Globalthreadvaribales.h"
#include "tests/support/Fixtures.h"
#include "tests/windows/displays/Readings.h"

#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Surface row the needle starts from; NeedlePixel measures upwards from here, so it has to agree
// with where the form draws its pivot.
constexpr int kPivotY = 132;

class AnalogMeter : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLinkEvents();
        // The link has to be up before any reading is published, since a form drops readings that
        // arrive while it is down.
        SetLinked(true);
        digital = std::make_unique<TDigitalMeterForm>();
        form = std::make_unique<TAnalogMeterForm>();
    }
    void TearDown() override {
        digital.reset();
        form.reset();
        SetLinked(false);
    }

    QString Shown(const char* name) { return PanelText(form->findChild<QLabel*>(QString::fromLatin1(name))); }
    // Publishes through the digital meter and waits until the analog meter has taken the reading.
    void Show(const Reading& reading) {
        // The wait compares text, unit and code only. A reading equal to the last in all three
        // would end it at once, before the form had taken anything, so tests that repeat a text
        // change the unit.
        Publish(reading);
        ASSERT_TRUE(WaitUntil([&] {
            return form->ReadingText == QString::fromStdString(reading.data) &&
                   form->UnitPanelText == QString::fromStdString(reading.unit) && form->Code == reading.code;
        }));
    }
    // The surface pixel on the needle line at radius r.
    QRgb NeedlePixel(double angle, int r) {
        // The factor turns degrees into radians, and the sine is negated because rows count
        // downwards. Both offsets are cut towards zero: 150 degrees at radius 35 gives -30 and
        // -17, so the row is 115. The mask drops the alpha byte.
        const double a = angle * 0.017453292444444442;
        const int x = form->OuterWidth() / 2 + static_cast<int>(std::cos(a) * r);
        const int y = kPivotY + static_cast<int>(-std::sin(a) * r);
        return form->Surface().pixel(x, y) & 0xFFFFFF;
    }

    std::unique_ptr<TDigitalMeterForm> digital;
    std::unique_ptr<TAnalogMeterForm> form;
};

TEST_F(AnalogMeter, StartsAtRest) {
    EXPECT_EQ(form->windowTitle(), "Analog Meter");
    EXPECT_TRUE(form->isVisible());
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 150);
    EXPECT_EQ(form->FrameBitmap.size(), QSize(198, 178));
    EXPECT_EQ(form->Surface().size(), form->size());
    EXPECT_EQ(Shown("MultPanel"), "x100");
}

struct Case {
    uint32_t code;
    const char* text;
    bool minus;
    int fullScale, count, exponent;
    double angle;
    int scale;
    const char* multiplier;
};

// The expected angle is 150 less 120 times count over full scale, but no lower than 25: 1234 of
// 10000 gives 150 - 14.808 = 135.192, while 2200 of 2000 would give 18 and stops at 25. The two
// overload texts count as 1.1 times full scale. A minus changes only the sign resource, not the
// needle.
TEST_F(AnalogMeter, NeedleScaleAndMultiplierFromTheReading) {
    const Case cases[] = {
        {6, "1.234", false, 10000, 1234, 0, 135.192, 100, "x1"},
        {6, "0.L", false, 5000, 5500, 0, 25, 100, "x1"},
        {6, "-1.234", true, 10000, 1234, 0, 135.192, 100, "x1"},
        {128, "12.34", false, 6000, 1234, 1, 125.32, 60, "x10"},
        {8, "123.4", false, 6000, 1234, 2, 125.32, 60, "x100"},
        {8, "1234.", false, 10000, 1234, 3, 135.192, 100, "x1000"},
        {32800, "---C", false, 2000, 2200, 2, 25, 200, "x100"},
        {16384, "25.4", false, 200, 254, 0, 25, 200, "x1"},
        {32768, " 1.5", false, 20, 15, -1, 60, 200, "x0.1"},
        {1024, "99.99", false, 10000, 9999, 1, 30.012, 100, "x10"},
    };
    for (const auto& c : cases) {
        Reading r{c.text, "0", c.code, c.minus};
        r.unit = "u" + std::to_string(c.code); // every reading differs from the last
        Show(r);
        EXPECT_EQ(form->FullScale, c.fullScale) << c.text;
        EXPECT_EQ(form->Count, c.count) << c.text;
        EXPECT_EQ(form->MultiplierExponent, c.exponent) << c.text;
        EXPECT_NEAR(form->NeedleAngle, c.angle, 1e-9) << c.text;
        EXPECT_EQ(form->ScaleResource, c.scale) << c.text;
        EXPECT_EQ(Shown("MultPanel"), c.multiplier) << c.text;
        EXPECT_EQ(form->SignResource, c.minus ? 17 : 18) << c.text;
    }
}

TEST_F(AnalogMeter, UnitPanelsAndTheirFonts) {
    // The last two fields are empty, so the C on the panel is not copied from them.
    Show(Reading{"---C", "0", 32800, false, "T1", "", ""});
    EXPECT_EQ(Shown("FuncPanel"), "C");
    Show(Reading{"1.000", "3", 128, false, "", "k", "W"});
    EXPECT_EQ(Shown("UnitPanel"), "k");
    EXPECT_EQ(Shown("FuncPanel"), "W");
    EXPECT_EQ(form->findChild<QLabel*>("FuncPanel")->font().family(), kSymbolFont);
    Show(Reading{"1.000", "0", 6, false, "DC", "", "V"});
    EXPECT_EQ(form->findChild<QLabel*>("FuncPanel")->font().family(), kPanelFont);
}

TEST_F(AnalogMeter, NeedleMovesOnTheSurfaceAndTheSameCountDrawsNothing) {
    Show(Reading{"1.234", "0", 6, false, "DC", "a", "V"});
    const double first = form->NeedleAngle;
    EXPECT_EQ(NeedlePixel(first, 35), 0x000000u);
    Show(Reading{"5.000", "0", 6, false, "DC", "b", "V"});
    const double second = form->NeedleAngle;
    EXPECT_EQ(NeedlePixel(first, 35), 0xFFFFFFu); // the old needle is gone
    EXPECT_EQ(NeedlePixel(second, 35), 0x000000u);

    // Paints still pending from the last move are let through first, or the counter would count
    // them.
    Settle();
    const QImage before = form->Surface().copy();
    PaintCounter paints(form.get());
    Show(Reading{"5.000", "0", 6, false, "DC", "c", "V"});
    Settle();
    EXPECT_DOUBLE_EQ(form->NeedleAngle, second);
    EXPECT_TRUE(form->Surface() == before);
    EXPECT_EQ(paints.paints, 0); // nor is the face painted again on the screen
}

TEST_F(AnalogMeter, AReadingRightAfterAResizeMovesTheNeedleOnTheNewSurface) {
    Show(Reading{"1.234", "0", 6, false, "DC", "a", "V"});
    // The window has a new size and is not painted yet when the next reading comes.
    form->hide();
    form->resize(form->width() + 1, form->height());
    // The fields are set by hand and the update called directly, so that nothing paints the window
    // between the resize and the reading. 5000 of 10000 puts the needle at 90.
    form->ReadingText = "5.000";
    form->UpdateAnalogMeter();
    form->show();
    EXPECT_NEAR(form->NeedleAngle, 90, 1e-9);
    EXPECT_EQ(NeedlePixel(90, 35), 0x000000u);
    EXPECT_EQ(NeedlePixel(135.192, 35), 0xFFFFFFu);
}

// Both readings have code 8 and the digits 1234; the place of the point alone moves the dial from
// 60 to 100, and the needle must be on the new dial.
TEST_F(AnalogMeter, CapacitanceRedrawsTheDialOnEveryReading) {
    Show(Reading{"1.234", "0", 8, false, "", "u", "F"});
    EXPECT_EQ(form->ScaleResource, 60);
    Show(Reading{"1234.", "0", 8, false, "", "n", "F"});
    EXPECT_EQ(form->ScaleResource, 100);
    EXPECT_EQ(NeedlePixel(form->NeedleAngle, 35), 0x000000u);
}

TEST_F(AnalogMeter, NewReadingMessagePutsTheNeedleToRest) {
    Show(Reading{"1.234", "-3", 6, false, "DC", "m", "V"});
    SendMessage(form.get(), UM_NEW_READING);
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 150);
    EXPECT_EQ(Shown("UnitPanel"), "");
    EXPECT_EQ(Shown("FuncPanel"), "");
    EXPECT_EQ(Shown("MultPanel"), "x100");
    EXPECT_EQ(NeedlePixel(150, 35), 0x000000u);
}

TEST_F(AnalogMeter, AReadingThatArrivesAfterTheLinkWentDownLeavesTheRest) {
    Show(Reading{"1.234", "0", 6, false, "DC", "a", "V"});
    // The order makes the case: the new reading is stored, the link drops, the message puts the
    // needle to rest, and only then does the event wake the form with 5.000 waiting.
    Fill(Reading{"5.000", "0", 6, false, "DC", "b", "V"});
    SetLinked(false);
    SendMessage(form.get(), UM_NEW_READING);
    AnalogUpdateEvent.Set();
    Settle();
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 150);
    EXPECT_EQ(form->ReadingText, "1.234");
}

TEST_F(AnalogMeter, HiddenWindowKeepsItsState) {
    Show(Reading{"1.234", "0", 6, false, "DC", "a", "V"});
    form->hide();
    Publish(Reading{"5.000", "0", 6, false, "DC", "b", "V"});
    // The hidden form gives nothing to wait for, so the digital meter's panel shows that the
    // reading has gone through.
    ASSERT_TRUE(WaitUntil([&] { return PanelText(digital->DataPanel) == "5.000"; }));
    Settle();
    EXPECT_EQ(form->ReadingText, "1.234");
    EXPECT_NEAR(form->NeedleAngle, 135.192, 1e-9);
}

} // namespace
