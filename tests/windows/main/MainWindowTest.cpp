/*
 * Drives the whole program through its main window, by menu actions, tool buttons and closing, and
 * checks what that leaves in the windows, the global settings, the message boxes and the settings
 * file. The fixture creates the program's windows before each test and destroys them afterwards.
 * Message boxes take queued answers and record what they showed, so a test queues its answers
 * before it closes the window. StartDir is the scratch directory, and closing writes VUZEV.ini
 * there.
 */
#include "displays/AnalogMeter.h"
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/DataStringGrid.h"
#include "recorder/GraphicalRecord.h"
#include "shell/Globalvar.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "shell/WaitOffLine.h"
#include "tests/support/Fixtures.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <clocale>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { CreateProgramWindows(); }
    void TearDown() override { DestroyProgramWindows(); }

    // EXPECT_NE rather than ASSERT_NE, because a fatal assertion cannot stand in a function that
    // returns a value. A wrong name is reported by its text and null goes back to the caller.
    template <typename T> T* Find(const char* name) {
        auto* found = FormMain->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QStringList ItemTexts(const char* menuName) {
        QStringList texts;
        // A separator is the item the string "-" makes.
        for (auto* action : Find<QMenu>(menuName)->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // Closes the main window as the user does and runs the closing sequence.
    bool CloseMain() {
        // The program may refuse to close, so the outcome is read from the window's visibility
        // after the pending events have run. True means it closed; after false a test can try
        // again.
        FormMain->close();
        QCoreApplication::processEvents();
        return !FormMain->isVisible();
    }

    // Members are constructed before SetUp and destroyed after TearDown, so the scratch directory
    // and the scripted boxes exist for as long as the windows do.
    ScratchDir dir_;
    ScriptedBoxes boxes_;
};

} // namespace

TEST_F(MainWindowTest, StartsWithTitleMenusAndHints) {
    EXPECT_EQ(FormMain->windowTitle(), QStringLiteral("RVLN-6PU Vantlog Brisk"));

    QStringList top;
    for (auto* action : Find<QMenuBar>("MainMenu")->actions()) top << action->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Link", "&Window", "&Port", "&Help"}));
    EXPECT_EQ(ItemTexts("miFile"), QStringList{"E&xit"});
    EXPECT_EQ(ItemTexts("miWindow"), (QStringList{"&Tile", "-", "&Digital Meter", "&Analog Meter",
                                                  "&Comparator", "&Graphical Recorder", "Data &List"}));
    EXPECT_EQ(ItemTexts("miHelp"), QStringList{"&About..."});
    EXPECT_EQ(ItemTexts("miPort"), (QStringList{"&USB port", "C&OM port"}));
    EXPECT_TRUE(Find<QAction>("miUsbPort")->isChecked());
    EXPECT_FALSE(Find<QAction>("miComPort")->isEnabled());

    const struct {
        const char* button;
        const char* hint;
    } hints[] = {{"sbtnLink", "Link to DMM"},
                 {"sbtnWinTile", "Windows tile"},
                 {"sbtnDigitMeter", "Digital meter"},
                 {"sbtnAnalogMeter", "Analog meter"},
                 {"sbtnComparator", "Comparator"},
                 {"sbtnGraphical", "Graphical Recorder"},
                 {"sbtnDataList", "Data List"},
                 {"sbtnPort", "Port selection..."},
                 {"sbtnAbout", "About"}};
    for (const auto& h : hints)
        EXPECT_EQ(Find<TSpeedButton>(h.button)->toolTip(), QString::fromLatin1(h.hint));
    EXPECT_FALSE(Find<TSpeedButton>("sbtnPort")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("Panel1")->isVisible());
    EXPECT_TRUE(FormMain->WaitThread && FormMain->WaitThread->Running());
}

TEST_F(MainWindowTest, WithNoSettingsFileStartsWithTheDefaults) {
    EXPECT_EQ(iPort, 2);
    EXPECT_EQ(fHiLimit, 100.0);
    EXPECT_EQ(fLowLimit, 300.0);
    EXPECT_EQ(StartDir, dir_.path());
}

TEST_F(MainWindowTest, LinkingWithNoCableReportsItAndLeavesTheButtonUp) {
    Find<QAction>("miLink")->trigger();
    EXPECT_FALSE(Find<TSpeedButton>("sbtnLink")->Down());
    // Fatal, because the next lines index the first box.
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, QStringLiteral("Error[E9015]"));
    EXPECT_EQ(BoxScript::Shown()[0].text, QStringLiteral("USB adapter cable not found."));
}

