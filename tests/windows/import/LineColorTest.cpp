// The line-colour dialog: its bars, the colour dialog and Default.
#include "recorder/GraphLineColor.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The colour dialog answers from a list: a colour confirms, an invalid colour cancels.
void Script(TdlgGraphLineColor& dlg, std::vector<QColor> answers) {
    // The closure owns the list and its position, so each call takes the next answer. Once the
    // list runs out the answer is an invalid colour, which counts as a cancel and leaves the
    // caller's colour untouched.
    dlg.ColorDialog1 = [answers = std::move(answers), next = std::size_t{0}](QColor& color) mutable {
        const QColor answer = next < answers.size() ? answers[next++] : QColor();
        if (!answer.isValid()) return false;
        color = answer;
        return true;
    };
}

} // namespace

TEST(LineColorDialog, StartsBlueAndRedAndDefaultRestoresThem) {
    TdlgGraphLineColor dlg;
    EXPECT_EQ(dlg.objectName(), "dlgGraphLineColor");
    EXPECT_EQ(dlg.windowTitle(), "Graph Line Color");
    EXPECT_EQ(dlg.ShapeLineColor1->BrushColor(), QColor(Qt::blue));
    EXPECT_EQ(dlg.ShapeLineColor2->BrushColor(), QColor(Qt::red));
    // Answers are used in click order: green goes to the first bar, yellow to the second. Both
    // differ from the starting colours, so the Default check below can fail.
    Script(dlg, {Qt::green, Qt::yellow});
    dlg.findChild<QPushButton*>("btnLineColor1")->click();
    dlg.findChild<QPushButton*>("btnLineColor2")->click();
    EXPECT_EQ(dlg.ShapeLineColor1->BrushColor(), QColor(Qt::green));
    EXPECT_EQ(dlg.ShapeLineColor2->BrushColor(), QColor(Qt::yellow));
    dlg.findChild<QPushButton*>("btnDefault")->click();
    EXPECT_EQ(dlg.ShapeLineColor1->BrushColor(), QColor(Qt::blue));
    EXPECT_EQ(dlg.ShapeLineColor2->BrushColor(), QColor(Qt::red));
}

TEST(LineColorDialog, CancelledColourDialogLeavesTheBarAndCancelKeepsAPick) {
    TdlgGraphLineColor dlg;
    // The first click is cancelled and the second, made inside the modal loop, picks green.
    Script(dlg, {QColor(), Qt::green});
    dlg.btnLineColor1->click();
    EXPECT_EQ(dlg.ShapeLineColor1->BrushColor(), QColor(Qt::blue));
    // ShowModal blocks until the dialog closes, so the clicks are queued beforehand and run once
    // its event loop starts.
    QTimer::singleShot(0, &dlg, [&] {
        dlg.btnLineColor1->click();
        dlg.CancelBtn->click();
    });
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    EXPECT_EQ(dlg.ShapeLineColor1->BrushColor(), QColor(Qt::green));
}
