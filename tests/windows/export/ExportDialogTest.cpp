/*
 * Drives the export dialogs through their named controls and checks how the choices of type,
 * destination, page scope and size act on each other. Many tests never show the form: they click
 * radio buttons and read the state that results. Tests of the dialog's result go through
 * ShowAndDo, which queues the clicks before the modal loop starts. The last test measures each
 * visible text against the room in its control, because long values make the form widen some
 * controls.
 */
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/DlgFitExportUnit.h"
#include "tests/support/Fixtures.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A missing name is reported here with EXPECT, since the ASSERT macros need a function that
// returns void.
QRadioButton* Radio(QWidget& form, const char* name) {
    auto* b = form.findChild<QRadioButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}
QLineEdit* Edit(QWidget& form, const char* name) {
    return form.findChild<QLineEdit*>(QString::fromLatin1(name));
}
QString LabelText(QWidget& form, const char* name) {
    return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
}
QPushButton* Button(QWidget& form, const char* name) {
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The recorder's preset: Text and This Page, pages 1 to count, no file name.
void RecorderPreset(TExportDialogForm& dlg, int pageCount) {
    // Checking Text also selects File as the destination, so the preset doesn't check rbtnFile
    // itself.
    dlg.rbtnText->setChecked(true);
    dlg.rbtnThisPage->setChecked(true);
    dlg.editPageFrom->setText("1");
    dlg.editPageTo->setText(QString::number(pageCount));
    dlg.SetFileName(QString());
    // With 0 the page scopes stay open to choice when Printer is selected; with 1 that dialog
    // disables all three.
    dlg.PrintScopeFixed = 0;
}

// Shows the dialog, lets act run inside the modal loop, and returns the result.
int ShowAndDo(TExportDialogForm& dlg, const std::function<void()>& act) {
    // The zero timer fires only once an event loop runs, so act starts inside ShowModal and not
    // before it. It must end by closing the dialog, or ShowModal doesn't return.
    QTimer::singleShot(0, &dlg, act);
    return dlg.ShowModal();
}

} // namespace

TEST(ExportDialog, StartsWithNothingCheckedAndTheTableCaptions) {
    TDlgExportForm dlg;
    EXPECT_EQ(dlg.windowTitle(), "Exporting Data Logger");
    EXPECT_EQ(dlg.findChild<QGroupBox*>("gbExportDestination")->title(), "Export Destination");
    EXPECT_EQ(Radio(dlg, "rbtnPixels")->text(), "No Specific Size");
    EXPECT_EQ(LabelText(dlg, "lblUnit"), "Units");
    EXPECT_EQ(Button(dlg, "btnExport")->text(), "Export");
    for (const char* name : {"rbtnMetaFile", "rbtnBitMap", "rbtnText", "rbtnClipBoard", "rbtnFile",
                             "rbtnPrinter", "rbtnPageAll", "rbtnThisPage", "rbtnPage", "rbtnPixels"})
        EXPECT_FALSE(Radio(dlg, name)->isChecked()) << name;
    // The form's size, wider only where this font needs more room for a text.
    EXPECT_EQ(dlg.height(), 370);
    EXPECT_GE(dlg.width(), 433);
}

