// Filling the 71w max/min window: the meter's dump on a scripted port and from the emulated meter
// on the socket backend, with its faults and the progress window's Abort, and the ".mmr" files.
#include "MaxMinWindowFixture.h"

#include "series/polled/71w/Rs6232wctrl.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <numeric>
#include <vector>

namespace {

using namespace maxmin71w;
using serial::FakeEvent;

// Reads are counted from 0, so read 19 fetches the first data byte, and with three pairs read 37
// fetches the first checksum byte.
constexpr int kHeaderReads = 19;

// Joins the pairs in the order given, six bytes each, so three pairs make 18 data bytes.
dump71w::Bytes PairsData(std::initializer_list<std::array<uint8_t, 6>> pairs) {
    dump71w::Bytes data;
    for (const auto& p : pairs) data.insert(data.end(), p.begin(), p.end());
    return data;
}

// Three volt pairs: a dump of L = 88.
dump71w::Bytes ThreeVoltPairs() {
    // Values are in tenths: 5000 shows as 500.0V and 800 as 080.0V. Maxima rise and minima fall,
    // so both extremes lie in the last pair.
    return dump71w::Dump(1, 0, 0,
                         PairsData({dump71w::Pair({5000}, {1000}), dump71w::Pair({5100}, {900}),
                                    dump71w::Pair({5200}, {800})}));
}

// Reads the last three bytes, lowest first: 0x10, 0x02, 0x00 give 16 + 512 = 528. The dump must
// hold at least three bytes, or the index wraps round.
uint32_t ChecksumOfDump(const dump71w::Bytes& d) {
    return d[d.size() - 3] + (uint32_t{d[d.size() - 2]} << 8) + (uint32_t{d[d.size() - 1]} << 16);
}

// Runs action once, when the widget is shown.
class OnShow : public QObject {
public:
    // The widget is watched but not owned, and this object must still exist when the widget is
    // shown, as Qt drops a filter once it is destroyed.
    OnShow(QWidget* widget, std::function<void()> action) : action_(std::move(action)) {
        widget->installEventFilter(this);
    }
    // A filter sees the event before the widget handles it, so an action that needs the window
    // fully up has to post its work with a zero timer.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && action_) {
            watched->removeEventFilter(this);
            // The action is moved out before it is called, so showing the widget again from inside
            // it cannot run it twice.
            std::exchange(action_, {})();
        }
        // False passes the event on, so the widget still gets its Show.
        return false;
    }

private:
    std::function<void()> action_;
};

