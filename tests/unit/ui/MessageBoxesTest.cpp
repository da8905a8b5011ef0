/*
 * Runs the message box calls against ScriptedBoxes, which each test must create first: BoxScript
 * records what would have been shown and hands out queued answers, so no test waits for a user.
 */
#include "platform/ui/MessageBoxes.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>
#include <thread>

TEST(MessageBoxes, ShowMessageByIdBuildsCaptionTextAndIcon) {
    ScriptedBoxes boxes;
    // The first number decides the caption's form and goes with the icon, the second picks the
    // text: 9999 with 9004 gives "Error[E9004]" and the error icon.
    EXPECT_EQ(ShowMessageById(nullptr, 8999, 8008), IDOK);
    EXPECT_EQ(ShowMessageById(nullptr, 9999, 9004), IDOK);
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Warning[W8008]"));
    EXPECT_EQ(shown[0].text, QStringLiteral("First page."));
    EXPECT_EQ(shown[0].icon, BoxIcon::Warning);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Error[E9004]"));
    EXPECT_EQ(shown[1].text, QStringLiteral("File open error."));
    EXPECT_EQ(shown[1].icon, BoxIcon::Error);
    EXPECT_EQ(shown[1].buttons, BoxButtons::Ok);
}

TEST(MessageBoxes, AnswersComeFromTheQueueThenTheDefaultButton) {
    ScriptedBoxes boxes;
    BoxScript::Answer(IDNO);
    EXPECT_EQ(MessageBox(nullptr, "t", "c", BoxButtons::YesNoCancel, BoxIcon::Question, IDCANCEL), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "t", "c", BoxButtons::YesNoCancel, BoxIcon::Question, IDCANCEL), IDCANCEL);
    // The queue is empty and no default is passed here, so the answer falls to IDYES.
    EXPECT_EQ(MessageBox(nullptr, "t", "c", BoxButtons::YesNo, BoxIcon::Question), IDYES);
    EXPECT_EQ(BoxScript::Shown().at(0).defaultButton, IDCANCEL);
}

TEST(MessageBoxes, AWorkerThreadsBoxHasNoOwnerAndDoesNotWait) {
    ScriptedBoxes boxes;
    BoxScript::Answer(IDCANCEL); // a worker's box is never answered from the GUI's queue
    int result = 0;
    std::thread worker([&] { result = ShowMessageById(nullptr, 9999, 9015); });
    // The join orders the worker's write to result before the read below.
    worker.join();
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_FALSE(BoxScript::Shown()[0].hasOwner);
}
