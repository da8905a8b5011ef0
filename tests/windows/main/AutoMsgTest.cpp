/*
 * Runs the modal message form on its real timer: left alone it counts to thirty and closes itself,
 * and a button click ends it earlier with that button's result. ShowStarted starts the timer
 * first, because ShowModal returns only when the form has closed.
 */
#include "shell/AutoMsg.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

int ShowStarted(TAutoMsgForm& form) {
    form.Timer1->start();
    return form.ShowModal();
}

} // namespace

TEST(AutoMsgForm, ClosesItselfWithYesAfterThirtyTicks) {
    TAutoMsgForm form;
    EXPECT_EQ(ShowStarted(form), mrYes);
    EXPECT_EQ(form.ProgressBar->value(), 30);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(form.isVisible());
}

TEST(AutoMsgForm, ContinueAndAbortGiveTheirResultsAndEachShowingStartsAtZero) {
    TAutoMsgForm form;
    const struct {
        const char* button;
        int result;
    } cases[] = {{"bbtnYes", mrRetry}, {"bbtnAbort", mrAbort}};
    for (const auto& c : cases) {
        int valueAtShow = -1;
        // Queued before the modal loop begins and run inside it, since the test itself is blocked
        // there.
        QTimer::singleShot(350, &form, [&] {
            valueAtShow = form.ProgressBar->value();
            form.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        });
        EXPECT_EQ(ShowStarted(form), c.result) << c.button;
        EXPECT_GE(valueAtShow, 1);
        EXPECT_LT(valueAtShow, 10); // started from 0, not from the last showing
        EXPECT_FALSE(form.Timer1->isActive());
    }
}