TEST_F(MainWindowTest, TilingPlacesTheDataListBelowAHiddenAnalogMeter) {
    AnalogMeterForm->hide();
    DataStringGridForm->show();
    Find<TSpeedButton>("sbtnWinTile")->click();
    const int sw = ScreenWidth();
    EXPECT_EQ(FormMain->OuterWidth(), sw);
    EXPECT_EQ(DigitalMeterForm->Left(), 0);
    EXPECT_EQ(DigitalMeterForm->OuterWidth(), sw / 4);
    const int mh = DigitalMeterForm->Top();
    // The analog meter is hidden, yet the layout still reserves its height: the list starts below
    // both meters and ends at the taskbar.
    EXPECT_EQ(DataStringGridForm->Top(),
              mh + DigitalMeterForm->OuterHeight() + AnalogMeterForm->OuterHeight());
    EXPECT_EQ(DataStringGridForm->Top() + DataStringGridForm->OuterHeight(), ScreenHeight() - TaskbarHeight);
}

TEST_F(MainWindowTest, ClosingWithAnEmptyRecorderAsksNothing) {
    EXPECT_TRUE(CloseMain());
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(MainWindowTest, ClosingWithUnsavedDataAsksAndCancelKeepsTheProgram) {
    ScriptedFileDialogs dialogs; // the save dialog is cancelled
    GraphicalForm->Empty = false;
    GraphicalForm->Unsaved = true;
    // Each closing takes one answer, in this order: Cancel keeps the window, Yes keeps it because
    // the save dialog is cancelled, and No closes it. The three closings below therefore show
    // three boxes, which also proves that a refused closing leaves the data marked as unsaved.
    BoxScript::Answer(IDCANCEL);
    BoxScript::Answer(IDYES); // the save does not happen, so the program stays
    BoxScript::Answer(IDNO);
    EXPECT_FALSE(CloseMain());
    EXPECT_FALSE(CloseMain());
    EXPECT_TRUE(CloseMain());
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Warning[W8003]"));
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Buffer has data.\nDo you want to save the data to a file before exit ?"));
    EXPECT_EQ(shown[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(shown[0].icon, BoxIcon::Question);
    EXPECT_EQ(shown[0].defaultButton, IDCANCEL);
}

TEST_F(MainWindowTest, ClosingWritesTheSettingsWithThePointUnderACommaLocale) {
    // Build a locale whose decimal separator is a comma, and run the closing sequence under it.
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty()) GTEST_SKIP() << "localedef is not installed";
    const QString locales = dir_.file("locales");
    QDir().mkpath(locales);
    // The exit code is not needed: if the locale was not built, setlocale below returns null and
    // the test is skipped.
    QProcess::execute(localedef, {"-i", "de_DE", "-f", "UTF-8", locales + "/de_DE.UTF-8"});
    qputenv("LOCPATH", locales.toLocal8Bit());
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no comma locale could be built";
    // Without a comma in force the file check below would pass for any way of formatting the
    // numbers.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ComparatorForm->HiLimit = 12.5;
    EXPECT_TRUE(CloseMain());
    // The locale belongs to the whole process, so it goes back to C before later tests run.
    std::setlocale(LC_ALL, "C");
    qunsetenv("LOCPATH");
    // The limit 12.5 comes from the comparator window, while port 2 and the lower limit 300 are
    // the defaults. Lines end in CR LF.
    EXPECT_EQ(ReadAll(dir_.file("VUZEV.ini")), QByteArray("iPort=2\r\nfHiLimit=12.5\r\nfLowLimit=300\r\n"));
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheProgramCloses) {
    // This directory is never created, so the settings file has nowhere to go. The failure is
    // reported in one box and does not hold up the closing.
    StartDir = dir_.file("gone");
    EXPECT_TRUE(CloseMain());
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, QStringLiteral("Error[E9005]"));
}

TEST_F(MainWindowTest, OnAFullDiskTheSettingsFileStaysAsItWas) {
    // Written after SetUp has started the program, which therefore still holds port 2 and its
    // default limits. A successful save would differ from these bytes, so finding them again
    // proves that the old file was neither replaced nor cut short.
    const QByteArray before("iPort=3\r\nfHiLimit=1\r\nfLowLimit=2\r\n");
    {
        QFile file(dir_.file("VUZEV.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    {
        // The limit covers only the closing; the block ends it before the file is read back.
        FileSizeLimit limit(10);
        EXPECT_TRUE(CloseMain());
    }
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, QStringLiteral("Error[E9005]"));
    EXPECT_EQ(ReadAll(dir_.file("VUZEV.ini")), before);
}
