/*
 * Drives the comparator with readings published through a digital meter and checks how it places
 * its needle between two limits, which tones its alarm sounds and how its limits are edited. Tones
 * go to a recording and the limit dialog's message boxes to a script, so both can be compared
 * afterwards. Show is the usual way in: it publishes a reading and returns once the form's fields
 * hold it. The second fixture builds on the first and adds the dialog, whose script runs inside
 * the button click that opens it.
 */
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "displays/DlgHiLow.h"
#include "displays/PanelText.h"
#include "link/Globalthreadvaribales.h"
#include "platform/tone/Tone.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/Globalvar.h"
#include "tests/support/Fixtures.h"
#include "tests/windows/displays/Readings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tone::ToneRequest;

class Comparator : public ::testing::Test {
protected:
    // The order counts: the form takes its starting limits from fHiLimit and fLowLimit, so they
    // are set before it is created. It is shown at the end because a hidden comparator takes no
    // readings.
    void SetUp() override {
        ResetLinkEvents();
        SetLinked(true);
        fHiLimit = 3;
        fLowLimit = 1;
        tone::Recording::Start();
        digital = std::make_unique<TDigitalMeterForm>();
        form = std::make_unique<TComparatorForm>();
        form->show();
    }
    void TearDown() override {
        digital.reset();
        form.reset();
        tone::Recording::Stop();
        SetLinked(false);
    }

    QLabel* Panel(const char* name) { return form->findChild<QLabel*>(QString::fromLatin1(name)); }
    QString Shown(const char* name) { return PanelText(Panel(name)); }
    QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(QString::fromLatin1(name)); }
    void Show(const Reading& reading) {
        ++serial;
        Reading r = reading;
        // A leading zero in the exponent makes every reading differ from the last for the wait.
        if (serial % 2) {
            // The zero goes behind a minus sign, so "-6" becomes "-06" and "0" becomes "00", with
            // the same value. Odd calls get the zero and even ones do not, so two equal readings
            // in a row still differ in ExponentText and the wait cannot end on the old one.
            const size_t digits = !r.exponent.empty() && r.exponent[0] == '-' ? 1 : 0;
            r.exponent.insert(digits, "0");
        }
        Publish(r);
        ASSERT_TRUE(WaitUntil([&] {
            return form->DataText == QString::fromStdString(r.data) &&
                   form->ExponentText == QString::fromStdString(r.exponent) && form->Code == r.code;
        }));
    }
    // Sets the fields only, without the panels or the saved settings; the tests publish a reading
    // afterwards to see the new limits at work. The lower limit comes first.
    void Limits(double low, double hi) {
        form->LowLimit = low;
        form->HiLimit = hi;
    }

    int serial = 0;
    std::unique_ptr<TDigitalMeterForm> digital;
    std::unique_ptr<TComparatorForm> form;
};

TEST_F(Comparator, StartsWithTheSettingsLimitsAndTheAlarmOff) {
    EXPECT_EQ(form->windowTitle(), "Comparator");
    EXPECT_DOUBLE_EQ(form->HiLimit, 3);
    EXPECT_DOUBLE_EQ(form->LowLimit, 1);
    EXPECT_EQ(Shown("HiLimitPanel"), "3");
    EXPECT_EQ(Shown("LowLimitPanel"), "1");
    EXPECT_EQ(Button("bbtnAlart")->text(), "OFF");
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 90);
    EXPECT_EQ(form->FrameBitmap.size(), QSize(201, 122));
    EXPECT_EQ(form->ArcBitmap.size(), QSize(168, 77));
    EXPECT_EQ(form->bbtnAlart->width(), 201);
    EXPECT_EQ(form->bbtnHiLowLimit->size(), QSize(72, 50));
}