TEST_F(MaxMinWindow, ImportsThreePairsOfTheMeterAMinuteApart) {
    const dump71w::Bytes bytes = ThreeVoltPairs();
    QString lastDetail;
    bool lockedDuringDump = false;
    // The hook runs inside the import's own read loop, the one place where the state during a dump
    // can be seen. It stores what it finds, and the checks follow after the import.
    onRead = [&](int read) {
        if (read == kHeaderReads + 4) { // a data byte
            // The bar's 21 steps are the 18 data bytes and 3 checksum bytes; the header is not
            // counted. Exit stays enabled while the other commands are locked.
            lockedDuringDump = msgForm.isVisible() && BusyFlag == 1 && !form.sbtnOpen->isEnabled() &&
                               !form.sbtnImport->isEnabled() && !form.miGraphLineColor->isEnabled() &&
                               !form.miPrinterSetup->isEnabled() && form.miExit->isEnabled() &&
                               msgForm.MsgPanel->text() == "[W8012] Acquiring  data from DMM ... please wait ..." &&
                               msgForm.ProgressBar->maximum() == 21;
        }
        // At this read the 18 data bytes are in and no checksum byte is counted yet, so the sum on
        // the label must already equal the one the dump carries.
        if (read == kHeaderReads + 18) lastDetail = msgForm.Label1->text(); // the first checksum byte
    };
    Import(bytes);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Warning[W8010]");
    EXPECT_EQ(Boxes()[0].text, "All existing data in buffer will be destroyed.\nDo you really want to proceed?");
    EXPECT_EQ(Boxes()[0].buttons, BoxButtons::YesNo);
    // No is the default, so pressing Enter by habit keeps the old data.
    EXPECT_EQ(Boxes()[0].defaultButton, IDNO);
    EXPECT_TRUE(lockedDuringDump);
    EXPECT_EQ(lastDetail, QStringLiteral("Bytes read : 18 of 21, Chksum: %1").arg(ChecksumOfDump(bytes)));

    ASSERT_EQ(form.MaxMinList.size(), 3u);
    EXPECT_EQ(Cell(0, 1), "0:00'");
    EXPECT_EQ(Cell(1, 1), "0:01'");
    EXPECT_EQ(Cell(2, 1), "0:02'");
    EXPECT_EQ(Cell(0, 2), "500.0V");
    EXPECT_EQ(Cell(2, 3), "080.0V");
    // The grid has one row more than there are records; an empty window still has one.
    EXPECT_EQ(Grid()->rowCount(), 4);
    EXPECT_EQ(form.BufferEmpty, 0);
    // Imported records count as unsaved until they are written to a file.
    EXPECT_EQ(form.DataSaved, 0);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_FALSE(msgForm.isVisible());
    EXPECT_EQ(msgForm.MsgPanel->text(), "[W8013] Processing data ... please wait ...");
    EXPECT_EQ(msgForm.ProgressBar->maximum(), 32);
    EXPECT_TRUE(form.sbtnSave->isEnabled());
    EXPECT_TRUE(form.miPrintThisPage->isEnabled());
    // The cursor stays on the last record; the extremes are the last maximum and the last minimum.
    EXPECT_EQ(int(form.PEGraph->CursorPoint), 2);
    EXPECT_EQ(Text("PnlHiReadingData"), "520.0");
    EXPECT_EQ(Text("PnlHiTime"), "0:02'");
    EXPECT_EQ(Text("MaxDataPanel"), "520.0");
    EXPECT_EQ(Text("MinDataPanel"), "080.0");
    // The first series of the graph holds the maxima: 5100 in the second pair is 510.0.
    EXPECT_FLOAT_EQ(form.PEGraph->YData[0].At(1), 510.0f);

    // Purge, RTS up for 2 s, then one byte a read: header, data, checksum.
    const auto& log = device->Log();
    // The purge has to come before RTS goes up. It clears stale bytes, and a later one could throw
    // away the start of the dump.
    const auto purge = std::find_if(log.begin(), log.end(), [](const FakeEvent& e) { return e.kind == FakeEvent::Kind::Purge; });
    ASSERT_NE(purge, log.end());
    EXPECT_EQ(purge->buffer, serial::Buffer::Receive);
    const auto pulses = device->Pulses(serial::Line::Rts);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].lengthMs, 2000u);
    EXPECT_GE(pulses[0].startMs, purge->timeMs);
    // That is 40 reads, with none past the last checksum byte.
    EXPECT_EQ(reads, 19 + 18 + 3);
    // Raising RTS is the whole request; no command is sent to the meter.
    EXPECT_TRUE(device->Written().empty());
}

TEST_F(MaxMinWindow, NoToTheQuestionLeavesTheWindowAsItWas) {
    OpenRecords(Records({5, 10}, {1, 2}));
    // A good dump is ready, so an import that went ahead in spite of No would replace the two
    // records.
    dump = ThreeVoltPairs();
    BoxScript::Answer(IDNO);
    form.miImport->trigger();
    EXPECT_EQ(form.MaxMinList.size(), 2u);
    EXPECT_EQ(form.DataSaved, 1);
    // No RTS pulse means the import stopped before it touched the line.
    EXPECT_TRUE(device->Pulses(serial::Line::Rts).empty());
}

