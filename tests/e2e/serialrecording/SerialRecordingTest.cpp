// The whole 94w/95w program against the emulated meter on a pseudo-terminal, as a user works it:
// link, record at full speed, stop, save, clear, open the file again, export it, unlink and close
// the program. Nothing recorded is lost on the way.
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "records/FixedText.h"
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialRecords.h"
#include "series/streaming/SerialStartup.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {
namespace {

TSpeedButton* Button(QWidget* window, const char* name) {
    auto* button = window->findChild<TSpeedButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

QStringList TemporaryFiles(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("~WKTZN*.TMP")}, QDir::Files);
}

TEST(SerialRecording, ARecordingIsSavedReopenedAndExportedAndItsTemporaryFileGoesAtExit) {
    ScratchDir dir;
    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
    // COM2, the port the program takes without a settings file.
    EmulatedSerialMeter emulated{serialemu::MeterKind::Pt94w95w, serialemu::LineKind::PseudoTerminal, 2};
    ASSERT_TRUE(emulated.meter.Ready()) << emulated.meter.Error();
    emulated.meter.Play("reading main=1.234 sub=16.00 code=0x5 hz\nhold\n");

    const SerialProgram program = pt94w95w::Description(pt94w95w::kModelPt94wPt95w);
    CreateProgramWindows(program);
    Button(FormMain, "sbtnLink")->click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    ASSERT_TRUE(WaitUntil([] { return ReadingSeen == 1; }));

    Button(GraphicalForm, "sbtnRecordStart")->click();
    EXPECT_EQ(GraphicalForm->StatusText(3), "Full Speed");
    ASSERT_TRUE(WaitUntil([] { return GraphicalForm->SampleCount >= 3; }, 10000));
    Button(GraphicalForm, "sbtnRecordStop")->click();
    const int taken = GraphicalForm->SampleCount;
    EXPECT_FALSE(GraphicalForm->Logging);
    EXPECT_EQ(TemporaryFiles(dir.path()), QStringList{"~WKTZN1.TMP"});
    const QByteArray recorded = ReadAll(dir.file("~WKTZN1.TMP"));
    ASSERT_EQ(recorded.size(), 96 * taken);
    EXPECT_EQ(FixedText(DataBuffer[0].DisplayStr), "1.234");
    EXPECT_EQ(FixedText(DataBuffer[0].SubDisplayStr), "16.00");
    EXPECT_FLOAT_EQ(DataBuffer[0].Value, 1.234f);

    FileDialogScript::Answer(dir.file("run.g52"));
    Button(GraphicalForm, "sbtnSaveFile")->click();
    EXPECT_FALSE(GraphicalForm->Unsaved);
    EXPECT_EQ(ReadAll(dir.file("run.g52")), recorded);

    Button(GraphicalForm, "sbtnClear")->click(); // saved: no question
    EXPECT_EQ(GraphicalForm->SampleCount, 0);
    FileDialogScript::Answer(dir.file("run.g52"));
    Button(GraphicalForm, "sbtnOpenFile")->click();
    ASSERT_EQ(GraphicalForm->SampleCount, taken);

    FileDialogScript::Answer(dir.file("run.csv"));
    QTimer::singleShot(0, [] {
        DlgExportForm->btnBrowse->click();
        DlgExportForm->rbtnPageAll->click();
        DlgExportForm->findChild<QPushButton*>("btnExport")->click();
    });
    Button(GraphicalForm, "sbtnExport")->click();
    const QList<QByteArray> lines = ReadAll(dir.file("run.csv")).split('\n');
    ASSERT_EQ(lines.size(), taken + 1);
    for (int i = 0; i < taken; ++i) {
        const QByteArray expected = QByteArray::number(i + 1) + "," +
                                    QByteArray(FixedText(DataBuffer[i].TimeStr).data()) +
                                    ",1.234V,16.00 Hz\r";
        EXPECT_EQ(lines[i], expected);
    }

    Button(FormMain, "sbtnLink")->click();
    EXPECT_FALSE(FormMain->sbtnLink->Down());
    // A loaded buffer counts as unsaved: the exit asks, and No closes without saving.
    BoxScript::Answer(IDNO);
    FormMain->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(FormMain->isVisible());
    DestroyProgramWindows();
    EXPECT_TRUE(TemporaryFiles(dir.path()).isEmpty());
    EXPECT_EQ(ReadAll(dir.file("run.g52")), recorded);
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Warning[W8003]");
}

} // namespace
} // namespace series::streaming
