// The import window driven as a user drives it: session files, the meter-memory import against the
// cable emulator, paging, the readouts, clearing, closing and the text export.
#include "import/SessionFile.h"
#include "import/StringGrid.h"
#include "import/UnitImportMain.h"
#include "link/Hid_ctrl_001.h"
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/GraphLineColor.h"
#include "recorder/MesgForm.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/emulators/cable/FrameBuilder.h"
#include "tests/support/Fixtures.h"
#include "tests/unit/import/ImageFixture.h"
#include "tests/unit/import/SessionSamples.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <limits>

using fixture::Reading;

namespace {

// A failed ASSERT leaves this helper but not the test that called it. The QFile closes the file on
// return, so its bytes are on disk before the window opens it.
void WriteFile(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Counts page objects by their type entry. The character class after Page keeps out the /Pages
// tree node, which would add to the count, and Latin-1 turns each byte into one character, so
// binary parts of the PDF do not upset the search.
int PdfPages(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

std::vector<uint8_t> Bytes(const QByteArray& data) {
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Sessions of 3 samples without and 2 samples with a sub reading.
std::vector<uint8_t> TwoSessionFile() {
    // The file takes 549 bytes: 4 for the file, 4 + 3 * 77 = 235 for the first session and 4 + 2 *
    // 153 = 310 for the second, whose samples are longer by their sub reading.
    ImportSessions sessions;
    sessions.push_back(fixture::SessionOf(3, false));
    sessions.push_back(fixture::SessionOf(2, true));
    return SerialiseSessionFile(sessions);
}

// A frame with a fixed reading, in which the status alone varies. The import uses the status to
// tell a meter showing its memory from one on its live display.
emulator::Lcd StatusFrame(uint8_t status) {
    emulator::FrameReading reading;
    reading.main = {"1.234", 0, 0x6};
    reading.status = status;
    return emulator::BuildLcd(reading);
}

// A memory of two sessions (DC volts; Fahrenheit temperatures with a sub display), 1000 bytes long.
std::vector<uint8_t> MeterMemory() {
    fixture::Session volts;
    volts.main = {Reading(1234), Reading(56), Reading(12345, 0, true)};
    fixture::Session temps;
    temps.func = 6;
    temps.mode = 3;
    temps.flags = 0x80 | 0x10 | 3;
    // The fourth argument marks a reading that the grid shows as dashes. ImportsTheMeterMemory
    // relies on it being the lowest of its session.
    temps.main = {Reading(250), Reading(0, 0, false, true)};
    temps.sub = {Reading(700), Reading(701)};
    std::vector<uint8_t> image = fixture::Image({volts, temps});
    // Padding the image to 1000 bytes and writing that length at byte 1 fixes the size of the
    // transfer. It goes in blocks of 24 bytes: 41 of them give 984, so a 42nd is needed and the
    // progress ends at 1008.
    image.resize(1000);
    fixture::PutU24(image, 1, 1000);
    return image;
}

} // namespace

// Owns a real import window together with the objects its commands reach through global pointers.
// A fresh set is built for each test, and the message boxes, file dialogs and meter answer from
// scripts.
class ImportWindow : public ::testing::Test {
protected:
    ImportWindow() {
        // This body runs after the members are built, so TFormImport is constructed before the
        // fixture sets these pointers, and shown once they are set.
        MsgForm = &msgForm;
        dlgGraphLineColor = &lineColors;
        BusyFlag = 0;
        form.show();
    }
    ~ImportWindow() override {
        // Hiding avoids the question that closing raises over unsaved sessions. The pointers are
        // cleared here because this body runs before the members they point to are destroyed.
        form.hide();
        MsgForm = nullptr;
        dlgGraphLineColor = nullptr;
        BusyFlag = 0;
    }

    QString PanelText(const char* name) { return form.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // Tabs are numbered from 1, unlike CurrentSession and SessionList, which count from 0. The
    // result is null when there is no such tab.
    TStringGrid* Grid(int n) { return form.findChild<TStringGrid*>(QStringLiteral("StrGrid%1").arg(n)); }
    QStringList TabCaptions() {
        QStringList captions;
        for (int i = 0; i < form.PageControl->count(); ++i) captions << form.PageControl->tabText(i);
        return captions;
    }
    void Open(const QString& path) {
        FileDialogScript::Answer(path);
        form.sbtnOpen->Click();
    }
    // What the import will ask for is queued before the click, since the click returns after the
    // import has ended. The status frame is looked at first, IDYES answers the warning that
    // existing data will be destroyed, and then the memory is read.
    void ImportFromMeter(const std::vector<uint8_t>& memory) {
        emulated.cable.QueueFrame(StatusFrame(emulator::kStatusMemory));
        emulated.cable.SetMemory(memory);
        BoxScript::Answer(IDYES);
        form.sbtnImport->Click();
    }
    std::vector<BoxRecord> Boxes() { return BoxScript::Shown(); }

    // Members are destroyed from the bottom up, so the form goes first, while the cable, the
    // progress window and the scripts still exist.
    ScratchDir dir;
    ScriptedBoxes boxes;
    ScriptedFileDialogs dialogs;
    EmulatedCable emulated;
    TMsgForm msgForm;
    TdlgGraphLineColor lineColors;
    TFormImport form;
};

TEST_F(ImportWindow, StartsEmptyWithItsCommandsLocked) {
    EXPECT_EQ(form.objectName(), "FormImport");
    EXPECT_EQ(form.windowTitle(), "Data Logger");
    EXPECT_TRUE(form.Empty);
    EXPECT_TRUE(form.sbtnOpen->isEnabled());
    EXPECT_FALSE(form.sbtnSave->isEnabled());
    EXPECT_FALSE(form.sbtnExport->isEnabled());
    EXPECT_FALSE(form.miClearAll->isEnabled());
    EXPECT_TRUE(form.rbtnMainData->isChecked());
    EXPECT_FALSE(form.rbtnSubData->isEnabled());
    EXPECT_FALSE(form.sbtnUndoZoom->isVisible());
    EXPECT_EQ(form.PEGraph->MainTitle, "Session");
    // Being busy locks Open and Import but leaves Exit enabled. It is the closing itself that is
    // refused, as TheWindowStaysOpenWhileBusy shows.
    BusyFlag = 1;
    form.UpdateButtons();
    form.UpdateMenus();
    EXPECT_FALSE(form.sbtnOpen->isEnabled());
    EXPECT_FALSE(form.miImport->isEnabled());
    EXPECT_TRUE(form.miExit->isEnabled());
    BusyFlag = 0;
}

TEST_F(ImportWindow, TheGridSelectsItsNewLastRowAndShowsEveryCellWhole) {
    ImportSessions sessions;
    sessions.push_back(fixture::SessionOf(60, true, 128)); // ohm readings: the longest texts
    WriteFile(dir.file("long.slr"), SerialiseSessionFile(sessions));
    Open(dir.file("long.slr"));
    // Queued events get their turn before positions and widths are read.
    QCoreApplication::processEvents();
    TStringGrid* grid = Grid(1);
    // Header, 60 samples and a blank row make 62. The header is grid row 0 but not a row of the
    // model, so the blank grid row 61 is model row 60.
    ASSERT_EQ(grid->RowCount(), 62);
    EXPECT_EQ(grid->currentIndex().row() + 1, 61) << "the blank last row is the grid's current row";
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(60, {}));
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())))
        << "scrolled into view";
    EXPECT_FALSE(grid->wordWrap());
    EXPECT_EQ(grid->textElideMode(), Qt::ElideNone);
    // With wrapping and eliding off, a text that is too wide would simply be cut. The width of
    // each text, headers included, is therefore measured against the 64 pixels of the column less
    // a margin of 4.
    const QFontMetrics metrics(grid->font());
    for (int col = 0; col < TStringGrid::kColumns; ++col) {
        EXPECT_EQ(grid->columnWidth(col), 64) << "the column keeps its width";
        for (int row = 0; row < grid->RowCount(); ++row)
            EXPECT_LT(metrics.horizontalAdvance(grid->Cells(col, row)), 64 - 4)
                << grid->Cells(col, row).toStdString() << " is cut";
    }
}

