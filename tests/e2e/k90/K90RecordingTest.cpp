// The whole k90 program against the emulated clamp meter on the socket line, as a user works it:
// link, record watts with the power factor at full speed, stop, save a ".k90", clear, open it again,
// export the grid as CSV, unlink and close the program. Nothing recorded is lost on the way.
#include "platform/ui/CellGrid.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "records/FixedText.h"
#include "series/k90/ProgramK90.h"
#include "series/k90/Rs6232wctrl.h"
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

// A wrong name is reported but does not end the test; the pointer returned is then null.
TSpeedButton* Button(QWidget* window, const char* name) {
    auto* button = window->findChild<TSpeedButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

TEST(K90Recording, WattsWithThePowerFactorAreSavedReopenedAndExportedAsTheGridsRows) {
    ScratchDir dir;
    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
    EmulatedSerialMeter emulated{serialemu::MeterKind::K90, serialemu::LineKind::Socket, 2};
    emulated.meter.Play("reading main=1234 sub=0.87 pf code=0x40001 lags\nhold\n");

    SerialProgram program = k90::Description();
    // Polls faster than the program's own setting, so that samples gather quickly.
    program.PollIntervalMs = 50;
    CreateProgramWindows(program);
    Button(FormMain, "sbtnLink")->click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    // Recording starts only once a reading has been taken in, so that the first sample has data.
    ASSERT_TRUE(WaitUntil([] { return ReadingSeen == 1; }, 10000));

    Button(GraphicalForm, "sbtnRecordStart")->click();
    EXPECT_EQ(GraphicalForm->StatusText(3), "Full Speed");
    ASSERT_TRUE(WaitUntil([] { return GraphicalForm->SampleCount >= 3; }, 15000));
    Button(GraphicalForm, "sbtnRecordStop")->click();
    // Read after the stop, because samples may still arrive between the end of the wait and the
    // click. The later checks use this count, not the minimum of three.
    const int taken = GraphicalForm->SampleCount;
    const QByteArray recorded = ReadAll(dir.file("~WKTZN1.TMP"));
    // Each sample takes a record of 128 bytes in the temporary file, so three samples make 384.
    ASSERT_EQ(recorded.size(), 128 * taken);
    // The meter's 1234 W is stored scaled, as 1.234 with the prefix k.
    EXPECT_EQ(FixedText(DataBuffer[0].DisplayStr), "1.234");
    EXPECT_EQ(FixedText(DataBuffer[0].PrefixStr), "k");
    EXPECT_EQ(FixedText(DataBuffer[0].SubDisplayStr), "0.87");
    EXPECT_EQ(FixedText(DataBuffer[0].SubUnitStr), "PF");
    // Only the start is compared, as the script does not fix the digits after it.
    EXPECT_EQ(FixedText(DataBuffer[taken - 1].EnergyStr).substr(0, 2), "0.");

    FileDialogScript::Answer(dir.file("run"));
    // Given without an extension; the save adds .k90, as the next read shows.
    Button(GraphicalForm, "sbtnSaveFile")->click();
    EXPECT_FALSE(GraphicalForm->Unsaved);
    EXPECT_EQ(ReadAll(dir.file("run.k90")), recorded);

    Button(GraphicalForm, "sbtnClear")->click(); // saved: no question
    auto* grid = DataGridForm->findChild<TCellGrid*>("StringGrid1");
    ASSERT_NE(grid, nullptr);
    // An empty grid still counts one row, so with samples the count is one more than their number.
    EXPECT_EQ(grid->Count(), 1);
    FileDialogScript::Answer(dir.file("run.k90"));
    Button(GraphicalForm, "sbtnOpenFile")->click();
    ASSERT_EQ(GraphicalForm->SampleCount, taken);
    EXPECT_EQ(grid->Count(), taken + 1);

    FileDialogScript::Answer(dir.file("run.csv"));
    // Queued before the click on Export, which does not return while the dialog is open. Browse
    // goes first because it takes the scripted file name.
    QTimer::singleShot(0, [] {
        DlgExportForm->btnBrowse->click();
        DlgExportForm->rbtnPageAll->click();
        DlgExportForm->findChild<QPushButton*>("btnExport")->click();
    });
    Button(GraphicalForm, "sbtnExport")->click();
    const QList<QByteArray> lines = ReadAll(dir.file("run.csv")).split('\n');
    // This export has no header: one line for each sample, and an empty piece after the last line
    // end.
    ASSERT_EQ(lines.size(), taken + 1);
    for (int i = 0; i < taken; ++i) {
        QByteArray expected;
        // Each of the 13 cells is followed by a comma, the last one included. Splitting at the
        // line feed leaves the carriage return at the end of each line.
        for (int col = 0; col < 13; ++col) expected += grid->Cell(i, col).toLatin1() + ",";
        EXPECT_EQ(lines[i], expected + "\r") << i;
    }
    EXPECT_TRUE(lines[0].startsWith("1,")) << lines[0].constData();
    EXPECT_TRUE(lines[0].contains(",AC,,1.234,k,W,0.87,PF,A-Lags,,,")) << lines[0].constData();

    Button(FormMain, "sbtnLink")->click();
    EXPECT_FALSE(FormMain->sbtnLink->Down());
    BoxScript::Answer(IDNO); // a loaded buffer counts as unsaved: No closes without saving
    FormMain->close();
    QCoreApplication::processEvents();
    DestroyProgramWindows();
    // Closing must remove the recorder's temporary files and leave the saved recording as it was.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("~WKTZN*.TMP")}, QDir::Files).isEmpty());
    EXPECT_EQ(ReadAll(dir.file("run.k90")), recorded);
}

} // namespace
} // namespace series::streaming
