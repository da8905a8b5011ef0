// The 6232w command/echo link against a meter played on the scripted serial device.
#include "series/polled/6232w/Rs6232wctrl.h"

#include "FakeMeter6232w.h"
#include "Frame6232w.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace series::pt6232w;
using namespace serial;
using meter6232w::FakeMeter;
using meter6232w::kAbortByte;
using meter6232w::kAttentionByte;

// Plays the command protocol on a scripted device and checks the bytes, their times and the
// results. A transaction writes the attention byte and then the command byte twice, reading a
// two-byte answer after each; reply data follows the last echo. A failed transaction sends the
// abort byte and is tried again, except when the meter is silent. Times are compared exactly, on
// the device's own clock. Outputs are preset in the failure tests, to show that a failed query
// leaves them alone.
constexpr uint8_t kDisplayByte = 0x42, kModelByte = 0x46, kStatusByte = 0x4A;
constexpr uint64_t kReadGivesUpMs = 1 + kLinkReadTimeoutMs; // one byte asked: 1 ms a byte + constant

using Bytes = std::vector<uint8_t>;

Bytes Repeat(const Bytes& part, int times) {
    Bytes all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class Link6232wTest : public testing::Test {
protected:
    // The device is opened directly, not through OpenLinkPort, so the link's time-outs have to be
    // set here. The log is cleared afterwards so that its first entry belongs to the exchange
    // under test.
    void SetUp() override {
        port = device->Open();
        ASSERT_TRUE(port->SetTimeouts({1, 1, kLinkReadTimeoutMs, 0, 1000}));
        device->ClearLog();
    }

    // Writes are counted from 1. With fewer writes than asked for, the result is empty, which
    // callers have to check before they index it.
    std::vector<FakeEvent> EventsAfterWrite(std::size_t nthWrite) const {
        const auto& log = device->Log();
        std::size_t writes = 0;
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].kind == FakeEvent::Kind::Write && ++writes == nthWrite)
                return {log.begin() + static_cast<std::ptrdiff_t>(i) + 1, log.end()};
        return {};
    }

    // The device comes first because the meter's constructor registers its responder on it.
    std::shared_ptr<FakeDevice> device = FakeDevice::Create();
    std::unique_ptr<SerialPort> port;
    FakeMeter meter{*device};
};

struct EchoCase {
    Bytes answer;
    int result;
};

TEST_F(Link6232wTest, EchoCarriesBits1To6OfTheCommand) {
    // The command 0x42 shifted right by one is 0x21, expected in the low six bits of the second
    // byte. 0x61 passes since its bit 6 is ignored, and the first byte may be anything. 0x42 sent
    // back unshifted leaves 0x02 and fails.
    const EchoCase cases[] = {{{0x11, 0x21}, kLinkOk}, {{0x99, 0x61}, kLinkOk}, {{0x21, 0x42}, kWrongEcho},
                              {{0x21}, kHalfAnswer},   {{}, kNoAnswer}};
    for (const EchoCase& c : cases) {
        device->ClearLog();
        meter.Answer = [&](uint8_t, int) { return c.answer; };
        const uint64_t start = device->Now();
        EXPECT_EQ(SendCommandByte(MeterLink(port.get()), kReadDisplay), c.result);

        // Both buffers are purged first; the answer is read 20 ms after the byte went out.
        const auto& log = device->Log();
        ASSERT_GE(log.size(), 4u);
        EXPECT_EQ(log[0].kind, FakeEvent::Kind::Purge);
        EXPECT_EQ(log[0].buffer, Buffer::Receive);
        EXPECT_EQ(log[1].buffer, Buffer::Transmit);
        EXPECT_EQ(log[2].bytes, Bytes{kDisplayByte});
        EXPECT_EQ(log[2].timeMs, start);
        const auto after = EventsAfterWrite(1);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after[0].kind, FakeEvent::Kind::Read);
        EXPECT_GE(after[0].timeMs, start + kCommandSettleMs);
        // A read is logged when it ends, so silence shows up as the 20 ms pause plus the whole
        // read time-out.
        if (c.result == kNoAnswer) {
            EXPECT_EQ(after[0].timeMs, start + kCommandSettleMs + kReadGivesUpMs);
        }

        // Only a good echo leaves the buffers alone; anything else purges both again.
        const auto purges = device->Events(FakeEvent::Kind::Purge);
        // Two purges come before the write, and a failure adds two more, which clear a late or
        // partial answer before the next byte is sent.
        EXPECT_EQ(purges.size(), c.result == kLinkOk ? 2u : 4u) << c.answer.size();
    }
}