TEST_F(ImportWindow, OpensASessionFileAndSavesItAgainByteForByte) {
    const std::vector<uint8_t> bytes = TwoSessionFile();
    ASSERT_EQ(bytes.size(), 549u);
    WriteFile(dir.file("two.slr"), bytes);
    Open(dir.file("two.slr"));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(TabCaptions(), QStringList({"Session1", "Session2"}));
    EXPECT_NE(form.findChild<QWidget*>("tsSession2"), nullptr);
    // Opening a file puts its last session on the chart, so index 1 goes with the title Session 2.
    EXPECT_EQ(form.PEGraph->MainTitle, "Session 2");
    EXPECT_EQ(form.CurrentSession, 1);
    EXPECT_FALSE(form.Empty);
    EXPECT_TRUE(form.Saved);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_FALSE(msgForm.isVisible());
    ASSERT_NE(Grid(1), nullptr);
    EXPECT_EQ(Grid(1)->RowCount(), 5); // header, 3 samples, the blank row
    EXPECT_EQ(Grid(1)->Cells(0, 0), "No.");
    EXPECT_EQ(Grid(1)->Cells(2, 1), "0.000V [DC]");
    EXPECT_EQ(Grid(1)->Cells(3, 1), "");
    // Sample i of the fixture reads i volts and 50 + i kHz, so the second sample has 1.000V and
    // 51.00kHz.
    EXPECT_EQ(Grid(2)->Cells(3, 2), "51.00kHz");
    EXPECT_EQ(msgForm.Label1->text(), "Reading Data : 2 of 2");
    // The cursor sits on the last sample of the session on the chart.
    EXPECT_EQ(PanelText("pnlMainDataRdg"), "1.000V [DC]");
    EXPECT_EQ(PanelText("pnlSubDataRdg"), "51.00kHz");
    EXPECT_EQ(PanelText("pnlMaxSubDataRdg"), "51.00kHz");
    EXPECT_EQ(PanelText("pnlMinSubDataRdg"), "50.00kHz");
    EXPECT_TRUE(form.rbtnSubData->isEnabled());

    FileDialogScript::Answer(dir.file("again.slr"));
    form.sbtnSave->Click();
    const auto shown = FileDialogScript::Shown();
    ASSERT_FALSE(shown.empty());
    // The list also holds the open dialog from above, so back() picks the save dialog.
    EXPECT_EQ(shown.back().fileName, "Untitled.slr");
    EXPECT_EQ(shown.back().filter, "session logger data files(*.slr)|*.slr");
    EXPECT_TRUE(shown.back().overwritePrompt);
    EXPECT_EQ(Bytes(ReadAll(dir.file("again.slr"))), bytes);
    // Data just read or saved needs no question at closing.
    form.close();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.SessionCount, 0);
    EXPECT_EQ(form.PageControl->count(), 0);
}

