#include "platform/ui/FileDialogs.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(FileDialogs, FiltersBecomeCaseBlindQtFilterLines) {
    EXPECT_EQ(QtFilters(QStringLiteral("CSV files(*.csv)|*.csv")),
              QStringList{"CSV files(*.csv) (*.[cC][sS][vV])"});
    EXPECT_EQ(QtFilters(QStringLiteral("All|*.emf;*.wmf|Metafiles|*.wmf")),
              (QStringList{"All (*.[eE][mM][fF] *.[wW][mM][fF])", "Metafiles (*.[wW][mM][fF])"}));
    EXPECT_EQ(QtFilters(QStringLiteral("All files(*.*)|*.*")), QStringList{"All files(*.*) (*.*)"});
    EXPECT_TRUE(QtFilters(QString()).isEmpty());

    // The recorder's own temporary files show under "*.tmp", and a ".g52" file in any case.
    const auto matches = [](const QString& line, const QString& name) {
        const QString patterns = line.mid(line.lastIndexOf('(') + 1).chopped(1);
        for (const QString& pattern : patterns.split(' '))
            if (QRegularExpression::fromWildcard(pattern).match(name).hasMatch()) return true;
        return false;
    };
    const QStringList filters = QtFilters(QStringLiteral("Data(*.g52)|*.g52|Temporary files(*.TMP)|*.tmp"));
    EXPECT_TRUE(matches(filters[1], "~WKTZN1.TMP"));
    EXPECT_TRUE(matches(filters[0], "RUN.G52"));
    EXPECT_FALSE(matches(filters[0], "run.g51"));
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
