#pragma once
// A whole serial program against its emulated meter on a pseudo-terminal or the socket line (COM2,
// the port the program takes without a settings file), as a user works it: link, see the digital
// meter, the analog meter and the comparator follow, record at full speed, stop, save, clear, open
// the file again (the data list fills again with it), export it, unlink and close the program.
// Nothing recorded is lost on the way, and the run's temporary file goes at exit.
#include "displays/PanelText.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "records/FixedText.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/DigitalMeter.h"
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
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace series::streaming {

struct RecordingRun {
    serialemu::MeterKind Meter;
    SerialProgram Program;
    const char* Script;      // the meter's reading
    const char* Shown;       // the digital meter's value panel for it
    const char* Unit;        // the unit under the value, the needle and the limits
    std::size_t RecordSize;  // bytes of a record in the temporary and the saved file
    float Value;             // the recorded value
    const char* SubText;     // the record's sub text
    const char* ExportTail;  // an export line after its number and time
    const char* ListTail;    // a data list line after its number and time
    // The line the meter is on, and the data-logger file the run saves and reopens.
    serialemu::LineKind Line = serialemu::LineKind::PseudoTerminal;
    const char* DataFile = "run.g52";
};

namespace recording {

inline TSpeedButton* Button(QWidget* window, const char* name) {
    auto* button = window->findChild<TSpeedButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

inline QStringList TemporaryFiles(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("~WKTZN*.TMP")}, QDir::Files);
}

// The lines of the data list's first sheet.
inline QStringList ListLines() {
    auto* sheets = DataPageListForm->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    auto* list = sheets->widget(0)->findChild<TListBox*>(QStringLiteral("DataList"));
    QStringList lines;
    for (int row = 0; row < list->Count(); ++row) lines << list->Line(row);
    return lines;
}

} // namespace recording

inline void RunRecording(const RecordingRun& run) {
    using namespace recording;
    ScratchDir dir;
    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
    EmulatedSerialMeter emulated{run.Meter, run.Line, 2};
    ASSERT_TRUE(emulated.meter.Ready()) << emulated.meter.Error();
    emulated.meter.Play(run.Script);

    CreateProgramWindows(run.Program);
    Button(FormMain, "sbtnComparator")->click(); // hidden until asked for
    Button(FormMain, "sbtnLink")->click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    ASSERT_TRUE(WaitUntil([] { return ReadingSeen == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return PanelText(DigitalMeterForm->DataPanel) == run.Shown; }));
    EXPECT_EQ(PanelText(DigitalMeterForm->FuncPanel), run.Unit);
    EXPECT_TRUE(WaitUntil([&] {
        return PanelText(AnalogMeterForm->FuncPanel) == run.Unit && PanelText(ComparatorForm->HiFuncPanel) == run.Unit;
    }));

    Button(GraphicalForm, "sbtnRecordStart")->click();
    EXPECT_EQ(GraphicalForm->StatusText(3), "Full Speed");
    ASSERT_TRUE(WaitUntil([] { return GraphicalForm->SampleCount >= 3; }, 15000));
    Button(GraphicalForm, "sbtnRecordStop")->click();
    const int taken = GraphicalForm->SampleCount;
    EXPECT_FALSE(GraphicalForm->Logging);
    EXPECT_EQ(TemporaryFiles(dir.path()), QStringList{"~WKTZN1.TMP"});
    const QByteArray recorded = ReadAll(dir.file("~WKTZN1.TMP"));
    ASSERT_EQ(recorded.size(), static_cast<qsizetype>(run.RecordSize) * taken);
    EXPECT_EQ(FixedText(DataBuffer[0].DisplayStr), run.Shown);
    EXPECT_EQ(FixedText(DataBuffer[0].SubDisplayStr), run.SubText);
    EXPECT_FLOAT_EQ(DataBuffer[0].Value, run.Value);

    FileDialogScript::Answer(dir.file(run.DataFile));
    Button(GraphicalForm, "sbtnSaveFile")->click();
    EXPECT_FALSE(GraphicalForm->Unsaved);
    EXPECT_EQ(ReadAll(dir.file(run.DataFile)), recorded);

    Button(GraphicalForm, "sbtnClear")->click(); // saved: no question
    EXPECT_EQ(GraphicalForm->SampleCount, 0);
    FileDialogScript::Answer(dir.file(run.DataFile));
    Button(GraphicalForm, "sbtnOpenFile")->click();
    ASSERT_EQ(GraphicalForm->SampleCount, taken);
    const QStringList listed = ListLines();
    ASSERT_EQ(listed.size(), taken);
    for (int i = 0; i < taken; ++i) {
        const QString time = QString::fromLatin1(FixedText(DataBuffer[i].TimeStr).data());
        EXPECT_EQ(listed[i], QString::number(i + 1) + "," + time + "," + run.ListTail);
    }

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
                                    QByteArray(FixedText(DataBuffer[i].TimeStr).data()) + "," + run.ExportTail +
                                    "\r";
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
    EXPECT_EQ(ReadAll(dir.file(run.DataFile)), recorded);
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Warning[W8003]");
}

} // namespace series::streaming