TEST_F(ImportWindow, AShortSessionFileIsRefusedAndShowsNothing) {
    std::vector<uint8_t> bytes = TwoSessionFile();
    // Ten bytes short, the first session is still complete and the second is not. The file is
    // refused as a whole, without a tab for the first.
    bytes.resize(bytes.size() - 10);
    WriteFile(dir.file("short.slr"), bytes);
    Open(dir.file("short.slr"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error[E9004]");
    EXPECT_TRUE(form.Empty);
    EXPECT_EQ(form.PageControl->count(), 0);
    EXPECT_EQ(form.SessionCount, 0);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_FALSE(msgForm.isVisible());
    EXPECT_TRUE(form.sbtnOpen->isEnabled());
}

TEST_F(ImportWindow, AFileThatCannotBeOpenedKeepsTheSessions) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    // The old sessions outlive the failed open, so the window must not be cleared before the file
    // has been opened.
    Open(dir.file("missing.slr"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error[E9004]");
    EXPECT_EQ(form.SessionCount, 2);
    EXPECT_EQ(form.PageControl->count(), 2);
}

TEST_F(ImportWindow, ImportsTheMeterMemory) {
    ImportFromMeter(MeterMemory());
    const auto shown = Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Warning[W8010]");
    EXPECT_EQ(shown[0].text,
              "All existing data in buffer will be destroyed.\nDo you really want to proceed?");
    EXPECT_EQ(shown[0].defaultButton, IDNO);
    // 1000 / 24 rounded up gives 42 requests, one for each block when none has to be repeated.
    EXPECT_EQ(emulated.cable.MemoryArguments().size(), 42u);
    EXPECT_EQ(msgForm.MsgPanel->text(), "[W8013] Processing data ... please wait ...");
    EXPECT_EQ(msgForm.Label1->text(), "Translating...");
    EXPECT_FALSE(msgForm.isVisible());
    EXPECT_TRUE(msgForm.bbtnAbort->isEnabled());
    EXPECT_EQ(TabCaptions(), QStringList({"Session1", "Session2"}));
    EXPECT_EQ(form.PEGraph->MainTitle, "Session 2");
    EXPECT_FALSE(form.Empty);
    EXPECT_FALSE(form.Saved);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_EQ(Grid(1)->Cells(2, 1), "1.234V [DC]");
    EXPECT_EQ(Grid(1)->Cells(2, 2), "0.056V [DC]");
    // The third sample is two steps of 0.05 s after the start, while the second sample of the
    // other session comes one step of 1 s after it.
    EXPECT_EQ(Grid(1)->Cells(1, 3), "0:00'0.100\"");
    EXPECT_EQ(Grid(2)->Cells(2, 1), "250F [T1-T2]");
    EXPECT_EQ(Grid(2)->Cells(2, 2), "----F [T1-T2]");
    EXPECT_EQ(Grid(2)->Cells(1, 2), "0:00'1.000\"");
    // The reading shown as dashes is charted at -2510, not left out as a gap. That makes it the
    // lowest value of the session, so the minimum panel shows dashes too.
    EXPECT_EQ(form.PEGraph->YData[0][1], -2510.0f);
    EXPECT_EQ(PanelText("pnlMinMainDataRdg"), "----F [T1-T2]");

    // An unsaved import asks at closing; Cancel keeps the window.
    BoxScript::Answer(IDCANCEL);
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Boxes().back().caption, "Warning[W8003]");
    EXPECT_EQ(Boxes().back().text, "Buffer has data.\nDo you want to save the data to a file before exit ?");
}

TEST_F(ImportWindow, TheProgressWindowIsOnScreenWithEachLineWhileTheBlocksAreRead) {
    // What a look at the screen finds whenever the program lets the windows paint.
    std::vector<QString> seen;
    // With no interval set, the timer fires whenever the import lets events through. Asking for an
    // exposed window, and not just a visible one, shows that the text could reach the screen.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        const bool onScreen =
            msgForm.isVisible() && msgForm.windowHandle() && msgForm.windowHandle()->isExposed();
        if (onScreen && BusyFlag != 0)
            seen.push_back(msgForm.MsgPanel->text() + " | " + msgForm.Label1->text());
    });
    look.start(0);
    ImportFromMeter(MeterMemory());
    look.stop();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "[W8012] Acquiring  data from DMM ... please wait ... | ");
    // Progress counts whole blocks of 24 bytes: 48 stands after the second, and the last gives 42
    // * 24 = 1008, beyond the 1000 announced.
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "[W8012] Acquiring  data from DMM ... please wait ... | Read Bytes : 48 Of 1000"),
              seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "[W8012] Acquiring  data from DMM ... please wait ... | Read Bytes : 1008 Of 1000"),
              seen.end());
    EXPECT_NE(
        std::find(seen.begin(), seen.end(), "[W8013] Processing data ... please wait ... | Translating..."),
        seen.end());
}