TEST(ExportDialog, TextThenBitMapFollowsTheTypeRules) {
    TDlgExportForm dlg;
    RecorderPreset(dlg, 3);
    EXPECT_TRUE(Radio(dlg, "rbtnFile")->isChecked());
    EXPECT_FALSE(Radio(dlg, "rbtnClipBoard")->isEnabled());
    EXPECT_FALSE(Radio(dlg, "rbtnPrinter")->isEnabled());
    EXPECT_TRUE(Button(dlg, "btnBrowse")->isEnabled());
    // isHidden tells whether the group itself was hidden. isVisible would be false for every
    // control here, because the dialog is never shown.
    EXPECT_TRUE(dlg.findChild<QGroupBox*>("gbObjectSize")->isHidden());
    EXPECT_FALSE(Edit(dlg, "editPageFrom")->isEnabled());

    // The change of type moves the destination from File to ClipBoard. That in turn disables
    // Browse and leaves This Page as the only scope.
    Radio(dlg, "rbtnBitMap")->click();
    EXPECT_TRUE(Radio(dlg, "rbtnClipBoard")->isChecked());
    EXPECT_FALSE(Button(dlg, "btnBrowse")->isEnabled());
    EXPECT_FALSE(Radio(dlg, "rbtnPageAll")->isEnabled());
    EXPECT_TRUE(Radio(dlg, "rbtnThisPage")->isEnabled());
    EXPECT_TRUE(Radio(dlg, "rbtnThisPage")->isChecked());
    EXPECT_FALSE(Radio(dlg, "rbtnPage")->isEnabled());
    EXPECT_FALSE(dlg.findChild<QGroupBox*>("gbObjectSize")->isHidden());
    EXPECT_TRUE(Radio(dlg, "rbtnPixels")->isChecked());
    EXPECT_EQ(Radio(dlg, "rbtnPixels")->text(), "Pixels");
    EXPECT_EQ(LabelText(dlg, "lblUnit"), "Pixels");
    EXPECT_FALSE(Radio(dlg, "rbtnMillimeters")->isEnabled());
    EXPECT_EQ(Edit(dlg, "editWidth")->text(), "1000");
    EXPECT_EQ(Edit(dlg, "editHigh")->text(), "681");
    // For a bitmap the stored size is in whole pixels, the same number as the edit shows.
    EXPECT_EQ(dlg.ObjectWidthInt(), 1000);
    EXPECT_EQ(dlg.ObjectHeightInt(), 681);
}

TEST(ExportDialog, MetaFileSizesInEachUnit) {
    TDlgExportForm dlg;
    Radio(dlg, "rbtnMetaFile")->click();
    EXPECT_TRUE(Radio(dlg, "rbtnMillimeters")->isChecked());
    EXPECT_FALSE(Radio(dlg, "rbtnPixels")->isEnabled());
    EXPECT_EQ(Radio(dlg, "rbtnPixels")->text(), "Pixels");
    EXPECT_EQ(LabelText(dlg, "lblUnit"), "Units");
    // The stored size is in hundredths of a millimetre, so 10000 shows as 100 and 6810 as 68.1.
    EXPECT_EQ(Edit(dlg, "editWidth")->text(), "100");
    EXPECT_EQ(Edit(dlg, "editHigh")->text(), "68.1");
    Radio(dlg, "rbtnInches")->click();
    // An inch is 2540 hundredths of a millimetre: 10000 / 2540 gives 3.93700787401575, with 15
    // significant digits.
    EXPECT_EQ(Edit(dlg, "editWidth")->text(), "3.93700787401575");
    EXPECT_EQ(Edit(dlg, "editHigh")->text(), "2.68110236220472");
    Radio(dlg, "rbtnPoints")->click();
    // A point is 1/72 inch: 10000 / 2540 * 72 gives 283.464566929134.
    EXPECT_EQ(Edit(dlg, "editWidth")->text(), "283.464566929134");
    // Changing the unit changes only the text in the edits. The stored size is still 10000 by
    // 6810, so no rounding builds up from one unit to the next.
    EXPECT_EQ(dlg.ObjectWidthInt(), 10000);
    EXPECT_EQ(dlg.ObjectHeightInt(), 6810);

    // Typing a size stores it in hundredths of a millimetre.
    Radio(dlg, "rbtnMillimeters")->click();
    QLineEdit* width = Edit(dlg, "editWidth");
    // With the old text selected, the typed keys replace "100" instead of adding to it; 150 mm is
    // then stored as 15000.
    width->selectAll();
    QTest::keyClicks(width, "150");
    EXPECT_EQ(dlg.ObjectWidthInt(), 15000);
}