TEST_F(Link6232wTest, SilentMeterGetsTheAbortByteAndNoRetry) {
    meter.Answer = [](uint8_t, int) { return Bytes{}; };
    // Recognisable values are set beforehand, since an empty or zero output could not be told from
    // one that was overwritten.
    std::string value = "keep", exponent = "1";
    FunctionCode code = 7;
    EXPECT_EQ(ReadDisplayFrame(MeterLink(port.get()), value, exponent, code), kNoAnswer);
    EXPECT_EQ(device->Written(), (Bytes{kAttentionByte, kAbortByte}));
    // Two command bytes, each waiting for its answer until the read gives up: about 3 s.
    EXPECT_EQ(device->Now(), 2 * (kCommandSettleMs + kReadGivesUpMs));
    EXPECT_EQ(value, "keep");
    EXPECT_EQ(exponent, "1");
    EXPECT_EQ(code, 7u);
}

TEST_F(Link6232wTest, OneAnswerByteIsRetriedTenTransactions20MsApart) {
    // The single byte 0x2D is the attention byte's correct echo value, 0x5A shifted right by one,
    // yet an answer of one byte still fails. An empty optional means a good echo, so the abort
    // byte is answered normally.
    meter.Answer = [](uint8_t byte, int) { return byte == kAttentionByte ? Bytes{0x2D} : std::optional<Bytes>{}; };
    EXPECT_EQ(RunCommandWithRetry(MeterLink(port.get()), kReadDisplay), kHalfAnswer);
    // The command byte is missing from the expected bytes: a short answer to the attention byte
    // ends each transaction before the command goes out.
    EXPECT_EQ(device->Written(), Repeat({kAttentionByte, kAbortByte}, kTransactionTries));

    // Each transaction after the first starts 20 ms after the abort byte's answer was read.
    const auto& log = device->Log();
    uint64_t lastRead = 0;
    int attentions = 0;
    for (const FakeEvent& e : log) {
        if (e.kind == FakeEvent::Kind::Read) lastRead = e.timeMs;
        // The counter rises only on attention writes, because the comparison before it must hold
        // first. The first attention has no earlier read to measure from and is skipped; at each
        // later one, the last read is that of the abort byte's answer.
        if (e.kind == FakeEvent::Kind::Write && e.bytes == Bytes{kAttentionByte} && attentions++ > 0) {
            EXPECT_EQ(e.timeMs, lastRead + kCommandSettleMs) << attentions;
        }
    }
}

// One scripted fault, with the full byte sequence it should cause and the final result.
struct TransactionCase {
    const char* name;
    std::function<std::optional<Bytes>(uint8_t, int)> answer;
    Bytes written;
    int result;
};

TEST_F(Link6232wTest, WrongEchoesOfTheCommandStopATransactionThoseOfTheAttentionDoNot) {
    // This is the undisturbed sequence, and a wrong echo of the attention byte must still produce
    // it. The writings of a byte are counted across retries: with n == 2 the second command byte
    // of the first transaction fails, while the retry's are numbers 3 and 4 and get good echoes.
    // The expected bytes therefore hold one abort followed by one whole transaction.
    const Bytes good = {kAttentionByte, kDisplayByte, kDisplayByte};
    const TransactionCase cases[] = {
        {"attention echo wrong",
         [](uint8_t b, int) { return b == kAttentionByte ? Bytes{0x00, 0x00} : std::optional<Bytes>{}; }, good,
         kLinkOk},
        {"first command echo wrong, always",
         [](uint8_t b, int) { return b == kDisplayByte ? Bytes{0x00, 0x42} : std::optional<Bytes>{}; },
         Repeat({kAttentionByte, kDisplayByte, kAbortByte}, kTransactionTries), kWrongEcho},
        {"second command echo wrong, once",
         [](uint8_t b, int n) { return b == kDisplayByte && n == 2 ? Bytes{0x00, 0x00} : std::optional<Bytes>{}; },
         {kAttentionByte, kDisplayByte, kDisplayByte, kAbortByte, kAttentionByte, kDisplayByte, kDisplayByte},
         kLinkOk},
        {"second command one byte, once",
         [](uint8_t b, int n) { return b == kDisplayByte && n == 2 ? Bytes{0x21} : std::optional<Bytes>{}; },
         {kAttentionByte, kDisplayByte, kDisplayByte, kAbortByte, kAttentionByte, kDisplayByte, kDisplayByte},
         kLinkOk},
    };
    for (const TransactionCase& c : cases) {
        // Each case gets its own device and meter, since a count or a written byte left over from
        // the previous case would shift which writing fails.
        auto fresh = FakeDevice::Create();
        FakeMeter m(*fresh);
        m.Answer = c.answer;
        auto p = fresh->Open();
        p->SetTimeouts({1, 1, kLinkReadTimeoutMs, 0, 1000});
        EXPECT_EQ(RunCommandWithRetry(MeterLink(p.get()), kReadDisplay), c.result) << c.name;
        EXPECT_EQ(fresh->Written(), c.written) << c.name;
    }
}