TEST_F(ImportWindow, AMeterOnItsLiveDisplayLeavesTheWindowAsItWas) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    // The live status ends the import before its question. There is a single box, no memory
    // request, and no need to queue an answer.
    emulated.cable.QueueFrame(StatusFrame(emulator::kStatusLive));
    form.sbtnImport->Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error[E9017]");
    EXPECT_EQ(Boxes()[0].text,
              "Your meter is power off, disconnected or without built-in DATA LOGGING function.");
    EXPECT_EQ(form.SessionCount, 2);
    EXPECT_TRUE(form.Saved);
    EXPECT_TRUE(emulated.cable.MemoryArguments().empty());
}

TEST_F(ImportWindow, NoCableAndNoAnswerKeepTheSessions) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    emulated.cable.Unplug();
    form.sbtnImport->Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error[E9015]");
    EXPECT_EQ(Boxes()[0].text, "USB adapter cable not found.");
    emulated.cable.Plug();
    emulated.cable.QueueFrame(StatusFrame(emulator::kStatusMemory));
    BoxScript::Answer(IDNO);
    form.sbtnImport->Click();
    EXPECT_EQ(form.SessionCount, 2);
    EXPECT_EQ(form.PageControl->count(), 2);
}

TEST_F(ImportWindow, AFailedLaterBlockEmptiesTheWindowBeforeItsBox) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    // Short waits keep the silence below from taking the full timeouts.
    SetCableWaits(EmulatedCable::Short());
    emulated.cable.QueueFrame(StatusFrame(emulator::kStatusMemory));
    emulated.cable.SetMemory(MeterMemory());
    emulated.cable.QueueMemoryFault({4, false}, 1);  // block 0 arrives
    emulated.cable.QueueMemoryFault({0, false}, 10); // then silence
    BoxScript::Answer(IDYES);
    form.sbtnImport->Click();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, "Error[E9016]");
    EXPECT_EQ(Boxes()[1].text,
              "Data transmission timeout.\nPlease check meter and cable connection as well as meter power.");
    // The sessions opened before do not come back. Once the warning is answered with Yes, a failed
    // transfer leaves an empty window and not old or partial data.
    EXPECT_TRUE(form.Empty);
    EXPECT_EQ(form.PageControl->count(), 0);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_FALSE(msgForm.isVisible());
    EXPECT_TRUE(form.sbtnImport->isEnabled());
}

// A damaged memory is told as such, not as a cable fault.
TEST_F(ImportWindow, AnImagePointingOutsideItselfIsRefused) {
    std::vector<uint8_t> memory = MeterMemory();
    // The first session's header begins at byte 6 and is 14 bytes long; its bytes 11 to 13 hold
    // where the samples are. The transfer itself succeeds, so the damage shows when the image is
    // translated.
    fixture::PutU24(memory, 6 + 11, 0xFFFF); // the first session's samples run past the image
    ImportFromMeter(memory);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, "Error[E9020]");
    EXPECT_EQ(Boxes()[1].text, "The data in the meter's memory is damaged and could not be read.");
    EXPECT_TRUE(form.Empty);
    EXPECT_EQ(form.PageControl->count(), 0);
    EXPECT_EQ(BusyFlag, 0);
}

TEST_F(ImportWindow, AChainOfSessionsThatComesBackShowsTheSessionsBeforeAndSaysSo) {
    fixture::Session s;
    s.main = {Reading(1), Reading(2)};
    std::vector<uint8_t> memory = fixture::Image({s, s}, 999);
    const auto first = fixture::AddressOf(6);
    // The second header lies behind the image header of 6 bytes, the first session header of 14
    // and two samples of 3 bytes: 26.
    const std::size_t second = 6 + 14 + 6;
    // Bytes 5 to 7 of a session header point to the next session, in the reverse order of
    // AddressOf. Pointing them at the first header makes the chain run 1, 2, 1, 2 and so on, so
    // the import has to notice the return or it would not come to an end.
    memory[second + 5] = first[2];
    memory[second + 6] = first[1];
    memory[second + 7] = first[0];
    ImportFromMeter(memory);
    EXPECT_EQ(TabCaptions(), (QStringList{"Session1", "Session2"}));
    EXPECT_FALSE(form.Empty);
    EXPECT_FALSE(form.Saved);
    EXPECT_EQ(BusyFlag, 0);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, "Error[E9020]");
}

