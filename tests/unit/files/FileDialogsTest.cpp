/*
 * Runs the open and save dialog functions against a scripted queue of answers, then checks the
 * names they return and the log of what was shown.
 */
#include "platform/ui/FileDialogs.h"

#include <gtest/gtest.h>

namespace {

// The script is reached through static calls and so is shared between tests. Starting and stopping
// it around each one keeps unused answers from reaching the next.
class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { FileDialogScript::Start(); }
    void TearDown() override { FileDialogScript::Stop(); }
};

TEST_F(FileDialogsTest, ScriptedAnswersAreTakenInOrderAndAnEmptyQueueCancels) {
    FileDialogScript::Answer(QStringLiteral("/tmp/run"));
    FileDialogScript::Cancel();
    FileDialogScript::Answer(QStringLiteral("/tmp/run.tmp"));

    // One options object serves all four calls, so a returned file name becomes the proposal for
    // the next dialog.
    FileDialogOptions open;
    open.defaultExt = QStringLiteral("g53");
    open.filter = QStringLiteral("Data Logger files(*.g53)|*.g53|Temporary files(*.TMP)|*.tmp");
    ASSERT_TRUE(GetOpenFileName(nullptr, open));
    EXPECT_EQ(open.fileName, QStringLiteral("/tmp/run.g53")); // the default extension is added
    EXPECT_FALSE(GetSaveFileName(nullptr, open));
    ASSERT_TRUE(GetOpenFileName(nullptr, open));
    EXPECT_EQ(open.fileName, QStringLiteral("/tmp/run.tmp")); // a name with an extension keeps it
    EXPECT_FALSE(GetOpenFileName(nullptr, open));

    const auto shown = FileDialogScript::Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, FileDialogKind::Open);
    EXPECT_EQ(shown[1].kind, FileDialogKind::Save);
    EXPECT_EQ(shown[0].options.filter, open.filter);
    // The log holds a copy from before the answer arrived, although open.fileName has changed
    // since.
    EXPECT_TRUE(shown[0].options.fileName.isEmpty()); // logged as the caller passed it
}

} // namespace
