// The 6232w logging memory read against the emulated meter: status, header and blocks, with the
// commands the meter saw, and the ends of a read that fails or is given up.
#include "series/polled/6232w/LoggerRead.h"

#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace series::pt6232w;

// The command bytes counted in the meter's log: the first asks for block 0, the second for the
// block that follows. The at= values in the scripts name the same bytes.
constexpr uint8_t kFirstBlockByte = 0x4E, kNextBlockByte = 0x52;

// Connects the reader to an emulated meter through a real port handle. A new fixture is built for
// each test, so the hooks start empty and a test sets just those it watches.
class LoggerReadOnEmulator : public testing::Test {
protected:
    void SetUp() override {
        // The waits are shared state outside the fixture. The short pause keeps a read of 129
        // blocks quick and has to be undone in TearDown.
        CurrentLoggerReadWaits().BlockPauseMs = 1;
        ASSERT_TRUE(emulated.meter.Ready()) << emulated.meter.Error();
        port = series::pt6232w::OpenLinkPort(1);
        ASSERT_NE(port, nullptr);
    }
    // The port is closed while the emulator still exists, as members are destroyed after TearDown.
    // The waits then return to their defaults, also when SetUp stopped at a failed assertion,
    // because the test framework still runs TearDown.
    void TearDown() override {
        CloseLinkPort(port);
        CurrentLoggerReadWaits() = {};
    }

    // Transactions of a command: it goes out twice in each.
    int Transactions(uint8_t command) const {
        // Counts the byte over all received events, since one event may hold several bytes.
        // Clearing the log before a case keeps the commands of earlier reads out of the count.
        long sent = 0;
        for (const auto& event : emulated.meter.Log())
            if (event.kind == serialemu::LineEvent::Kind::Received)
                sent += std::count(event.bytes.begin(), event.bytes.end(), command);
        return static_cast<int>(sent / 2);
    }

    // The test's script comes after the reset lines, so it can override them, for example with
    // another status. The hooks are taken from the fixture and must be set before the call.
    LoggerRead Read(const std::string& script) {
        // Each read starts from an idle meter with an empty memory.
        emulated.meter.Play("pace 200\nstatus idle\nlogger\n" + script);
        return ReadLoggerMemory(MeterLink(port.get()), hooks);
    }

    ScriptedBoxes boxes;
    EmulatedSerialMeter emulated{serialemu::MeterKind::Pt6232w, serialemu::LineKind::Socket};
    TPortHandle port;
    LoggerReadHooks hooks;
};

// Block 0 is asked for by its own command and the others by the next-block command, so 129 blocks
// need 128 of those and a single block needs none.
TEST_F(LoggerReadOnEmulator, HeaderThenEveryBlock) {
    struct Case {
        const char* script;
        int64_t records, length, blocks;
        int nextBlocks;
    };
    const Case cases[] = {
        {"logger function=3\nrecord r0=0 r1=4 value=1234\n", 1, 230, 1, 0},
        {"logger function=3\nrecord r0=0 r1=4 value=1234 count=2\n", 2, 236, 1, 0},
        {"logger function=1 page=1 end=1\nrecord value=1 count=10886\n", 10886, 65544, 129, 128},
    };
    for (const Case& c : cases) {
        emulated.meter.ClearLog();
        // The hooks refer to these locals, which end with each pass. All three hooks are therefore
        // set anew before the next read.
        int64_t lastByte = 0, blocksRead = 0;
        std::optional<LoggerHeader> announced;
        // The count starts at 1 with the first byte of the block reading; the bytes read earlier
        // for the header are not reported. The total covers whole blocks, so one record of 230
        // bytes still gives 512.
        hooks.ByteRead = [&](int64_t read, int64_t total) {
            EXPECT_EQ(read, lastByte + 1);
            EXPECT_EQ(total, c.blocks * 0x200);
            lastByte = read;
        };
        hooks.BlockRead = [&] { ++blocksRead; };
        hooks.HeaderRead = [&](const LoggerHeader& h) { announced = h; };
        const LoggerRead read = Read(c.script);
        ASSERT_EQ(read.End, LoggerReadEnd::Read) << c.script;
        ASSERT_TRUE(announced);
        EXPECT_EQ(announced->RecordCount, c.records);
        EXPECT_EQ(read.Header.TransferLength, c.length);
        EXPECT_EQ(read.Image.size(), static_cast<std::size_t>(c.blocks) * 0x200);
        EXPECT_EQ(lastByte, c.blocks * 0x200);
        EXPECT_EQ(blocksRead, c.blocks);
        // Block 0 comes twice: for the header, then as the first block.
        EXPECT_EQ(Transactions(kFirstBlockByte), 2);
        EXPECT_EQ(Transactions(kNextBlockByte), c.nextBlocks);
        const auto records = UnpackLoggerMemory(read.Header, read.Image);
        ASSERT_TRUE(records);
        EXPECT_EQ(records->size(), static_cast<std::size_t>(c.records) * 6);
    }
}