TEST_F(ImportWindow, PagingWarnsAtTheEnds) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    EXPECT_FALSE(form.sbtnPageDown->isEnabled());
    // A click on the disabled button would do nothing, so the handler is called directly to reach
    // its warning.
    form.sbtnPageDownClick();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Warning[W8009]");
    EXPECT_EQ(Boxes()[0].text, "Last page.");
    form.sbtnFirstPage->Click();
    EXPECT_EQ(form.CurrentSession, 0);
    EXPECT_EQ(form.PEGraph->MainTitle, "Session 1");
    // Session 1 has no sub readings, so the choice of sub data is locked and the main data is
    // selected.
    EXPECT_FALSE(form.rbtnSubData->isEnabled());
    EXPECT_TRUE(form.rbtnMainData->isChecked());
    EXPECT_EQ(PanelText("pnlSubDataRdg"), "");
    EXPECT_EQ(form.PageControl->currentIndex(), 1); // the tabs do not follow
    form.sbtnPageUpClick();
    EXPECT_EQ(Boxes().back().caption, "Warning[W8008]");
    form.sbtnPageDown->Click();
    EXPECT_EQ(form.CurrentSession, 1);
}

// A session file may hold any value: what is not finite is a gap in the chart and no extreme.
TEST_F(ImportWindow, ValuesThatAreNotFiniteTakeNoPartInTheChartOrItsExtremes) {
    ImportSessions sessions;
    sessions.push_back(fixture::SessionOf(4, false));
    TSampleList& list = sessions[0];
    list[0].Main.Value = std::numeric_limits<float>::quiet_NaN();
    // The top of the chart is the maximum times 1.33, and 3.0e38 * 1.33 = 3.99e38 is beyond a
    // float. The range is held at the largest finite value instead.
    list[1].Main.Value = 3.0e38f;
    list[2].Main.Value = -std::numeric_limits<float>::infinity();
    list[3].Main.Value = 1.0f;
    WriteFile(dir.file("odd.slr"), SerialiseSessionFile(sessions));
    Open(dir.file("odd.slr"));
    EXPECT_EQ(form.YMax, std::numeric_limits<float>::max());
    EXPECT_EQ(form.YMin, -std::numeric_limits<float>::max());
    EXPECT_EQ(form.PEGraph->YData[0][0], form.PEGraph->NullDataValue);
    EXPECT_EQ(form.PEGraph->YData[0][2], form.PEGraph->NullDataValue);
    // With NaN and infinity left out, the samples at 1 s and 3 s remain, holding 3.0e38 and 1.0.
    EXPECT_EQ(PanelText("pnlMaxMainDataTime"), "0:00'1.000\"");
    EXPECT_EQ(PanelText("pnlMinMainDataTime"), "0:00'3.000\"");
}

TEST_F(ImportWindow, SubDataRedrawsWithTheSubValuesAndColour) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    EXPECT_EQ(form.PEGraph->SubsetColors[0], QColor(Qt::blue));
    form.rbtnSubData->click();
    EXPECT_EQ(form.PEGraph->YData[0][1], 51.0f);
    EXPECT_EQ(form.PEGraph->SubsetColors[0], QColor(Qt::red));
    // A colour picked and then cancelled is used at the next drawing.
    lineColors.ColorDialog1 = [](QColor& c) {
        c = Qt::green;
        return true;
    };
    // Queued beforehand because the menu command blocks in a modal dialog, whose event loop then
    // runs these clicks.
    QTimer::singleShot(0, &lineColors, [this] {
        lineColors.btnLineColor2->click();
        lineColors.CancelBtn->click();
    });
    form.miGraphLineColor->trigger();
    EXPECT_EQ(lineColors.btnLineColor1->text(), " Main-Data Color");
    EXPECT_EQ(form.PEGraph->SubsetColors[0], QColor(Qt::red));
    // Clicking the button that is already checked is enough for a redraw, which brings in the
    // green.
    form.rbtnSubData->click();
    EXPECT_EQ(form.PEGraph->SubsetColors[0], QColor(Qt::green));
}

TEST_F(ImportWindow, LongSessionsAreDecimatedButKeptWholeInTheGrid) {
    struct Case {
        int samples;
        int points;
    };
    // The cases lie just below, at and well above the limit of 8192 points. At 8192 the plot
    // already counts as decimated, yet buckets of 8192 / 4096 = 2 samples keep both of them.
    for (const Case c : {Case{8191, 8191}, Case{8192, 8192}, Case{12289, 8192}}) {
        ImportSessions sessions;
        sessions.push_back(fixture::SessionOf(c.samples, false));
        WriteFile(dir.file("long.slr"), SerialiseSessionFile(sessions));
        Open(dir.file("long.slr"));
        EXPECT_EQ(form.PointCount, c.points) << c.samples;
        EXPECT_EQ(form.FullPlot, c.samples < 8192) << c.samples;
        EXPECT_EQ(Grid(1)->RowCount(), c.samples + 2) << c.samples;
    }
    // Rising values: each bucket of 3 gives its first and its last-but-one... its smallest and largest.
    EXPECT_EQ(form.DecimationList[0], 0);
    EXPECT_EQ(form.DecimationList[1], 2);
    EXPECT_EQ(form.DecimationList.back(), 12287);
}