TEST_F(MaxMinWindow, ADumpOfNoPairsLeavesZeroRecordsMarkedUnsaved) {
    Import(dump71w::Dump(1, 0, 0, {}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(form.MaxMinList.empty());
    // A valid dump without pairs is a success: the buffer counts as filled though the list is
    // empty, and the graph has 0 points. After a failed import BufferEmpty is 1 and the graph has
    // its 200 blank points.
    EXPECT_EQ(form.BufferEmpty, 0);
    EXPECT_EQ(form.DataSaved, 0);
    EXPECT_EQ(form.PEGraph->Points, 0);
    EXPECT_TRUE(form.sbtnSave->isEnabled());
    EXPECT_EQ(reads, 19 + 3);
    // Even zero records are unsaved data, so closing the window asks first.
    BoxScript::Answer(IDNO);
    form.close();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, "Warning[W8003]");
}

TEST_F(MaxMinWindow, AFailedDumpEmptiesTheWindowAndSaysWhy) {
    struct Case {
        const char* name;
        dump71w::Bytes dump;
        const char* caption;
        const char* text;
        BoxIcon icon;
    };
    const dump71w::Bytes good = ThreeVoltPairs();
    const auto shortHeader = dump71w::Header(69, 1);
    // The box depends on how far the dump got. Twelve bytes end inside the header and count as no
    // data; 25 end six bytes into the data and count as a broken transmission. A lost last
    // checksum byte is reported as a wrong checksum, not as a broken connection.
    const Case cases[] = {
        {"silent", {}, "Error[E9010]",
         "No data received.\nPlease check communication port selection and wire connection.", BoxIcon::Error},
        {"cut in the header", dump71w::Bytes(good.begin(), good.begin() + 12), "Error[E9010]",
         "No data received.\nPlease check communication port selection and wire connection.", BoxIcon::Error},
        {"cut in the data", dump71w::Bytes(good.begin(), good.begin() + 25), "Error[E9012]",
         "Transmission/connection error.", BoxIcon::Error},
        {"shorter than a dump", dump71w::Bytes(shortHeader.begin(), shortHeader.end()), "Error[E9012]",
         "Transmission/connection error.", BoxIcon::Error},
        {"wrong checksum", dump71w::Dump(1, 0, 0, PairsData({dump71w::Pair({5000}, {1000})}), 1), "Error[E9015]",
         "Check sum is error.\nRetry again.", BoxIcon::None},
        {"checksum byte missing", dump71w::Bytes(good.begin(), good.end() - 1), "Error[E9015]",
         "Check sum is error.\nRetry again.", BoxIcon::None},
    };
    for (const Case& c : cases) {
        // Two records are loaded first, so an empty window afterwards shows that a failed import
        // also discards what was there before.
        OpenRecords(Records({5, 10}, {1, 2}));
        BoxScript::Clear();
        Import(c.dump);
        const auto shown = Boxes();
        // The question comes first, then the error.
        ASSERT_EQ(shown.size(), 2u) << c.name;
        EXPECT_EQ(shown[1].caption, c.caption) << c.name;
        EXPECT_EQ(shown[1].text, c.text) << c.name;
        EXPECT_EQ(shown[1].icon, c.icon) << c.name;
        EXPECT_EQ(shown[1].buttons, BoxButtons::Ok) << c.name;
        ExpectEmpty(c.name);
        device->Advance(3000); // what is left of a cut dump has come and gone
        // Without this, late bytes of one case could turn up in the next.
        port->Purge(serial::Buffer::Receive);
    }
}

TEST_F(MaxMinWindow, AbortDuringTheDumpOrTheDecodingLeavesNothing) {
    struct Case {
        const char* name;
        int abortAtRead;
        bool afterTheRead; // the click comes when the loop next lets messages run
    };
    // Read 24 is the sixth data byte. Read 39 is the last checksum byte, so a click posted there
    // is handled after the reading, while the pairs are decoded.
    for (const Case c : {Case{"a data byte", kHeaderReads + 5, false}, Case{"the decoding", kHeaderReads + 18 + 2, true}}) {
        OpenRecords(Records({5, 10}, {1, 2}));
        BoxScript::Clear();
        onRead = [&](int read) {
            if (read != c.abortAtRead) return;
            if (c.afterTheRead)
                QTimer::singleShot(0, &msgForm, [this] { msgForm.bbtnAbort->click(); });
            else
                msgForm.bbtnAbort->click();
        };
        Import(ThreeVoltPairs());
        EXPECT_EQ(Boxes().size(), 1u) << c.name << ": only the question";
        ExpectEmpty(c.name);
        // Reads count from 0, so an abort at read 24 means 25 reads were made; one more would show
        // that the import read on after the abort.
        EXPECT_LE(reads, c.abortAtRead + 1) << c.name;
        device->Advance(3000);
        port->Purge(serial::Buffer::Receive);
    }
}

TEST_F(MaxMinWindow, OpensFilesOfAnyLengthAsTheirWholeRecords) {
    const auto records = Records({5, 10, 8}, {1, -2, 3});
    const QString whole = WriteFile(QStringLiteral("three.mmr"), records);
    QByteArray bytes = ReadAll(whole);
    struct Case {
        int length;
        int records;
    };
    // A record takes 136 bytes and a partial one at the end is dropped without a box: 135 bytes
    // give none, 300 give two with 28 left over, 408 give three.
    for (const Case c : {Case{135, 0}, Case{300, 2}, Case{408, 3}}) {
        const QString path = dir.file(QStringLiteral("len%1.mmr").arg(c.length));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(c.length));
        // Closing flushes the bytes to disk before the window opens the file.
        file.close();
        Open(path);
        EXPECT_TRUE(Boxes().empty()) << c.length;
        EXPECT_EQ(static_cast<int>(form.MaxMinList.size()), c.records) << c.length;
        EXPECT_EQ(form.BufferEmpty, 0) << c.length;
        EXPECT_EQ(form.DataSaved, 1) << c.length;
        EXPECT_EQ(Grid()->rowCount(), c.records + 1) << c.length;
        // Both %1 markers take the same number, so two records read "2 of 2".
        EXPECT_EQ(msgForm.Label1->text(), QStringLiteral("Reading Data : %1 of %1").arg(c.records)) << c.length;
        EXPECT_FALSE(msgForm.isVisible()) << c.length;
        EXPECT_TRUE(msgForm.bbtnAbort->isEnabled()) << c.length;
    }
    const auto opened = FileDialogScript::Shown().back();
    EXPECT_EQ(opened.kind, TFileDialog::Open);
    EXPECT_EQ(opened.defaultExt, "mmr");
    EXPECT_EQ(opened.fileName, "");
    EXPECT_EQ(opened.filter, "Max Min record files(*.mmr)|*.mmr");
    EXPECT_EQ(msgForm.MsgPanel->text(), "[W8006] Adding data into buffer. Please wait...");

    // A file that cannot be opened changes nothing.
    Open(dir.file(QStringLiteral("missing.mmr")));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error[E9004]");
    EXPECT_EQ(Boxes()[0].text, "File open error.");
    // The three records of the 408-byte file, opened last, are still there.
    EXPECT_EQ(form.MaxMinList.size(), 3u);
    // A cancelled dialog neither.
    FileDialogScript::Cancel();
    form.sbtnOpen->Click();
    EXPECT_EQ(form.MaxMinList.size(), 3u);
}

