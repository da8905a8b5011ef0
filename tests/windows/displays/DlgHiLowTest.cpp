/*
 * Runs the limit dialog modally with scripted input and checks the result, the stored limits and
 * the message boxes raised. LimitDialog holds what both ways of entry share; one derived fixture
 * has the limits taken at OK, the other at each keystroke. A script is queued before the modal
 * loop starts and runs inside it, so it has to end by closing the dialog. The boxes are recorded
 * by BoxScript and read back once the dialog has returned, or between steps of the script.
 */
#include "displays/DlgHiLow.h"
#include "displays/PanelText.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The dialog with limits 3 and 1, taking the typed limits as entry says.
class LimitDialog : public ::testing::Test {
protected:
    explicit LimitDialog(const LimitEntry& entry) : dialog(entry) {
        // These two form a valid range, so OK succeeds when nothing is changed, and they are the
        // values that stay when typed text is refused.
        dialog.HiLimit = 3;
        dialog.LowLimit = 1;
    }
    // Shows the dialog modally with the script running inside it; returns the modal result.
    int Run(const std::function<void()>& script) {
        // ShowModal blocks until the dialog closes, so the script is queued first and starts when
        // the modal loop handles events. If it leaves the dialog open, Run does not return.
        QTimer::singleShot(0, script);
        return dialog.ShowModal();
    }
    QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    std::vector<QString> Captions() {
        std::vector<QString> captions;
        for (const auto& box : BoxScript::Shown()) captions.push_back(box.caption);
        return captions;
    }
    void Ok() { dialog.findChild<QPushButton*>("bbtnOk")->click(); }

    // Declared before the dialog, so it is set up first and destroyed last, and covers the
    // dialog's whole life.
    ScriptedBoxes boxes;
    TDlgHiLowForm dialog;
};

class DlgHiLow : public LimitDialog {
protected:
    DlgHiLow() : LimitDialog(kLimitsAtOk) {}
    // Sets both texts in one go; with this way of entry they are judged when OK is clicked.
    void Type(const char* hi, const char* low) {
        Edit("mkeHiLimit")->setText(QString::fromLatin1(hi));
        Edit("mkeLowLimit")->setText(QString::fromLatin1(low));
    }
};

TEST_F(DlgHiLow, LooksAsDesigned) {
    EXPECT_EQ(dialog.windowTitle(), "Comparator Hi-Low limit setting");
    EXPECT_EQ(dialog.size(), QSize(344, 203));
    EXPECT_EQ(dialog.Label1->text(), "Upper-Limit : ");
    EXPECT_EQ(dialog.Label2->text(), "Lower-Limit : ");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("mkeHiLimit")->size(), QSize(105, 20));
}