TEST_F(ImportWindow, ClearAsksAndEmptiesEverything) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    BoxScript::Answer(IDOK);
    form.sbtnClear->Click();
    EXPECT_EQ(Boxes().back().caption, "Warning[W8002]");
    EXPECT_EQ(Boxes().back().defaultButton, IDCANCEL);
    EXPECT_TRUE(form.Empty);
    EXPECT_EQ(form.SessionCount, 0);
    EXPECT_EQ(form.PageControl->count(), 0);
    // SessionList is reached through the class and not the form, so the samples are checked apart
    // from the form's own counters.
    EXPECT_EQ(TFormImport::SessionList(0).Count(), 0);
    EXPECT_EQ(PanelText("pnlMainDataRdg"), "");
    // Tab numbers start again at 1.
    Open(dir.file("two.slr"));
    EXPECT_EQ(TabCaptions(), QStringList({"Session1", "Session2"}));
    EXPECT_NE(Grid(1), nullptr);
}

TEST_F(ImportWindow, TheWindowStaysOpenWhileBusy) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    BusyFlag = 1;
    form.close();
    EXPECT_TRUE(form.isVisible());
    BusyFlag = 0;
    // Dispatched once the flag is down, this message empties the window without a command from the
    // user.
    TMessage reset{UM_RESET_STATE};
    form.Dispatch(reset);
    EXPECT_TRUE(form.Empty);
    EXPECT_EQ(form.PageControl->count(), 0);
}

TEST_F(ImportWindow, ExportsAllSessionsAsText) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    TDlgExportForm exportForm;
    // The export command finds its dialog through this global. It is set to null after the click,
    // so that it does not outlive the local form it points to.
    DlgExportForm = &exportForm;
    QTimer::singleShot(0, &exportForm, [&] {
        exportForm.rbtnPageAll->click();
        exportForm.SetFileName(dir.file("all.csv"));
        exportForm.btnExport->click();
    });
    form.sbtnExport->Click();
    DlgExportForm = nullptr;
    EXPECT_EQ(exportForm.editPageTo->text(), "2");
    const QStringList lines = QString::fromLatin1(ReadAll(dir.file("all.csv"))).split("\r\n");
    ASSERT_EQ(lines.size(), 7); // header, 5 samples, and the end of the last line
    EXPECT_EQ(lines[0], "#item,Time,MainData,MainUnit,MainFunc,Sub Data,SubUnit,SubFunc");
    EXPECT_EQ(lines[3], "3,0:00'2.000\",2.000,,V [DC]");
    EXPECT_EQ(lines[5], "2,0:00'1.000\",1.000,,V [DC],51.00,k,Hz");

    // On a full disk the export says why and the file exported before stays.
    const QByteArray before = ReadAll(dir.file("all.csv"));
    DlgExportForm = &exportForm;
    QTimer::singleShot(0, &exportForm, [&] {
        exportForm.rbtnPageAll->click();
        exportForm.SetFileName(dir.file("all.csv"));
        exportForm.btnExport->click();
    });
    {
        // The text is longer than 100 bytes, so it cannot be written in full. The limit ends with
        // the block, before the old file is read back.
        FileSizeLimit limit(100);
        form.sbtnExport->Click();
    }
    DlgExportForm = nullptr;
    ASSERT_FALSE(Boxes().empty());
    EXPECT_TRUE(Boxes().back().text.contains(dir.file("all.csv")));
    EXPECT_EQ(Boxes().back().icon, BoxIcon::Error);
    EXPECT_EQ(ReadAll(dir.file("all.csv")), before);
}