// With limits 1 and 3 the middle, 2, stands at 90, the upper limit at 70 and the lower at 110, so
// a unit is 20 degrees: 1.5 gives 100. One unit beyond a limit the needle reaches its stop at 50
// or 130, where 10.00 and -5.00 also end.
TEST_F(Comparator, NeedleStandsInTheZoneOfTheReading) {
    const std::pair<const char*, double> cases[] = {
        {"2.000", 90},  {"1.000", 110}, {"3.000", 70}, {"0.000", 130},
        {"-5.00", 130}, {"4.000", 50},  {"10.00", 50}, {"1.500", 100},
    };
    for (const auto& [text, angle] : cases) {
        Show(Reading{text, "0", 6, text[0] == '-'});
        EXPECT_NEAR(form->NeedleAngle, angle, 1e-4) << text;
    }
    EXPECT_TRUE(tone::Recording::Played().empty()); // the alarm is off
}

TEST_F(Comparator, AlarmSoundsHighAboveAndLowBelowTheLimits) {
    Button("bbtnAlart")->click();
    EXPECT_EQ(Button("bbtnAlart")->text(), "ON");
    Show(Reading{"3.000"}); // equal to a limit: silent
    Show(Reading{"1.000"});
    Show(Reading{"2.000"});
    EXPECT_TRUE(tone::Recording::Played().empty());
    Show(Reading{"3.001"});
    Show(Reading{"0.999"});
    EXPECT_EQ(tone::Recording::Played(), (std::vector<ToneRequest>{{1047, 100}, {523, 100}}));

    // An overload with its minus sign lies below the lower limit.
    tone::Recording::Clear();
    Show(Reading{"-OL", "0", 6, true});
    EXPECT_FLOAT_EQ(form->Value, 0.0f);
    EXPECT_EQ(tone::Recording::Played(), (std::vector<ToneRequest>{{523, 100}}));

    Button("bbtnAlart")->click();
    EXPECT_EQ(Button("bbtnAlart")->text(), "OFF");
    tone::Recording::Clear();
    Show(Reading{"9.000"});
    EXPECT_TRUE(tone::Recording::Played().empty());
}

// The value is a float and the limit a double: 0.1 as a float is about 0.1000000015, just above
// the double 0.1, so the high tone sounds although the texts are equal.
TEST_F(Comparator, SingleValueAboveADoubleLimitSoundsHigh) {
    Limits(0, 0.1);
    Button("bbtnAlart")->click();
    Show(Reading{"0.1"});
    EXPECT_EQ(tone::Recording::Played(), (std::vector<ToneRequest>{{1047, 100}}));
}

// The value is compared in the unit shown beside the limits, so an exponent that the prefix
// already expresses is not applied: 2.2 with -6 stays 2.2 beside "u". The reading with code 128
// has no such prefix here and becomes 2000. For code 8192 the exponent -3 changes nothing.
TEST_F(Comparator, ValuesInTheLimitsUnits) {
    Limits(1, 3);
    Show(Reading{"2.2", "-6", 8});
    EXPECT_FLOAT_EQ(form->Value, 2.2f);
    EXPECT_EQ(Shown("HiUnitPanel"), "u");
    EXPECT_EQ(Shown("HiFuncPanel"), "F");
    EXPECT_EQ(Shown("LowUnitPanel"), "u");
    Show(Reading{"1.5", "-9", 4096});
    EXPECT_FLOAT_EQ(form->Value, 1.5f);
    EXPECT_EQ(Shown("HiUnitPanel"), "n");
    EXPECT_EQ(Shown("HiFuncPanel"), "S");
    Show(Reading{"2.5", "-3", 8192});
    EXPECT_FLOAT_EQ(form->Value, 2.5f);
    EXPECT_EQ(Shown("HiUnitPanel"), "dB");
    EXPECT_EQ(Shown("HiFuncPanel"), "m");
    Show(Reading{"2.000", "3", 128});
    EXPECT_FLOAT_EQ(form->Value, 2000.0f);
    EXPECT_EQ(Shown("HiFuncPanel"), "W");
    EXPECT_EQ(Panel("HiFuncPanel")->font().family(), kSymbolFont);
    EXPECT_EQ(Panel("LowFuncPanel")->font().family(), kSymbolFont);
    Show(Reading{"2.000", "0", 6});
    EXPECT_EQ(Shown("HiUnitPanel"), "");
    EXPECT_EQ(Shown("HiFuncPanel"), "V");
    EXPECT_EQ(Panel("HiFuncPanel")->font().family(), kPanelFont);
}