// The counts show how far each read came. A failed or busy status stops it before any block
// command, and a bad header after one request for block 0. The last case has 100 records, 224 +
// 600 = 824 bytes or two blocks, and breaks off in the second. No image is returned there,
// although block 0 had arrived whole.
TEST_F(LoggerReadOnEmulator, EndsOfAReadThatFails) {
    struct Case {
        const char* script;
        LoggerReadEnd end;
        int firstBlocks, nextBlocks; // transactions the meter saw
    };
    const Case cases[] = {
        {"echo none at=0x5A\n", LoggerReadEnd::StatusFailed, 0, 0},
        {"status logging\n", LoggerReadEnd::Logging, 0, 0},
        {"cut 100 at=0x4E\n", LoggerReadEnd::HeaderFailed, 1, 0},
        {"logger page=4\nrecord value=1\n", LoggerReadEnd::UnusableHeader, 1, 0},
        {"logger end=100\nrecord value=1\n", LoggerReadEnd::UnusableHeader, 1, 0},
        {"record value=1 count=100\ncut 300 at=0x52\n", LoggerReadEnd::BlockByteMissing, 2, 1},
    };
    for (const Case& c : cases) {
        emulated.meter.ClearLog();
        const LoggerRead read = Read(c.script);
        EXPECT_EQ(read.End, c.end) << c.script;
        EXPECT_TRUE(read.Image.empty()) << c.script;
        EXPECT_EQ(Transactions(kFirstBlockByte), c.firstBlocks) << c.script;
        EXPECT_EQ(Transactions(kNextBlockByte), c.nextBlocks) << c.script;
    }
}

// A hundred records fill two blocks, so a read needs the next-block command once. After its
// retries are used up the hook decides: true sends the command again, false ends the read as
// aborted.
TEST_F(LoggerReadOnEmulator, AFailedBlockCommandIsSentAgainUntilGivenUp) {
    // Ten wrong echoes use up the retries of one command.
    const std::string failOnce = "record value=1 count=100\necho wrong at=0x52 count=10\n";
    int asked = 0;
    // Agrees to the first question only. The ten wrong echoes are spent by then, so the repeated
    // command succeeds and no second question comes.
    hooks.BlockCommandFailed = [&] { return ++asked == 1; };
    EXPECT_EQ(Read(failOnce).End, LoggerReadEnd::Read);
    EXPECT_EQ(asked, 1);

    asked = 0;
    // Thirty wrong echoes last for three rounds of ten retries. The hook agrees twice and declines
    // the third time, so the read ends with asked at 3.
    hooks.BlockCommandFailed = [&] { return ++asked < 3; };
    EXPECT_EQ(Read("record value=1 count=100\necho wrong at=0x52 count=30\n").End, LoggerReadEnd::Aborted);
    EXPECT_EQ(asked, 3);

    // Without anyone to ask, a failed command ends the read.
    hooks.BlockCommandFailed = nullptr;
    EXPECT_EQ(Read(failOnce).End, LoggerReadEnd::Aborted);
}

TEST_F(LoggerReadOnEmulator, AbortIsSeenAtTheNextBlockByte) {
    int64_t bytes = 0, pumped = 0;
    hooks.ProcessMessages = [&] { ++pumped; };
    hooks.ByteRead = [&](int64_t read, int64_t) { bytes = read; };
    // Byte 700 lies in the second block, 188 bytes in. The messages are pumped once more for byte
    // 701 before the abort is noticed, and that byte is no longer reported, so the count stays at
    // 700.
    hooks.Aborted = [&] { return bytes == 700; };
    const LoggerRead read = Read("record value=1 count=100\n");
    EXPECT_EQ(read.End, LoggerReadEnd::Aborted);
    EXPECT_EQ(bytes, 700);
    EXPECT_EQ(pumped, 0x200 + 701); // the header's bytes, then each block byte up to the abort
}

} // namespace