// A From-To range is cut to the sessions there are: beside them, the file gets its header alone.
TEST_F(ImportWindow, TextOfASessionRangeHoldsOnlyTheSessionsThatExist) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    TDlgExportForm exportForm;
    DlgExportForm = &exportForm;
    // Sessions count from 1, and what lies within 1..2 is kept. The range -1..1 leaves session 1
    // with 3 samples and 2..9 leaves session 2 with 2, while 2..1, 0..0 and 3..5 leave none and
    // give the header line alone.
    const struct {
        const char* from;
        const char* to;
        int lines;
    } cases[] = {{"2", "1", 1}, {"-5", "-1", 1},    {"0", "0", 1},
                 {"3", "5", 1}, {"-1", "1", 1 + 3}, {"2", "9", 1 + 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        QTimer::singleShot(0, &exportForm, [&] {
            exportForm.rbtnPage->click();
            exportForm.editPageFrom->setText(QString::fromLatin1(c.from));
            exportForm.editPageTo->setText(QString::fromLatin1(c.to));
            exportForm.SetFileName(dir.file("range.csv"));
            exportForm.btnExport->click();
        });
        form.sbtnExport->Click();
        const QByteArray csv = ReadAll(dir.file("range.csv"));
        EXPECT_TRUE(csv.startsWith("#item,Time,"));
        EXPECT_EQ(csv.count("\r\n"), c.lines);
    }
    DlgExportForm = nullptr;
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ImportWindow, ExportWithoutAFileNameIsRefused) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    TDlgExportForm exportForm;
    DlgExportForm = &exportForm;
    // No name is set on the new form, so pressing Export raises the error.
    QTimer::singleShot(0, &exportForm, [&] { exportForm.btnExport->click(); });
    form.sbtnExport->Click();
    DlgExportForm = nullptr;
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().caption, "Error[E9013]");
}

TEST_F(ImportWindow, AFailedSaveSaysSoAndLeavesTheDataUnsaved) {
    ImportFromMeter(MeterMemory());
    FileDialogScript::Answer(dir.file("no-such-dir/out.slr"));
    form.sbtnSave->Click();
    EXPECT_EQ(Boxes().back().caption, "Error[E9005]");
    EXPECT_FALSE(form.Saved);
    // A full disk: the sessions fit the write buffer, so only its flush fails.
    WriteFile(dir.file("old.slr"), std::vector<uint8_t>{'o', 'l', 'd'});
    FileDialogScript::Answer(dir.file("old.slr"));
    const std::size_t before = Boxes().size();
    {
        FileSizeLimit limit(100);
        form.sbtnSave->Click();
    }
    ASSERT_EQ(Boxes().size(), before + 1);
    EXPECT_EQ(Boxes().back().caption, "Error[E9005]");
    EXPECT_FALSE(form.Saved);
    EXPECT_EQ(ReadAll(dir.file("old.slr")), QByteArray("old"));
    // Yes at closing saves first; the window closes once the sessions are in a file.
    BoxScript::Answer(IDYES);
    FileDialogScript::Answer(dir.file("kept.slr"));
    form.close();
    EXPECT_FALSE(form.isVisible());
    const QByteArray kept = ReadAll(dir.file("kept.slr"));
    // The imported sessions have the same shape as those of TwoSessionFile, which gives 549 bytes
    // again.
    EXPECT_EQ(kept.size(), 4 + (4 + 3 * 77) + (4 + 2 * 153));
}

TEST_F(ImportWindow, SamplesWithoutASubReadingAreLeftOutOfTheSubDisplay) {
    ImportSessions sessions;
    sessions.push_back(fixture::SessionOf(3, true));
    sessions[0][0].HasSub = 0; // a hand-made file: the first sample has no sub reading
    sessions[0][0].Sub = TBRecord{};
    sessions[0][2].Sub.Value = -5.0f;
    WriteFile(dir.file("mixed.slr"), SerialiseSessionFile(sessions));
    Open(dir.file("mixed.slr"));
    // One sample without a sub reading does not lock the sub display, as the two others have one.
    EXPECT_TRUE(form.rbtnSubData->isEnabled());
    form.rbtnSubData->click();
    EXPECT_EQ(form.PEGraph->YData[0][0], kDefaultNullDataValue);
    EXPECT_EQ(form.PEGraph->YData[0][1], 51.0f);
    EXPECT_EQ(form.SubMaxIndex, 1);
    EXPECT_EQ(form.SubMinIndex, 2);
    // The range follows the largest sub reading, 51 at index 1: 51 * 1.33 = 67.83.
    EXPECT_EQ(form.YMax, 51.0f * 1.33f);
    // After the cursor is placed on sample 0, the handler is called directly to fill the panels
    // for it.
    form.PEGraph->CursorPoint = 0;
    form.PEGraphCursorMoved(nullptr);
    EXPECT_EQ(PanelText("pnlSubDataRdg"), "");
    EXPECT_EQ(PanelText("pnlMainDataRdg"), "0.000V [DC]");
}