TEST_F(MaxMinWindow, AnOpenThatIsAbortedOrCannotReadToTheEndLeavesNothing) {
    const QString path = WriteFile(QStringLiteral("five.mmr"), Records({1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}));
    // Abort at the first record: the commands are locked while the file is read.
    bool locked = false;
    // The progress window appears while the file is being read. The click is posted from its Show
    // event, so it lands when the reading loop next lets messages run.
    OnShow abort(&msgForm, [&] {
        QTimer::singleShot(0, &msgForm, [&] {
            locked = BusyFlag == 1 && !form.sbtnOpen->isEnabled() && !form.sbtnImport->isEnabled() &&
                     !form.miOpen->isEnabled() && form.miExit->isEnabled();
            msgForm.bbtnAbort->click();
        });
    });
    Open(path);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(Boxes().empty());
    ExpectEmpty("aborted");

    // The file shrinks once it is open.
    OnShow shrink(&msgForm, [&] { QFile::resize(path, 136); });
    // The file drops from five records, 680 bytes, to one. The record that can still be read is
    // not kept either. The abort hook above removed itself when it ran, so it does not fire here.
    Open(path);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error[E9004]");
    ExpectEmpty("shrunk");
}

TEST_F(MaxMinWindow, SavedRecordsOpenAgainAsTheyWere) {
    Import(ThreeVoltPairs());
    const QString path = dir.file(QStringLiteral("saved.mmr"));
    FileDialogScript::Answer(path);
    form.miSaveAs->trigger();
    const auto saved = FileDialogScript::Shown().back();
    EXPECT_EQ(saved.kind, TFileDialog::Save);
    // Imported records have no file name yet, so the dialog suggests this one.
    EXPECT_EQ(saved.fileName, "Untitled.mmr");
    EXPECT_EQ(saved.defaultExt, "mmr");
    EXPECT_EQ(saved.filter, "Max Min record files(*.mmr)|*.mmr");
    EXPECT_TRUE(saved.overwritePrompt);
    EXPECT_EQ(QFileInfo(path).size(), 3 * 136);
    EXPECT_EQ(form.DataSaved, 1);
    // The cells are compared as displayed text, which covers times and units as well as values.
    QStringList before;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) before << Cell(r, c);

    Open(path);
    QStringList after;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) after << Cell(r, c);
    EXPECT_EQ(after, before);
    EXPECT_FLOAT_EQ(form.MaxMinList[2].Min.Value, 80.0f);
    // The one box is the import's question: after the save nothing is unsaved, so opening a file
    // over the records does not ask.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(MaxMinWindow, AFailedSaveSaysSoAndKeepsTheRecordsUnsaved) {
    Import(ThreeVoltPairs());
    // The directory does not exist, so the file cannot be created.
    FileDialogScript::Answer(dir.file(QStringLiteral("no/such/dir/x.mmr")));
    form.sbtnSave->Click();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, "Error[E9005]");
    EXPECT_EQ(Boxes()[1].text, "File save error.");
    EXPECT_EQ(form.DataSaved, 0);
    // The records are still unsaved, so closing asks, and Cancel keeps the window open.
    BoxScript::Answer(IDCANCEL);
    form.close();
    EXPECT_EQ(Boxes().back().caption, "Warning[W8003]");
    EXPECT_TRUE(form.isVisible());
}

