/*
 * Checks the fixed look of the progress window and that its Abort button reaches a running
 * operation only through the shared BusyFlag: the click sets it to 0 and leaves the window visible
 * with its text unchanged.
 */
#include "recorder/MesgForm.h"
#include "shell/Startup.h"
#include "tests/support/Fixtures.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ProgressWindow, IsCaptionlessOnTopAndAbortOnlyClearsTheBusyFlag) {
    TMsgForm form;
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.size(), QSize(379, 120));
    EXPECT_EQ(form.ProgressBar->minimum(), 0);
    EXPECT_EQ(form.ProgressBar->maximum(), 100);
    EXPECT_EQ(form.ProgressBar->value(), 0);
    EXPECT_NE(form.findChild<QLabel*>("MsgPanel"), nullptr);
    EXPECT_NE(form.findChild<QLabel*>("Label1"), nullptr);

    form.show();
    form.MsgPanel->setText("Reading data from selected file. Please wait ...");
    // Set by hand as if a load were running; otherwise the check for 0 could pass without the
    // click.
    BusyFlag = 1;
    form.findChild<QPushButton*>("bbtnAbort")->click();
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_TRUE(form.isVisible()); // the operation hides it, not the Abort
    EXPECT_EQ(form.MsgPanel->text(), "Reading data from selected file. Please wait ...");
}

} // namespace