TEST_F(DlgHiLow, EqualLimitsAreRefusedAndAnUpperOneAboveIsTaken) {
    const int result = Run([&] {
        // The upper limit has to be strictly greater: 5 against 5 raises the box and keeps the
        // dialog open, while 5 against 4.999 closes it. The single caption checked below shows
        // that the second OK raised none.
        Type("5", "5");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        Type("5", "4.999");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Captions(), std::vector<QString>{"Error[E9008]"});
    EXPECT_EQ(BoxScript::Shown()[0].text, "Limit setting is unacceptable.");
    EXPECT_EQ(BoxScript::Shown()[0].icon, BoxIcon::Error);
    EXPECT_DOUBLE_EQ(dialog.HiLimit, 5);
    EXPECT_DOUBLE_EQ(dialog.LowLimit, 4.999);
}

TEST_F(DlgHiLow, TextThatIsNoNumberIsRefusedAndTheStoredValueReturns) {
    const int result = Run([&] {
        Type("abc", "0");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        // The refused text is replaced by the stored limit, 3. The dialog that takes limits while
        // typing leaves the text as it is.
        EXPECT_EQ(dialog.findChild<QLineEdit*>("mkeHiLimit")->text(), "3");
        // Infinity converts to a number but is no usable limit, so it gets the same box as "abc".
        Type("inf", "0");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        Type("1E3", "-2.5");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Captions(), (std::vector<QString>{"Error[E9007]", "Error[E9007]"}));
    EXPECT_EQ(BoxScript::Shown()[0].text, "Not a valid floating point value !");
    EXPECT_DOUBLE_EQ(dialog.HiLimit, 1000);
    EXPECT_DOUBLE_EQ(dialog.LowLimit, -2.5);
}

TEST_F(DlgHiLow, CancelEndsWithCancel) {
    EXPECT_EQ(Run([&] { dialog.findChild<QPushButton*>("bbtnCancel")->click(); }), mrCancel);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(DlgHiLow, UnitBoxesFollowTheCode) {
    dialog.Code = 128;
    dialog.LimitPrefix = "";
    dialog.LimitUnit = "W";
    // Called directly, so the labels can be checked without showing the dialog.
    dialog.FormPaint();
    EXPECT_EQ(dialog.stxtHiFunc->font().family(), kSymbolFont);
    EXPECT_EQ(PanelText(dialog.stxtLowFunc), "W");
    dialog.Code = 8;
    dialog.LimitPrefix = "u";
    dialog.LimitUnit = "F";
    dialog.FormPaint();
    EXPECT_EQ(dialog.stxtHiFunc->font().family(), kPanelFont);
    EXPECT_EQ(PanelText(dialog.stxtHiUnit), "u");
    EXPECT_EQ(PanelText(dialog.stxtLowFunc), "F");
    // Prefix and unit are left as they were; the code alone moves the symbol font to the unit box.
    dialog.Code = 32;
    dialog.FormPaint();
    EXPECT_EQ(dialog.stxtHiUnit->font().family(), kSymbolFont);
    // Tested as a bit, because the alignment value can hold a vertical flag as well.
    EXPECT_TRUE(dialog.stxtHiUnit->alignment() & Qt::AlignRight);
    EXPECT_TRUE(dialog.stxtHiFunc->alignment() & Qt::AlignLeft);
}

// The dialog that takes each limit as it is typed.
class DlgHiLowWhileTyping : public LimitDialog {
protected:
    DlgHiLowWhileTyping() : LimitDialog(kLimitsWhileTyping) {}
    // Types text into the edit one key at a time, as a user does.
    void Type(const char* name, const char* text) {
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        // The old text is deleted as an edit of its own. An emptied edit raises no box, so the
        // boxes counted by the tests come from the typed keys alone.
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
};

TEST_F(DlgHiLowWhileTyping, LabelsInTheirColours) {
    EXPECT_EQ(dialog.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(dialog.Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(DlgHiLowWhileTyping, AKeystrokeThatMakesNoNumberIsRefusedAtOnceAndTheTextStays) {
    const int result = Run([&] {
        // The edit holds "a", "ab" and "abc" in turn, and none of them converts, hence three boxes
        // and an upper limit still at 3.
        Type("mkeHiLimit", "abc");
        EXPECT_EQ(Edit("mkeHiLimit")->text(), "abc");
        EXPECT_DOUBLE_EQ(dialog.HiLimit, 3);
        Ok(); // the last limits that converted are a range
    });
    EXPECT_EQ(result, mrOk);
    // One box for each of the three keystrokes; the last limit that converted stays.
    EXPECT_EQ(Captions(), (std::vector<QString>(3, "Error[E9007]")));
    EXPECT_EQ(BoxScript::Shown()[0].text, "Not a valid floating point value !");
    EXPECT_EQ(BoxScript::Shown()[0].icon, BoxIcon::Error);
    EXPECT_DOUBLE_EQ(dialog.HiLimit, 3);
}

TEST_F(DlgHiLowWhileTyping, NumbersAreTakenAsTheyAreTyped) {
    struct Case {
        const char* typed;
        int boxes;    // keystrokes that left no number
        double limit; // what the dialog holds afterwards
    };
    const Case cases[] = {
        {"-2.5", 1, -2.5}, // the lone "-" is no number yet
        {"1E3", 1, 1000},  // nor is "1E"
        {"42", 0, 42},
        {"inf", 3, 42},    // no limit, though a number to the conversion
        {"", 0, 42},       // an emptied edit keeps the last limit, without a box
    };
    Run([&] {
        // The cases share one dialog and their order counts: "inf" and the empty text are expected
        // to leave the 42 of the case before them. For "-2.5", the first key raises a box, then
        // "-2", "-2." and "-2.5" convert.
        for (const auto& c : cases) {
            // Drops the boxes of the previous case, so the size below counts this case's
            // keystrokes only.
            BoxScript::Clear();
            Type("mkeLowLimit", c.typed);
            EXPECT_EQ(BoxScript::Shown().size(), static_cast<size_t>(c.boxes)) << c.typed;
            EXPECT_DOUBLE_EQ(dialog.LowLimit, c.limit) << c.typed;
            EXPECT_EQ(Edit("mkeLowLimit")->text(), c.typed);
        }
        // The lower limit is now 42 and the upper one still 3. Typing accepts that, since the
        // range is judged at OK, so the script leaves with Cancel.
        dialog.findChild<QPushButton*>("bbtnCancel")->click();
    });
}

TEST_F(DlgHiLowWhileTyping, LimitsThatMakeNoRangeKeepTheDialogOpen) {
    const int result = Run([&] {
        Type("mkeHiLimit", "5");
        Type("mkeLowLimit", "5");
        // Both fives were taken without a box while typing; the comparison of the two limits
        // happens here. The texts stay, so the user can correct one of them.
        Ok();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Edit("mkeHiLimit")->text(), "5");
        EXPECT_EQ(Edit("mkeLowLimit")->text(), "5");
        Type("mkeLowLimit", "4.999");
        Ok();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Captions(), std::vector<QString>{"Error[E9008]"});
    EXPECT_EQ(BoxScript::Shown()[0].text, "Limit setting is unacceptable.");
    EXPECT_DOUBLE_EQ(dialog.HiLimit, 5);
    EXPECT_DOUBLE_EQ(dialog.LowLimit, 4.999);
}

} // namespace