// An overload becomes 4, above the upper limit 3, so it counts as too high. A trailing C is
// dropped before the conversion. Dashes give 0 with code 32800 but 2 with code 6, the middle of
// the limits, which leaves the needle upright.
TEST_F(Comparator, TextsThatAreNoNumbersGetSubstitutes) {
    Limits(1, 3);
    Show(Reading{"OL", "0", 6});
    EXPECT_FLOAT_EQ(form->Value, 4.0f);
    Show(Reading{"---C", "0", 32800});
    EXPECT_FLOAT_EQ(form->Value, 4.0f);
    Show(Reading{"----", "0", 32800});
    EXPECT_FLOAT_EQ(form->Value, 0.0f);
    Show(Reading{"25.0C", "0", 32800});
    EXPECT_FLOAT_EQ(form->Value, 25.0f);
    Show(Reading{"----", "0", 6});
    EXPECT_FLOAT_EQ(form->Value, 2.0f);
    EXPECT_NEAR(form->NeedleAngle, 90, 1e-4);
}

TEST_F(Comparator, EqualOrInvertedLimitsKeepTheNeedleUpright) {
    Button("bbtnAlart")->click();
    // Equal limits leave no span to scale the needle by, so it has to stay at 90 whatever the
    // value is.
    Limits(5, 5);
    Show(Reading{"7.000"});
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 90);
    Show(Reading{"5.000"});
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 90);
    // The start-up defaults: upper 100 below lower 300; every value sounds one of the tones.
    Limits(300, 100);
    tone::Recording::Clear();
    // 200 is above the upper limit 100 and also below the lower limit 300, yet only the high tone
    // is expected: the upper limit is decided first. 50 is only below the lower one and sounds
    // low.
    Show(Reading{"200.0"});
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 90);
    Show(Reading{"50.00"});
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 90);
    EXPECT_EQ(tone::Recording::Played(), (std::vector<ToneRequest>{{1047, 100}, {523, 100}}));
}

TEST_F(Comparator, NewReadingMessagePutsTheNeedleInTheMiddleSilently) {
    Button("bbtnAlart")->click();
    Show(Reading{"0.500"});
    // The reading before has sounded the low tone; it is cleared so that a tone caused by the
    // message itself would show.
    tone::Recording::Clear();
    SendMessage(form.get(), UM_NEW_READING);
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 90);
    EXPECT_FLOAT_EQ(form->Value, 2.0f);
    EXPECT_TRUE(tone::Recording::Played().empty());
}

TEST_F(Comparator, AReadingThatArrivesAfterTheLinkWentDownLeavesTheMiddle) {
    Show(Reading{"0.500"});
    // The reading is stored while the link is still up, and the event is raised only after the
    // link has dropped and the message has centred the needle. A form that took it would show 9
    // instead of 2.
    Fill(Reading{"9.000"});
    SetLinked(false);
    SendMessage(form.get(), UM_NEW_READING);
    ComparatorUpdateEvent.Set();
    Settle();
    EXPECT_DOUBLE_EQ(form->NeedleAngle, 90);
    EXPECT_FLOAT_EQ(form->Value, 2.0f);
}

TEST_F(Comparator, NeedleIsDrawnOnACleanGauge) {
    Show(Reading{"1.000"});
    Show(Reading{"3.000"});
    // After a move, the surface is what a fresh paint of the window shows.
    const QImage moved = form->Surface().copy();
    // Growing by one pixel and shrinking back makes the form draw its surface anew at the old
    // size, so the two images can be compared pixel by pixel.
    form->setFixedSize(form->width() + 1, form->height());
    form->setFixedSize(form->width() - 1, form->height());
    EXPECT_EQ(form->Surface(), moved);
}

TEST_F(Comparator, AnUnmovedNeedleDrawsNothing) {
    Show(Reading{"2.500"});
    Settle();
    const QImage before = form->Surface().copy();
    PaintCounter paints(form.get());
    Show(Reading{"2.500"});
    Settle();
    EXPECT_EQ(form->Surface(), before);
    EXPECT_EQ(paints.paints, 0);
}