TEST_F(ImportWindow, GraphsGoToAFileAndToThePrinterSessionBySession) {
    ImportSessions sessions;
    for (int i = 0; i < 3; ++i) sessions.push_back(fixture::SessionOf(4, false));
    WriteFile(dir.file("three.slr"), SerialiseSessionFile(sessions));
    Open(dir.file("three.slr"));
    // Session 1 is outside the range printed below, so the checks at the end can show that the
    // window returns to it.
    form.sbtnFirstPage->Click();
    TDlgExportForm exportForm;
    DlgExportForm = &exportForm;
    QTimer::singleShot(0, &exportForm, [&] {
        exportForm.rbtnBitMap->click();
        exportForm.rbtnFile->click();
        exportForm.SetFileName(dir.file("chart.bmp"));
        exportForm.btnExport->click();
    });
    form.sbtnExport->Click();
    EXPECT_TRUE(QFile::exists(dir.file("chart.bmp")));

    PrintScript::Start();
    SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    SharedPrinter().setOutputFileName(dir.file("print.pdf"));
    QStringList printedTitles;
    QTimer::singleShot(0, &exportForm, [&] {
        exportForm.rbtnMetaFile->click();
        exportForm.rbtnPrinter->click();
        exportForm.rbtnPage->click();
        exportForm.editPageFrom->setText("2");
        exportForm.editPageTo->setText("7");
        exportForm.btnExport->click();
    });
    form.sbtnExport->Click();
    PrintScript::Stop();
    // The printer is shared, so its file name is reset to keep later printing out of this file.
    SharedPrinter().setOutputFileName(QString());
    DlgExportForm = nullptr;
    // Sessions 2 and 3 (the range is kept inside the sessions held): two sheets of one printout.
    EXPECT_EQ(PdfPages(ReadAll(dir.file("print.pdf"))), 2);
    EXPECT_EQ(form.CurrentSession, 0);
    EXPECT_EQ(form.PEGraph->MainTitle, "Session 1");
    EXPECT_EQ(form.PEGraph->ViewingStyle, gColor);
}

TEST_F(ImportWindow, AMemoryOfMoreThan999SessionsShowsTheFirst999AndSaysSo) {
    // One session more than can be shown. The first gets a sample; the others stay without one and
    // still count and get a tab.
    std::vector<fixture::Session> sessions(1000);
    sessions[0].main = {Reading(1)};
    ImportFromMeter(fixture::Image(sessions));
    EXPECT_EQ(form.SessionCount, 999);
    EXPECT_EQ(form.PageControl->count(), 999);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, "The meter holds 1000 sessions; only the first 999 are shown.");
    QApplication::processEvents(); // as the window's event loop does after the import
}

TEST_F(ImportWindow, ShownModallyItAsksAtExitAndDiscardsTheSessions) {
    // The fixture has already shown the window, and Qt applies modality when a window is shown, so
    // it has to be hidden first.
    form.hide();
    // Runs inside the modal loop, and ShowModal returns once Exit has closed the window.
    QTimer::singleShot(0, &form, [this] {
        ImportFromMeter(MeterMemory());
        BoxScript::Answer(IDNO);
        form.miExit->trigger();
    });
    form.ShowModal();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Boxes().back().caption, "Warning[W8003]");
    EXPECT_EQ(form.SessionCount, 0);
    EXPECT_EQ(form.PageControl->count(), 0);
    EXPECT_EQ(TFormImport::SessionList(1).Count(), 0);
}

TEST_F(ImportWindow, PrintsThisPageThroughThePrintDialog) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    PrintScript::Start();
    SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    SharedPrinter().setOutputFileName(dir.file("page.pdf"));
    form.miPrintThisPage->trigger();
    EXPECT_EQ(PrintScript::Shown(), 1);
    PrintScript::Stop();
    SharedPrinter().setOutputFileName(QString());
    EXPECT_TRUE(QFile::exists(dir.file("page.pdf")));
    EXPECT_EQ(form.PEGraph->ViewingStyle, gColor);
}

TEST_F(ImportWindow, ABadBlockChecksumIsAskedAgainAndTheImportGoesOn) {
    // This entry lets block 0 through, so that the spoilt one falls on block 1.
    emulated.cable.QueueMemoryFault({4, false}, 1);
    emulated.cable.QueueMemoryFault({4, true}, 1); // block 1 arrives spoilt once
    ImportFromMeter(MeterMemory());
    const auto arguments = emulated.cable.MemoryArguments();
    ASSERT_GE(arguments.size(), 4u);
    EXPECT_EQ(arguments[1], kNextBlockArgument);
    EXPECT_EQ(arguments[2], kRepeatBlockArgument);
    // The repeated block adds one request to the usual 42, and the import carries on without a box
    // beyond its question.
    EXPECT_EQ(arguments.size(), 43u);
    EXPECT_EQ(form.SessionCount, 2);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(ImportWindow, ASilentFirstBlockEmptiesTheWindowWithoutProgress) {
    WriteFile(dir.file("two.slr"), TwoSessionFile());
    Open(dir.file("two.slr"));
    SetCableWaits(EmulatedCable::Short());
    // Three silent answers match the three tries, after which the import gives up.
    emulated.cable.QueueMemoryFault({0, false}, 3);
    // Emptied beforehand, so that a text found here afterwards would show that the progress window
    // had been set up.
    msgForm.MsgPanel->clear();
    ImportFromMeter(MeterMemory());
    EXPECT_EQ(emulated.cable.MemoryArguments().size(), 3u); // three tries of 0x52 0x88
    EXPECT_EQ(Boxes().back().caption, "Error[E9016]");
    EXPECT_TRUE(form.Empty);
    EXPECT_EQ(form.PageControl->count(), 0);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_EQ(msgForm.MsgPanel->text(), ""); // the progress window was never set up
}