// The emulated meter on the serial layer's socket backend, at the link's 2400 baud.
TEST_F(MaxMinWindow, ImportsTheDumpOfTheEmulatedMeter) {
    EmulatedSerialMeter emulated(serialemu::MeterKind::Pt71w, serialemu::LineKind::Socket);
    ASSERT_TRUE(emulated.meter.Ready()) << emulated.meter.Error();
    emulated.meter.Load("dump function=3 variant=1\npair max=1234 min=1000 count=3\ndumpfault badsum\n");
    // The form was built on this member; assigning it puts the emulated meter behind the window in
    // place of the scripted device.
    port = series::pt71w::OpenLinkPort(1);
    ASSERT_NE(port, nullptr);

    // The first dump comes with a wrong checksum, the second whole.
    BoxScript::Answer(IDYES);
    form.sbtnImport->Click();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, "Error[E9015]");
    ExpectEmpty("wrong checksum");
    BoxScript::Answer(IDYES);
    form.sbtnImport->Click();
    // Question and error from the first import, then the second one's question: a failed import
    // leaves the window ready for another try.
    ASSERT_EQ(Boxes().size(), 3u);
    ASSERT_EQ(form.MaxMinList.size(), 3u);
    EXPECT_EQ(Cell(2, 1), "0:02'");
    EXPECT_TRUE(Cell(0, 2).endsWith(" Ohm")) << Cell(0, 2).toStdString();
    EXPECT_EQ(form.MaxMinList[0].Max.Code, 384);

    // The meter saw RTS held up for two seconds each time, and nothing written. Its thread logs the
    // last lowering on its own time.
    const auto longRaises = [&] {
        // The event that lowers RTS carries how long it was held up. The limit of 1000 ms leaves
        // out short changes of the line.
        std::vector<serialemu::LineEvent> raises;
        for (const serialemu::LineEvent& e : emulated.meter.Log())
            if (e.kind == serialemu::LineEvent::Kind::Control && e.line == serial::Line::Rts && !e.rts &&
                e.heldMs >= 1000)
                raises.push_back(e);
        return raises;
    };
    EXPECT_TRUE(WaitUntil([&] { return longRaises().size() >= 2; }));
    const auto raises = longRaises();
    // The wait above is content with two or more, so the exact count is checked here.
    EXPECT_EQ(raises.size(), 2u);
    // This runs in real time, so 1850 to 2150 ms is accepted.
    for (const serialemu::LineEvent& e : raises) EXPECT_NEAR(e.heldMs, 2000, 150);
    for (const serialemu::LineEvent& e : emulated.meter.Log())
        if (e.kind == serialemu::LineEvent::Kind::Received) ADD_FAILURE() << "the import wrote to the port";
    CloseLinkPort(port);
}

} // namespace