TEST_F(Comparator, HiddenWindowKeepsItsStateAndSoundsNothing) {
    Button("bbtnAlart")->click();
    Show(Reading{"2.000"});
    form->hide();
    // Published directly, since Show would wait for the hidden form to take the reading, which it
    // must not do.
    Publish(Reading{"9.000"});
    ASSERT_TRUE(WaitUntil([&] { return PanelText(digital->DataPanel) == "9.000"; }));
    Settle();
    EXPECT_EQ(form->DataText, "2.000");
    EXPECT_TRUE(tone::Recording::Played().empty());
}

class ComparatorLimits : public Comparator {
protected:
    void SetUp() override {
        Comparator::SetUp();
        ScriptedBoxes* boxes = new ScriptedBoxes;
        scripted.reset(boxes);
        dialog = std::make_unique<TDlgHiLowForm>();
        // The limit button opens the dialog through this global, so it has to point at the
        // fixture's own dialog before a test clicks. TearDown clears it before the dialog is
        // destroyed, so it does not dangle.
        DlgHiLowForm = dialog.get();
    }
    void TearDown() override {
        DlgHiLowForm = nullptr;
        dialog.reset();
        scripted.reset();
        Comparator::TearDown();
    }
    // Opens the dialog with the limit button and runs the script inside it.
    void WithDialog(const std::function<void()>& script) {
        // The script is queued before the click because the click returns only when the modal
        // dialog closes; the dialog's event loop then runs it. The script therefore has to end
        // with OK or Cancel, or the test would hang.
        QTimer::singleShot(0, script);
        Button("bbtnHiLowLimit")->click();
        EXPECT_FALSE(dialog->isVisible());
    }
    std::unique_ptr<ScriptedBoxes> scripted;
    std::unique_ptr<TDlgHiLowForm> dialog;
};

TEST_F(ComparatorLimits, OkTakesTheNewLimits) {
    Show(Reading{"2.2", "-6", 8});
    WithDialog([&] {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("mkeHiLimit")->text(), "3");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("mkeLowLimit")->text(), "1");
        EXPECT_EQ(PanelText(dialog->stxtHiUnit), "u");
        EXPECT_EQ(PanelText(dialog->stxtHiFunc), "F");
        dialog->findChild<QLineEdit*>("mkeHiLimit")->setText("10");
        dialog->findChild<QLineEdit*>("mkeLowLimit")->setText("0.5");
        dialog->findChild<QPushButton*>("bbtnOk")->click();
    });
    EXPECT_DOUBLE_EQ(form->HiLimit, 10);
    EXPECT_DOUBLE_EQ(form->LowLimit, 0.5);
    // OK also writes the limits to the settings, from which a new comparator starts.
    EXPECT_DOUBLE_EQ(fHiLimit, 10);
    EXPECT_DOUBLE_EQ(fLowLimit, 0.5);
    EXPECT_EQ(Shown("HiLimitPanel"), "10");
    EXPECT_EQ(Shown("LowLimitPanel"), "0.5");
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(ComparatorLimits, CancelAfterARefusalLeavesTheLimits) {
    WithDialog([&] {
        dialog->findChild<QLineEdit*>("mkeHiLimit")->setText("10");
        dialog->findChild<QLineEdit*>("mkeLowLimit")->setText("x");
        // The upper limit converts and the lower does not, so one box appears and the dialog stays
        // open. The 10 already taken lives in the dialog alone: after Cancel the form and the
        // settings still hold 3 and 1.
        dialog->findChild<QPushButton*>("bbtnOk")->click();
        ASSERT_TRUE(dialog->isVisible());
        // Drawn again from the fields: the converted upper limit and the previous lower one.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("mkeHiLimit")->text(), "10");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("mkeLowLimit")->text(), "1");
        dialog->findChild<QPushButton*>("bbtnCancel")->click();
    });
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9007]");
    EXPECT_DOUBLE_EQ(form->HiLimit, 3);
    EXPECT_DOUBLE_EQ(form->LowLimit, 1);
    EXPECT_DOUBLE_EQ(fHiLimit, 3);
}

} // namespace
