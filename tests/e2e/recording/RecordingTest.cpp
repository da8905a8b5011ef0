// The whole 6434w program against the emulated cable, as a user works it: link, record, unlink,
// save, clear, open the file again, and close the program.
#include "displays/AnalogMeter.h"
#include "link/Globalthreadvaribales.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicalRecord.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Looks the button up by its Qt object name, nested children included, so a renamed widget is
// reported here by that name.
TSpeedButton* Button(QWidget* window, const char* name) {
    auto* button = window->findChild<TSpeedButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// Lists plain files only. The tests compare the whole list, so a second temporary file would fail
// them as surely as a missing one.
QStringList TemporaryFiles(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("~WKTZN*.TMP")}, QDir::Files);
}

} // namespace

// One queued frame feeds the whole run, so the samples should all carry the same reading. The file
// sizes are checked against the sample count, since how many samples arrive depends on timing.
TEST(Recording, ARecordingIsSavedReopenedAndItsTemporaryFileGoesAtExit) {
    ScratchDir dir;
    ScriptedBoxes boxes;
    FileDialogScript::Start();
    EmulatedCable emulated;
    emulator::FrameReading reading;
    reading.main = {"1.234", 0, 6}; // 1.234 V DC
    emulated.cable.QueueFrame(emulator::BuildLcd(reading));
    emulated.cable.SetWhenDone(emulator::WhenDone::Hold);

    CreateProgramWindows();
    Button(FormMain, "sbtnLink")->click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    // The button going down shows only that the link was asked for; recording waits until the link
    // reports itself alive.
    ASSERT_TRUE(WaitUntil([] { return IsAlive(); }));

    Button(GraphicalForm, "sbtnRecordStart")->click();
    ASSERT_TRUE(WaitUntil([] { return GraphicalForm->SampleCount >= 3; }));
    Button(FormMain, "sbtnLink")->click(); // the unlink stops the logging
    EXPECT_FALSE(GraphicalForm->Logging);
    // Read only after the unlink has ended the logging, so the count can no longer grow while the
    // files are compared with it.
    const int taken = GraphicalForm->SampleCount;
    EXPECT_EQ(TemporaryFiles(dir.path()), QStringList{"~WKTZN1.TMP"});
    // Each sample takes 169 bytes: three samples make a file of 507.
    EXPECT_EQ(ReadAll(dir.file("~WKTZN1.TMP")).size(), 169 * taken);

    // The answer is set before the click, because the click itself runs the file dialog.
    FileDialogScript::Answer(dir.file("run.g53"));
    Button(GraphicalForm, "sbtnSaveFile")->click();
    EXPECT_FALSE(GraphicalForm->Unsaved);
    const QByteArray saved = ReadAll(dir.file("run.g53"));
    // The saved file has 4 bytes more than the temporary one: 511 for three samples.
    EXPECT_EQ(saved.size(), 4 + 169 * taken);

    Button(GraphicalForm, "sbtnClear")->click(); // saved data goes without a question
    EXPECT_EQ(GraphicalForm->SampleCount, 0);

    FileDialogScript::Answer(dir.file("run.g53"));
    Button(GraphicalForm, "sbtnOpenFile")->click();
    // An assertion, because the lines below index the buffer up to the last sample taken.
    ASSERT_EQ(GraphicalForm->SampleCount, taken);
    EXPECT_FLOAT_EQ(DataBuffer[0].Main.Value, 1.234f);
    EXPECT_EQ(DataBuffer[taken - 1].Main.Value, DataBuffer[0].Main.Value);

    // A loaded buffer counts as unsaved: the exit asks, and No closes without saving.
    BoxScript::Answer(IDNO);
    FormMain->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(FormMain->isVisible());
    DestroyProgramWindows();
    EXPECT_TRUE(TemporaryFiles(dir.path()).isEmpty());
    EXPECT_EQ(ReadAll(dir.file("VUZEV.ini")), QByteArray("iPort=2\r\nfHiLimit=100\r\nfLowLimit=300\r\n"));
    // One box in the whole run: saving, clearing and reopening asked nothing.
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, QStringLiteral("Warning[W8003]"));
    FileDialogScript::Stop();
}

TEST(Recording, PullingTheCableWhileLoggingReportsItOnceAndEndsTheLink) {
    ScratchDir dir;
    ScriptedBoxes boxes;
    EmulatedCable emulated;
    emulator::FrameReading reading;
    reading.main = {"1.234", 0, 6};
    emulated.cable.QueueFrame(emulator::BuildLcd(reading));
    emulated.cable.SetWhenDone(emulator::WhenDone::Hold);

    CreateProgramWindows();
    AnalogMeterForm->show();
    Button(FormMain, "sbtnLink")->click();
    ASSERT_TRUE(WaitUntil([] { return IsAlive(); }));
    Button(GraphicalForm, "sbtnRecordStart")->click();
    ASSERT_TRUE(WaitUntil([] { return GraphicalForm->SampleCount >= 1; }));
    // The needle must leave its rest angle of 150 first, or the check for its return would pass
    // without it ever having moved.
    ASSERT_TRUE(WaitUntil([] { return AnalogMeterForm->NeedleAngle != 150; }));

    emulated.cable.Unplug();
    // Nobody clicks here: the program has to release the link button by itself.
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }));
    QCoreApplication::processEvents(); // the rest messages are posted
    EXPECT_FALSE(GraphicalForm->Logging);
    EXPECT_FALSE(IsLinked());
    EXPECT_DOUBLE_EQ(AnalogMeterForm->NeedleAngle, 150); // back at rest
    // A copy taken before the window is closed, so the question at exit is not counted among the
    // boxes the unplugging brought.
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Error[E9015]"));
    EXPECT_EQ(shown[0].text, QStringLiteral("USB adapter cable not found."));

    BoxScript::Answer(IDNO); // unsaved samples: leave without saving
    FormMain->close();
    QCoreApplication::processEvents();
    DestroyProgramWindows();
}