TEST(ExportDialog, PrinterScopeInTheRecorderAndTheViewerDialogs) {
    TDlgExportForm dlg;
    Radio(dlg, "rbtnBitMap")->click();
    Radio(dlg, "rbtnPrinter")->click();
    EXPECT_TRUE(Radio(dlg, "rbtnPageAll")->isEnabled());
    EXPECT_TRUE(Radio(dlg, "rbtnPage")->isEnabled());
    // Printer opens the other scopes but keeps This Page, which the clipboard had left as the
    // choice.
    EXPECT_TRUE(Radio(dlg, "rbtnThisPage")->isChecked());
    Radio(dlg, "rbtnPage")->click();
    EXPECT_TRUE(Edit(dlg, "editPageFrom")->isEnabled());
    EXPECT_TRUE(Edit(dlg, "editPageTo")->isEnabled());

    dlg.PrintScopeFixed = 1;
    // Printer is already checked when the flag changes, so the test leaves it and comes back to
    // make the destination rules run with the new value.
    Radio(dlg, "rbtnClipBoard")->click();
    Radio(dlg, "rbtnPrinter")->click();
    EXPECT_FALSE(Radio(dlg, "rbtnPageAll")->isEnabled());
    EXPECT_FALSE(Radio(dlg, "rbtnThisPage")->isEnabled());
    EXPECT_FALSE(Radio(dlg, "rbtnPage")->isEnabled());

    TDlgFitExportForm fit;
    fit.PrintScopeFixed = 0; // the viewer's printer allows This Page only whatever the flag
    Radio(fit, "rbtnMetaFile")->click();
    Radio(fit, "rbtnPrinter")->click();
    EXPECT_FALSE(Radio(fit, "rbtnPageAll")->isEnabled());
    EXPECT_TRUE(Radio(fit, "rbtnThisPage")->isChecked());
    EXPECT_FALSE(Radio(fit, "rbtnPage")->isEnabled());
}

TEST(ExportDialog, BrowseShowsALongNameShortenedAndCancelKeepsThePreviousName) {
    ScriptedFileDialogs files;
    TDlgExportForm dlg;
    Radio(dlg, "rbtnBitMap")->click();
    Radio(dlg, "rbtnFile")->click();
    const QString forty = QStringLiteral("/tmp/exports/of-the-recorder/page-01.bmp");
    ASSERT_EQ(forty.size(), 40);
    // The answer has to be queued before the click, because Browse asks for the name while click()
    // is still running.
    FileDialogScript::Answer(forty);
    Button(dlg, "btnBrowse")->click();
    // The label shows 3 + 3 + 24 = 30 characters, "/tm...the-recorder/page-01.bmp". FileName still
    // returns all 40, so the shortened text must not be used as a path.
    EXPECT_EQ(LabelText(dlg, "stxFileName"), forty.left(3) + "..." + forty.right(24));
    EXPECT_EQ(dlg.FileName(), forty); // it has an extension, so none is added
    ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
    // The default extension follows the chosen type, here BitMap.
    EXPECT_EQ(FileDialogScript::Shown()[0].defaultExt, "bmp");
    EXPECT_TRUE(FileDialogScript::Shown()[0].overwritePrompt);

    FileDialogScript::Cancel();
    Button(dlg, "btnBrowse")->click();
    EXPECT_EQ(LabelText(dlg, "stxFileName"), forty.left(3) + "..." + forty.right(24));
    EXPECT_EQ(dlg.FileName(), forty);
    // The second dialog opens with "Untitled" again, not with the name picked before.
    EXPECT_EQ(FileDialogScript::Shown()[1].fileName, "Untitled");
}