TEST_F(Link6232wTest, ModelReplies) {
    const std::pair<uint8_t, int32_t> replies[] = {{0x04, 324}, {0x24, 327}, {0x00, 0}};
    for (const auto& [reply, expected] : replies) {
        device->ClearLog();
        // The fake meter appends this byte to the echo of the second command byte, so it can be
        // read as soon as the transaction is complete.
        meter.Data[kModelByte] = {reply};
        int32_t model = -1;
        EXPECT_EQ(QueryMeterModel(MeterLink(port.get()), model), kLinkOk);
        EXPECT_EQ(model, expected);
        EXPECT_EQ(device->Written(), (Bytes{kAttentionByte, kModelByte, kModelByte}));
    }
    // Without data the three echoes still succeed, and it is the read of the reply that runs out.
    // The result is the one for a short answer, not for silence, and the model stays at -1.
    meter.Data.clear();
    int32_t model = -1;
    EXPECT_EQ(QueryMeterModel(MeterLink(port.get()), model), kHalfAnswer);
    EXPECT_EQ(model, -1);
}

TEST_F(Link6232wTest, StatusReply) {
    meter.Data[kStatusByte] = {0x00, 0x00, 0x00, 0x00, 0x04, 0x00};
    // The nines show that the zeros of the reply are really stored. The fifth byte, 0x04, becomes
    // nibble 1, the only one set, so the logging nibble must be that one.
    StatusNibbles status{9, 9, 9, 9, 9};
    EXPECT_EQ(QueryMeterStatus(MeterLink(port.get()), status), kLinkOk);
    EXPECT_EQ(status, (StatusNibbles{0, 0, 0, 0, 1}));
    EXPECT_NE(status[kLoggingNibble], 0);

    // The sixth byte is read too: without it the reply is short and nothing changes.
    meter.Data[kStatusByte] = {0x3C, 0x3C, 0x3C, 0x3C, 0x3C};
    EXPECT_EQ(QueryMeterStatus(MeterLink(port.get()), status), kHalfAnswer);
    EXPECT_EQ(status, (StatusNibbles{0, 0, 0, 0, 1}));
}

TEST_F(Link6232wTest, DisplayFrameIsReadAfterTheTransaction) {
    const frame6232w::Frame frame = frame6232w::Frame().Shows("4.000").Set(frame6232w::kVolt).Set(frame6232w::kDc);
    meter.Data[kDisplayByte] = frame.Vector();
    std::string value, exponent;
    FunctionCode code = 0;
    EXPECT_EQ(ReadDisplayFrame(MeterLink(port.get()), value, exponent, code), kLinkOk);
    EXPECT_EQ(device->Written(), (Bytes{kAttentionByte, kDisplayByte, kDisplayByte}));
    EXPECT_EQ(value, "4.000");
    EXPECT_EQ(exponent, "0");
    EXPECT_EQ(code, 6u);
    // One read a frame byte.
    EXPECT_EQ(device->Events(FakeEvent::Kind::Read).size(), 3 * 2 + kFrameBytes);

    // A frame byte short: 0, the outputs as they were.
    Bytes cut = frame.Vector();
    // The transaction itself still succeeds with this frame; the failure comes from the last data
    // read, after 15 good bytes.
    cut.pop_back();
    meter.Data[kDisplayByte] = cut;
    value = "x";
    EXPECT_EQ(ReadDisplayFrame(MeterLink(port.get()), value, exponent, code), kHalfAnswer);
    EXPECT_EQ(value, "x");
}

