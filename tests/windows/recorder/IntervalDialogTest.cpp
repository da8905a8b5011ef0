/*
 * Drives the acquisition interval dialog from the recorder's option button and checks what comes
 * back: whole seconds become IntervalMs and a status text. Steps given to RunDialog run inside the
 * modal dialog, while the recorder's own values are checked after it has closed. Answers to the
 * number prompt must be queued before PickCustomization, because picking that entry asks at once.
 * An accepted interval is kept between openings, so the later openings in a test build on the
 * earlier ones.
 */
#include "RecorderFixture.h"
#include "displays/Pictures.h"

#include <QLabel>

namespace {

using IntervalDialog = RecorderTest;

// Opens the dialog from the recorder and runs steps in it before OK or Cancel.
void RunDialog(TSpeedButton* option, const std::function<void()>& steps, bool ok = true) {
    // Queued before the click, which does not return until the dialog closes. The closing button
    // is pressed after the steps, so they always see the dialog open.
    QTimer::singleShot(0, [steps, ok] {
        steps();
        (ok ? DialogOption->btnOk : DialogOption->bbtnCancel)->click();
    });
    option->Click();
}

void PickCustomization() {
    // Setting the index from code does not emit activated, the signal Qt sends for a user's
    // choice, so it is emitted by hand.
    DialogOption->cbxInterval->setCurrentIndex(1);
    emit DialogOption->cbxInterval->activated(1);
}

TEST_F(IntervalDialog, ShowsTheProgramsIconAtItsCorner) {
    const QPixmap shown = DialogOption->Image1->pixmap();
    EXPECT_EQ(DialogOption->Image1->pos(), QPoint(5, 5));
    EXPECT_EQ(shown.size(), QSize(32, 32));
    EXPECT_EQ(shown.toImage(), LoadIconResource(1).pixmap(32, 32).toImage());
}

TEST_F(IntervalDialog, OpensAtFullSpeedAutomatic) {
    RunDialog(Button("sbtnOption"), [] {
        EXPECT_EQ(DialogOption->windowTitle(), "Acquisition Interval option");
        EXPECT_TRUE(DialogOption->rbtnAutomatic->isChecked());
        EXPECT_FALSE(DialogOption->rbtnManual->isChecked());
        EXPECT_TRUE(DialogOption->cbxInterval->isEnabled());
        EXPECT_EQ(DialogOption->cbxInterval->currentText(), "Full Speed");
        EXPECT_EQ(DialogOption->cbxInterval->count(), 2);
        EXPECT_EQ(DialogOption->cbxInterval->itemText(1), "Customization...");
    });
}

TEST_F(IntervalDialog, TenSecondsBecomeTenThousandMillisecondsAndZeroFullSpeed) {
    RunDialog(Button("sbtnOption"), [] {
        InputScript::Answer("10");
        PickCustomization();
        ASSERT_EQ(InputScript::Shown().size(), 1u);
        EXPECT_EQ(InputScript::Shown()[0].caption, "Interval in second(s)");
        EXPECT_EQ(InputScript::Shown()[0].prompt, "Input an integer value ? ");
        EXPECT_EQ(InputScript::Shown()[0].preset, "0");
        EXPECT_EQ(DialogOption->Seconds, 10);
    });
    EXPECT_EQ(form->IntervalMs, 10000);
    EXPECT_EQ(form->StatusText(3), "Interval in second(s):10S");

    RunDialog(Button("sbtnOption"), [] {
        EXPECT_EQ(DialogOption->Seconds, 10);
        EXPECT_EQ(DialogOption->cbxInterval->currentText(), "Customization...");
        // Zero stands for full speed, which the recorder keeps as 500 ms and not as 0.
        InputScript::Answer("0");
        PickCustomization();
        EXPECT_EQ(InputScript::Shown().back().preset, "10");
    });
    EXPECT_EQ(form->IntervalMs, 500);
    EXPECT_EQ(form->StatusText(3), "Full Speed");
}

TEST_F(IntervalDialog, NegativeAndTooLargeNumbersAreRefusedAndAskedAgain) {
    RunDialog(Button("sbtnOption"), [] {
        InputScript::Answer("-3");
        // The limit comes from milliseconds in a signed 32-bit integer, at most 2147483647:
        // 2147484 s would be 2147484000 ms, while 2147483 s gives 2147483000 and is accepted
        // further down.
        InputScript::Answer("2147484");
        InputScript::Answer("5");
        PickCustomization();
        const auto asked = InputScript::Shown();
        ASSERT_EQ(asked.size(), 3u);
        // Each refused number is offered again as the next prompt's preset.
        EXPECT_EQ(asked[1].preset, "-3");
        EXPECT_EQ(asked[2].preset, "2147484");
        const auto boxes = BoxScript::Shown();
        ASSERT_EQ(boxes.size(), 2u);
        for (const auto& box : boxes) {
            EXPECT_EQ(box.caption, "Error[E9007]");
            EXPECT_EQ(box.text, "Not a valid floating point value !");
        }
        EXPECT_EQ(DialogOption->Seconds, 5);
    });
    EXPECT_EQ(form->IntervalMs, 5000);
    EXPECT_EQ(form->StatusText(3), "Interval in second(s):5S");

    RunDialog(Button("sbtnOption"), [] {
        InputScript::Answer("2147483");
        PickCustomization();
    });
    EXPECT_EQ(form->IntervalMs, 2147483000);
}

TEST_F(IntervalDialog, TextThatIsNoNumberKeepsTheIntervalAndReturnsTheList) {
    RunDialog(Button("sbtnOption"), [] {
        InputScript::Answer("abc");
        PickCustomization();
        ASSERT_EQ(BoxScript::Shown().size(), 1u);
        EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9007]");
        // Unlike a number out of range, text that cannot be read is not asked for again: one box,
        // one prompt, and the list goes back to its first entry.
        EXPECT_EQ(InputScript::Shown().size(), 1u);
        EXPECT_EQ(DialogOption->Seconds, 0);
        EXPECT_EQ(DialogOption->cbxInterval->currentIndex(), 0);
    });
    EXPECT_EQ(form->IntervalMs, 500);
}

TEST_F(IntervalDialog, CancelLeavesTheRecorderAndManualKeepsTheInterval) {
    RunDialog(
        Button("sbtnOption"),
        [] {
            DialogOption->rbtnManual->click();
            EXPECT_FALSE(DialogOption->cbxInterval->isEnabled());
        },
        false);
    // Manual was chosen in the dialog, but Cancel keeps that choice from the recorder.
    EXPECT_FALSE(form->ManualMode);
    EXPECT_EQ(form->StatusText(3), "Full Speed");

    RunDialog(Button("sbtnOption"), [] {
        InputScript::Answer("7");
        PickCustomization();
    });
    // Only the mode changes here; the 7 seconds set before must survive as 7000 ms, and the status
    // text shows them again once the mode is automatic.
    RunDialog(Button("sbtnOption"), [] { DialogOption->rbtnManual->click(); });
    EXPECT_TRUE(form->ManualMode);
    EXPECT_EQ(form->IntervalMs, 7000);
    RunDialog(Button("sbtnOption"), [] {
        EXPECT_TRUE(DialogOption->rbtnManual->isChecked());
        EXPECT_FALSE(DialogOption->cbxInterval->isEnabled());
        DialogOption->rbtnAutomatic->click();
        EXPECT_TRUE(DialogOption->cbxInterval->isEnabled());
    });
    EXPECT_FALSE(form->ManualMode);
    EXPECT_EQ(form->StatusText(3), "Interval in second(s):7S");
}

} // namespace