TEST(ExportDialog, ExportRefusesASizeThatCannotBeMadeAndAcceptsAGoodOne) {
    ScriptedBoxes boxes;
    TDlgExportForm dlg;
    Radio(dlg, "rbtnBitMap")->click();
    // A refused size shows a box and leaves the dialog open, so one modal run can try three
    // widths. Only the last, 800, closes it with mrOk.
    const int result = ShowAndDo(dlg, [&] {
        Edit(dlg, "editWidth")->setText("0");
        Button(dlg, "btnExport")->click();
        EXPECT_TRUE(dlg.isVisible());
        Edit(dlg, "editWidth")->setText("abc");
        Button(dlg, "btnExport")->click();
        EXPECT_TRUE(dlg.isVisible());
        Edit(dlg, "editWidth")->setText("800");
        Button(dlg, "btnExport")->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dlg.ObjectWidthInt(), 800);
    const auto shown = BoxScript::Shown();
    // ASSERT stops the test here if a box is missing, before shown is indexed. Zero and text that
    // is no number give different error codes, in the order they were tried.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Error[E9019]");
    EXPECT_EQ(shown[1].caption, "Error[E9007]");
    EXPECT_EQ(shown[1].text, "Not a valid floating point value !");
}

TEST(ExportDialog, CancelClosesWithTheCancelResult) {
    TDlgExportForm dlg;
    EXPECT_EQ(ShowAndDo(dlg, [&] { Button(dlg, "btnCancel")->click(); }), mrCancel);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(ExportDialog, CheckingTheCheckedTypeAgainChangesNothing) {
    TDlgExportForm dlg;
    RecorderPreset(dlg, 3);
    // Text to a file allows all pages, so this choice differs from the preset and would show a
    // reset.
    Radio(dlg, "rbtnPageAll")->click();
    dlg.SetFileName("/tmp/a.csv");
    // The type is chosen again both ways, by a click and from code. Neither may touch the scope or
    // the file name.
    Radio(dlg, "rbtnText")->click();
    dlg.rbtnText->setChecked(true);
    EXPECT_TRUE(Radio(dlg, "rbtnPageAll")->isChecked());
    EXPECT_EQ(dlg.FileName(), "/tmp/a.csv");
    EXPECT_EQ(LabelText(dlg, "stxFileName"), "/tmp/a.csv");
}

namespace {

// The width a control's text has to itself inside the control, as the style draws it.
int TextRoom(QWidget* w) {
    // A text fits when its advance in the control's font is no more than this width. A radio
    // button loses its indicator and the gap after it, an edit loses its frame on both sides and 4
    // more pixels, and a control of another kind loses the button margin on both sides.
    const QStyle* style = w->style();
    if (qobject_cast<QRadioButton*>(w))
        return w->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) -
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
    if (qobject_cast<QLineEdit*>(w))
        return w->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
    if (auto* label = qobject_cast<QLabel*>(w)) return label->contentsRect().width();
    return w->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
}

QString TextOf(QWidget* w) {
    // QAbstractButton covers radio and push buttons alike. Other widgets, such as group boxes,
    // give an empty text and are skipped by the check below.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

// Every text whole, no two controls of one group on top of each other, every control inside its group.
void ExpectEveryTextWhole(QWidget& dlg) {
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        const QString text = TextOf(w);
        // isVisibleTo also leaves out controls whose group is hidden, so the object size controls
        // count only for types that show them.
        if (text.isEmpty() || !w->isVisibleTo(&dlg)) continue;
        EXPECT_LE(w->fontMetrics().horizontalAdvance(text), TextRoom(w))
            << w->objectName().toStdString() << " cuts \"" << text.toStdString() << '"';
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << w->objectName().toStdString();
        // Only siblings are compared, because their geometries share the parent's coordinates. Two
        // that don't meet have an intersection of width 0.
        for (QObject* o : w->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (other == nullptr || other == w || !other->isVisibleTo(&dlg) || TextOf(other).isEmpty())
                continue;
            // The designed row touches by a pixel, as the form has it.
            EXPECT_LE(w->geometry().intersected(other->geometry()).width(), 1)
                << w->objectName().toStdString() << " covers " << other->objectName().toStdString();
        }
    }
}

} // namespace

TEST(ExportDialog, EveryTextShowsWholeAndWhatFitsKeepsItsPlace) {
    TDlgExportForm dlg;
    dlg.show();
    // The type rules must follow setChecked as well as a click, since the size group is needed
    // below.
    dlg.rbtnMetaFile->setChecked(true);
    dlg.SetFileName(QStringLiteral("/home/user/measurements/a_rather_long_name_of_one_session.emf"));
    EXPECT_TRUE(LabelText(dlg, "stxFileName").endsWith("one_session.emf"));
    ExpectEveryTextWhole(dlg);
    Radio(dlg, "rbtnInches")->setChecked(true);
    // This value has 16 characters, against 3 for "100", so the edit has to grow and its
    // neighbours must make room.
    EXPECT_EQ(Edit(dlg, "editWidth")->text(), "3.93700787401575");
    ExpectEveryTextWhole(dlg);
    EXPECT_EQ(Radio(dlg, "rbtnMetaFile")->geometry(), QRect(24, 16, 89, 17)) << "a control that fits stays";
    EXPECT_EQ(Button(dlg, "btnBrowse")->geometry(), QRect(112, 48, 65, 25));
    EXPECT_EQ(Edit(dlg, "editPageFrom")->geometry(), QRect(152, 72, 89, 21));

    // Short values again: the edits take back their own size.
    Radio(dlg, "rbtnBitMap")->setChecked(true);
    // "1000" fits the designed width of 81 again, so a width gained for a long value must not
    // stay.
    EXPECT_EQ(Edit(dlg, "editWidth")->geometry(), QRect(56, 48, 81, 21));
    ExpectEveryTextWhole(dlg);
}