// The same exchange runs twice, on separate devices with equal data: once plain and once with a
// hook that is called at each wait. Comparing kind, time and bytes event by event shows that the
// hook takes no time on the line and moves nothing.
TEST_F(Link6232wTest, WaitHookRunsAtEveryWaitWithoutChangingTheExchange) {
    meter.Data[kDisplayByte] = frame6232w::Frame().Shows("1.234").Vector();
    std::string value, exponent;
    FunctionCode code = 0;
    ASSERT_EQ(ReadDisplayFrame(MeterLink(port.get()), value, exponent, code), kLinkOk);
    const std::vector<FakeEvent> plain = device->Log();
    const uint64_t plainTime = device->Now();

    auto other = FakeDevice::Create();
    FakeMeter otherMeter(*other);
    otherMeter.Data = meter.Data;
    auto otherPort = other->Open();
    otherPort->SetTimeouts({1, 1, kLinkReadTimeoutMs, 0, 1000});
    // Opening and setting the time-outs must not count, because the plain log was cleared at the
    // same point in SetUp.
    other->ClearLog();
    int waits = 0;
    std::vector<std::size_t> loggedAtWait;
    const MeterLink link(otherPort.get(), [&] {
        ++waits;
        loggedAtWait.push_back(other->Log().size());
    });
    ASSERT_EQ(ReadDisplayFrame(link, value, exponent, code), kLinkOk);

    // The sizes have to match before the loop, which indexes both logs by the plain one's length.
    ASSERT_EQ(other->Log().size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(other->Log()[i].kind, plain[i].kind) << i;
        EXPECT_EQ(other->Log()[i].timeMs, plain[i].timeMs) << i;
        EXPECT_EQ(other->Log()[i].bytes, plain[i].bytes) << i;
    }
    EXPECT_EQ(other->Now(), plainTime);
    // Before each of the 22 reads and each of the three 20 ms pauses.
    EXPECT_EQ(waits, static_cast<int>(other->Events(FakeEvent::Kind::Read).size()) + 3);
}

// A link without a port reports silence rather than failing in some other way, so callers need no
// separate case for it, and the model keeps its old value.
TEST_F(Link6232wTest, NoPortMeansNoAnswer) {
    const MeterLink none(nullptr);
    EXPECT_EQ(RunCommandWithRetry(none, kReadDisplay), kNoAnswer);
    int32_t model = 5;
    EXPECT_EQ(QueryMeterModel(none, model), kNoAnswer);
    EXPECT_EQ(model, 5);
}

// These tests go through OpenLinkPort by port number, so they use the fake set of COM ports
// instead of a single device.
class Open6232wTest : public testing::Test {
protected:
    FakeComPorts ports;
};

TEST_F(Open6232wTest, OpensAt3906Baud7N1LeavingTheControlLinesAlone) {
    // The waiting bytes are there to be purged; the count of 0 below depends on them.
    ports.Device(4).Feed({1, 2, 3});
    TPortHandle handle = series::pt6232w::OpenLinkPort(4);
    ASSERT_NE(handle, nullptr);
    ExpectBoxes({});
    auto& device = ports.Device(4);
    EXPECT_EQ(device.Settings(), (LineSettings{3906, 7, Parity::None, StopBits::One}));
    EXPECT_EQ(device.CurrentTimeouts(), (Timeouts{1, 1, 1500, 0, 1000}));
    // No control-line event may be logged at all, so RTS is still raised, unlike on the links
    // whose openers lower it.
    EXPECT_TRUE(device.Events(FakeEvent::Kind::ControlLine).empty());
    EXPECT_TRUE(device.LineRaised(Line::Rts));
    EXPECT_EQ(device.Waiting(), 0u);
    const auto& log = device.Log();
    // The purges are the last two events, receive before transmit, so nothing touches the device
    // after its buffers have been emptied. The size check guards the index of the last but one.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].buffer, Buffer::Receive);
    EXPECT_EQ(log.back().kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log.back().buffer, Buffer::Transmit);
}

TEST_F(Open6232wTest, FailuresShowTheirBoxesAndCloseThePort) {
    // These numbers are refused before a device is opened, hence one box each and an empty list of
    // opened ports.
    for (const int n : {0, 11, -3}) {
        BoxScript::Clear();
        EXPECT_EQ(series::pt6232w::OpenLinkPort(n), nullptr) << n;
        ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
    }
    EXPECT_TRUE(ports.Opened().empty());

    BoxScript::Clear();
    // Refused line settings give the general open error alone, while refused time-outs give two
    // warnings before it. Each failure uses its own port number, so that the first refusal does
    // not carry over to the second.
    ports.Device(1).RefuseLine(true);
    EXPECT_EQ(series::pt6232w::OpenLinkPort(1), nullptr);
    ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
    EXPECT_FALSE(ports.Device(1).IsOpen());

    BoxScript::Clear();
    ports.Device(2).RefuseTimeouts(true);
    EXPECT_EQ(series::pt6232w::OpenLinkPort(2), nullptr);
    ExpectBoxes({{"Error[E9009]", BoxIcon::Warning},
                 {"Warning[W8001]", BoxIcon::Warning},
                 {"Error[E9001]", BoxIcon::Error}});
    EXPECT_FALSE(ports.Device(2).IsOpen());
}

} // namespace
