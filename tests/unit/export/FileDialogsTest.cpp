/*
 * Covers the file dialog helpers and TFileDialog without opening a window. Filter strings become
 * Qt filter lines, names gain a default extension, and Execute takes its answers from a script
 * that also logs what each dialog was given.
 */
#include "platform/ui/FileDialogs.h"

#include <gtest/gtest.h>

TEST(FileDialogs, FiltersBecomeQtFilterLinesThatNameTheirPatternsOnce) {
    EXPECT_EQ(QtFilters(QStringLiteral("CSV files(*.csv)|*.csv")), QStringList{"CSV files(*.csv)"});
    // A filter alternates description and patterns. The description is kept as it is when it
    // already names the pattern, and letter case does not matter: *.TMP counts as *.tmp.
    EXPECT_EQ(QtFilters(QStringLiteral("Data Logger files(*.g53)|*.g53|Temporary files(*.TMP)|*.tmp")),
              (QStringList{"Data Logger files(*.g53)", "Temporary files(*.TMP)"}));
    EXPECT_EQ(QtFilters(QStringLiteral("All|*.emf;*.wmf|Metafiles|*.wmf")),
              (QStringList{"All (*.emf *.wmf)", "Metafiles (*.wmf)"}));
    // Brackets alone are not enough: (v1) names no pattern, so the pattern is still appended.
    EXPECT_EQ(QtFilters(QStringLiteral("Old files(v1)|*.old")), QStringList{"Old files(v1) (*.old)"});
    EXPECT_TRUE(QtFilters(QString()).isEmpty());
}

TEST(FileDialogs, DefaultExtensionOnlyForANameWithoutOne) {
    EXPECT_EQ(WithDefaultExtension("/tmp/a", "csv"), "/tmp/a.csv");
    EXPECT_EQ(WithDefaultExtension("/tmp/a.txt", "csv"), "/tmp/a.txt");
    EXPECT_EQ(WithDefaultExtension("/tmp/a", ""), "/tmp/a");
    EXPECT_EQ(WithDefaultExtension("", "csv"), "");
}

TEST(FileDialogs, ScriptedAnswersAreLoggedAndCancelKeepsTheName) {
    ScriptedFileDialogs script;
    FileDialogScript::Answer("/tmp/out");
    FileDialogScript::Cancel();
    TFileDialog dialog(TFileDialog::Save);
    dialog.FileName = "Untitled";
    dialog.DefaultExt = "bmp";
    dialog.OverwritePrompt = true;
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "/tmp/out.bmp");
    // The first Execute replaced the name with its answer, so it is set again to show that a
    // cancel leaves it alone.
    dialog.FileName = "Untitled";
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "Untitled");
    EXPECT_FALSE(dialog.Execute(nullptr)); // an empty queue cancels
    const auto shown = FileDialogScript::Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].fileName, "Untitled");
    EXPECT_EQ(shown[0].defaultExt, "bmp");
    EXPECT_TRUE(shown[0].overwritePrompt);
}
