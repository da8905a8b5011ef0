// The 71w program against the emulated meter on the socket line, which hears RTS as a meter on a
// wire does: the link lowers RTS, every poll raises it for 5 ms, and the meter's frames reach the
// panels; a meter that falls silent brings the no-data window; a session records, saves, imports
// the max/min pairs, saves and reopens them and ends with nothing lost.
#include "displays/PanelText.h"
#include "platform/ui/SpeedButton.h"
#include "series/polled/71w/Program71w.h"
#include "series/polled/71w/UnitImportMain.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/SerialRecords.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace series::streaming {

namespace {

using serialemu::LineEvent;

constexpr int kGenerousMs = 10000;

class Pt71wProgram : public testing::Test {
protected:
    void TearDown() override { DestroyProgramWindows(); }

    void StartLinked(const std::string& script) {
        CreateProgramWindows(program);
        ASSERT_NE(PortHandle, nullptr) << "COM2 opened";
        meter.meter.Play(script);
        meter.meter.ClearLog();
        FormMain->sbtnLink->click();
        ASSERT_TRUE(FormMain->sbtnLink->Down());
    }

    static bool Showing(const char* value) {
        return WaitUntil([value] { return PanelText(DigitalMeterForm->DataPanel) == value; }, kGenerousMs);
    }

    std::vector<LineEvent> RtsMoves() const {
        std::vector<LineEvent> moves;
        for (const LineEvent& e : meter.meter.Log())
            if (e.kind == LineEvent::Kind::Control && e.line == serial::Line::Rts) moves.push_back(e);
        return moves;
    }

    ScratchDir dir;
    ScriptedBoxes boxes;
    EmulatedSerialMeter meter{serialemu::MeterKind::Pt71w, serialemu::LineKind::Socket, 2};
    SerialProgram program = pt71w::Description();
};

} // namespace

TEST_F(Pt71wProgram, PollsTheMeterByRtsPulsesAndShowsItsReadings) {
    StartLinked("reading main=123.4 code=5 count=3\n"
                "reading main=12.34 code=0x400 k count=3\n"
                "reading main=\" 25C\"\n"
                "hold\n");
    ASSERT_TRUE(Showing("123.4"));
    EXPECT_EQ(PanelText(DigitalMeterForm->FuncPanel), "V");
    EXPECT_EQ(PanelText(DigitalMeterForm->pnlAcDc), "AC");
    ASSERT_TRUE(Showing("12.34"));
    EXPECT_EQ(PanelText(DigitalMeterForm->UnitPanel), "K");
    EXPECT_EQ(PanelText(DigitalMeterForm->FuncPanel), "Hz");
    ASSERT_TRUE(Showing("025"));
    EXPECT_EQ(FormMain->FailCount, 0);

    // RTS was low from the open on (the link's lowering moves nothing); each poll raised it for
    // about 5 ms.
    const auto moves = RtsMoves();
    ASSERT_GE(moves.size(), 4u);
    int pulses = 0;
    for (size_t i = 0; i + 1 < moves.size(); i += 2) {
        EXPECT_TRUE(moves[i].rts) << i;
        EXPECT_FALSE(moves[i + 1].rts) << i;
        EXPECT_GE(moves[i + 1].heldMs, 4.0) << i;
        EXPECT_LT(moves[i + 1].heldMs, 200.0) << i;
        ++pulses;
    }
    EXPECT_GE(pulses, 2);
}

TEST_F(Pt71wProgram, ASilentMeterBringsTheNoDataWindowAndAbortUnlinks) {
    StartLinked("reading main=1.234 code=4\nsilent 1000\n");
    ASSERT_TRUE(Showing("1.234"));
    bool seen = false;
    WhileModal(AutoMsgForm, [&] {
        seen = true;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        AutoMsgForm->bbtnAbort->click();
    });
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }, 3 * kGenerousMs));
    EXPECT_TRUE(seen);
    EXPECT_EQ(PanelText(DigitalMeterForm->DataPanel), "1.234");
}

TEST_F(Pt71wProgram, ASessionRecordsImportsThePairsAndKeepsBothFiles) {
    ScriptedFileDialogs dialogs;
    StartLinked("dump function=1\n"
                "pair max=1234 min=1180 count=3\n"
                "reading main=123.4 code=5\n"
                "hold\n");
    ASSERT_TRUE(Showing("123.4"));

    // Three samples at full speed, saved as a .g51 file of 68-byte records.
    auto* recorder = GraphicalForm;
    recorder->sbtnRecordStart->Click();
    ASSERT_TRUE(WaitUntil([] { return DataBuffer.Count() >= 3; }, 3 * kGenerousMs));
    recorder->sbtnRecordStop->Click();
    const int samples = DataBuffer.Count();
    const QString g51 = dir.path() + "/session.g51";
    FileDialogScript::Answer(g51);
    recorder->sbtnSaveFile->Click();
    EXPECT_FALSE(recorder->Unsaved);
    EXPECT_EQ(QFileInfo(g51).size(), 68 * samples);

    // The import releases the link; the meter's dump fills the max/min window, which saves the
    // pairs and opens them again.
    auto* pairs = pt71w::FormImport;
    const QString mmr = dir.path() + "/pairs.mmr";
    WhileModal(pairs, [&] {
        BoxScript::Answer(IDYES);
        pairs->sbtnImportClick();
        ASSERT_EQ(pairs->MaxMinList.size(), 3u);
        FileDialogScript::Answer(mmr);
        pairs->sbtnSaveClick();
        EXPECT_EQ(QFileInfo(mmr).size(), 3 * 136);
        const auto saved = pairs->MaxMinList;
        FileDialogScript::Answer(mmr);
        pairs->sbtnOpenClick();
        ASSERT_EQ(pairs->MaxMinList.size(), saved.size());
        EXPECT_FLOAT_EQ(pairs->MaxMinList[2].Max.Value, saved[2].Max.Value);
        EXPECT_FLOAT_EQ(pairs->MaxMinList[2].Min.Value, saved[2].Min.Value);
        EXPECT_EQ(pairs->DataSaved, 1);
        pairs->close();
    });
    recorder->sbtnImport->Click();
    EXPECT_FALSE(FormMain->sbtnLink->Down());
    EXPECT_EQ(DataBuffer.Count(), samples) << "the recorder keeps its samples";

    // Both are saved: the program ends without a question.
    EXPECT_TRUE(FormMain->close());
    for (const BoxRecord& box : BoxScript::Shown())
        EXPECT_EQ(box.caption, "Warning[W8010]") << "only the import asked: " << box.caption.toStdString();
}

} // namespace series::streaming
