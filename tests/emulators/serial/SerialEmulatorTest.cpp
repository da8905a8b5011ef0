// The serial emulator on its lines, through the serial layer's own backends: what a program's link
// code reads is what the script says, at the meter's pace, with its faults.
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/emulators/serial/Frame39w.h"
#include "tests/emulators/serial/Frame6232w.h"
#include "tests/emulators/serial/Frame71w.h"
#include "tests/emulators/serial/Frame73w.h"
#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/emulators/serial/FrameK90.h"

#include "platform/serial/ComPorts.h"
#include "platform/serial/SocketProtocol.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

using namespace serialemu;

namespace {

using Clock = std::chrono::steady_clock;

// Waits that an answering emulator always meets, even on a loaded machine.
constexpr uint32_t kGenerousMs = 3000;
// Longer than a character takes on the line, yet well below the 600 ms gap that a script here
// plays, so a read ends at a scripted break and not between two bytes.
constexpr uint32_t kGapMs = 150;
// Lets the tests write bytes as plain numbers; a list of ints would not convert to uint8_t without
// the cast.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (const int value : values) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// The frame that "reading main=1.234 code=6" has to produce on the 94w/95w, built straight from a
// Reading and so without the script reader.
std::vector<uint8_t> DcVolts() {
    pt94w95w::Reading reading;
    reading.main = "1.234";
    reading.code = 0x6;
    return pt94w95w::BuildFrame(reading);
}

// Plays a script to a port on a pseudo-terminal. The emulator is declared before the port, so the
// port is destroyed first and closes while its line still exists.
class Streaming94w : public ::testing::Test {
protected:
    void Play(const std::string& script) {
        // The script is in place before the port opens. The emulator asks an idle meter for bytes
        // only while a port is open, so the first read begins with the script's first frame.
        emulated.meter.Play(script);
        port = serial::OpenSerialPort(ComPortDevice(1));
        ASSERT_NE(port, nullptr);
        // A gap between bytes ends a read, as on the 94w/95w link (there 30 ms; here more, so that
        // a loaded machine does not make one of its own).
        ASSERT_TRUE(port->SetTimeouts({kGapMs, 0, kGenerousMs, 0, 1000}));
    }
    std::vector<uint8_t> Read(std::size_t count) {
        std::vector<uint8_t> bytes(count);
        const auto result = port->Read(bytes.data(), count);
        EXPECT_FALSE(result.failed);
        // A read may end early with fewer bytes than asked for; the cut to the real count lets the
        // tests compare lengths and contents in one step.
        bytes.resize(result.count);
        return bytes;
    }

    EmulatedSerialMeter emulated{MeterKind::Pt94w95w, LineKind::PseudoTerminal};
    std::unique_ptr<serial::SerialPort> port;
};

} // namespace

// Reads three frames of each meter in one go. The bytes must equal three copies of the frame, so
// one stray or missing byte between frames fails, and they must not come faster than the baud rate
// allows.
TEST(StreamingMeters, StreamFramesBackToBackAtTheirPace) {
    struct Case {
        MeterKind kind;
        const char* reading;
        std::vector<uint8_t> frame;
        uint32_t baud;
    };
    pt39w::Reading volts39w;
    volts39w.main = "1.234";
    volts39w.code = 0x6;
    pt73w::Reading watts73w;
    watts73w.main = "1234";
    watts73w.code = 0x40000;
    watts73w.kilo = true;
    const Case cases[] = {
        {MeterKind::Pt94w95w, "reading main=1.234 code=6", DcVolts(), 9600},
        {MeterKind::Pt39w, "reading main=1.234 code=6", pt39w::BuildFrame(volts39w), 9600},
        {MeterKind::Pt73w, "reading main=1234 code=0x40000 k", pt73w::BuildFrame(watts73w), 2400},
    };
    for (const auto& c : cases) {
        EmulatedSerialMeter emulated(c.kind, LineKind::PseudoTerminal);
        // hold keeps the meter on this one reading, so the three frames are the same.
        emulated.meter.Play(std::string(c.reading) + "\nhold\n");
        auto port = serial::OpenSerialPort(ComPortDevice(1));
        ASSERT_NE(port, nullptr);
        // Only the total ends this read early: the pace is checked, not the gaps.
        ASSERT_TRUE(port->SetTimeouts({0, 0, kGenerousMs, 0, 1000}));
        std::vector<uint8_t> bytes(3 * c.frame.size());
        const auto start = Clock::now();
        bytes.resize(port->Read(bytes.data(), bytes.size()).count);
        const auto took = Clock::now() - start;
        std::vector<uint8_t> expected;
        for (int i = 0; i < 3; ++i) expected.insert(expected.end(), c.frame.begin(), c.frame.end());
        EXPECT_EQ(bytes, expected) << c.reading;
        // The bytes come no faster than the line carries them, 10 bits a character.
        const auto lineTime = std::chrono::microseconds(bytes.size() * 10 * 1000000 / c.baud);
        // Three 31-byte frames are 93 characters or 930 bits, which take 96.875 ms at 9600 baud.
        // The slack covers bytes that were already on their way when the clock was started after
        // the open.
        EXPECT_GE(took, lineTime - std::chrono::milliseconds(5)) << c.reading;
    }
}

// One script step for each kind of early end: a frame cut at 20 bytes, a frame with a 600 ms hole
// after byte 10, then silence. Each read asks for 31 bytes and must get just what came before the
// break.
TEST_F(Streaming94w, ShortFramesGapsAndSilenceEndAReadEarly) {
    Play("reading main=1.234 code=6\nshort 20\ngap 10 600\nsilent 24\nhold\n");
    EXPECT_EQ(Read(31), DcVolts());
    const auto frame = DcVolts();
    EXPECT_EQ(Read(31), std::vector<uint8_t>(frame.begin(), frame.begin() + 20)); // cut, then quiet
    EXPECT_EQ(Read(31), std::vector<uint8_t>(frame.begin(), frame.begin() + 10)); // the gap ends the read
    // The rest of the split frame: the bytes behind the gap are late but not lost, and no new
    // frame starts before them.
    EXPECT_EQ(Read(31), std::vector<uint8_t>(frame.begin() + 10, frame.end()));
    // Twenty-four frames' time of silence: a read that gives up sooner sees nothing.
    ASSERT_TRUE(port->SetTimeouts({kGapMs, 0, 100, 0, 1000}));
    // Twenty-four frames are 24 x 310 = 7440 bits, about 775 ms at 9600 baud: far longer than this
    // read waits and well within the time the next one has.
    EXPECT_TRUE(Read(31).empty());
    ASSERT_TRUE(port->SetTimeouts({kGapMs, 0, kGenerousMs, 0, 1000}));
    EXPECT_EQ(Read(31), DcVolts());
}

TEST_F(Streaming94w, NoiseCarriesNoSyncByte) {
    Play("noise 300\nreading main=1.234 code=6\nhold\n");
    // Only the total ends this read: a stall of a loaded machine is no gap in the noise.
    ASSERT_TRUE(port->SetTimeouts({0, 0, kGenerousMs, 0, 1000}));
    const auto noise = Read(300);
    ASSERT_EQ(noise.size(), 300u);
    // Readers find a frame by its sync byte, so one inside the noise would look like the start of
    // a frame.
    EXPECT_EQ(std::count(noise.begin(), noise.end(), pt94w95w::kSyncByte), 0);
    // Many different values among the 300 show real variety, not one filler byte repeated.
    EXPECT_GT(std::set<uint8_t>(noise.begin(), noise.end()).size(), 100u);
    // A whole frame right behind the noise shows that exactly 300 bytes of it were sent.
    EXPECT_EQ(Read(31), DcVolts());
}

// The meter may send a frame's bytes in any order after the first; the reading must survive that.
TEST_F(Streaming94w, ShuffledFramesKeepTheSyncByteFirst) {
    Play("order shuffled\nreading main=1.234 code=6 count=4\nhold\n");
    const auto ascending = DcVolts();
    bool reordered = false;
    for (int frame = 0; frame < 4; ++frame) {
        auto bytes = Read(31);
        ASSERT_EQ(bytes.size(), 31u);
        EXPECT_EQ(bytes[0], pt94w95w::kSyncByte);
        // One changed frame out of the four is enough, since a shuffle may by chance leave the
        // order as it was.
        reordered = reordered || bytes != ascending;
        // The bytes behind the sync byte ascend in the unshuffled frame, so sorting them must give
        // it back. A byte that was lost, doubled or altered would show as a difference.
        std::sort(bytes.begin() + 1, bytes.end());
        EXPECT_EQ(bytes, ascending);
    }
    EXPECT_TRUE(reordered);
}

// The script drops the line for 150 ms. The waiting read has to fail, an open in between has to
// fail too, and after the Back event the same port entry has to work again.
TEST_F(Streaming94w, HangUpFailsTheReadAndTheLineComesBack) {
    // The pause lets the port take the frame: a hang-up drops what is still on its way.
    Play("reading main=1.234 code=6\npause 1000\nhangup 150\nhold\n");
    EXPECT_EQ(Read(31), DcVolts());
    uint8_t byte = 0;
    const auto start = Clock::now();
    EXPECT_TRUE(port->Read(&byte, 1).failed);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kGenerousMs));
    port.reset();
    EXPECT_EQ(serial::OpenSerialPort(ComPortDevice(1)), nullptr); // the device is gone
    ASSERT_TRUE(emulated.meter.WaitFor([](const LineEvent& e) { return e.kind == LineEvent::Kind::Back; },
                                       static_cast<int>(kGenerousMs)));
    // The same entry of the port table opens the line again; the meter streams on.
    port = serial::OpenSerialPort(ComPortDevice(1));
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->SetTimeouts({kGapMs, 0, kGenerousMs, 0, 1000}));
    // 62 bytes are two frames long, so a whole frame lies inside wherever the read joins the
    // stream: the sync byte comes at index 30 at the latest, and its frame then ends at index 60.
    auto bytes = Read(62);
    const auto sync = std::find(bytes.begin(), bytes.end(), pt94w95w::kSyncByte);
    ASSERT_LE(sync + 31, bytes.end());
    EXPECT_EQ(std::vector<uint8_t>(sync, sync + 31), DcVolts());
}

TEST_F(Streaming94w, OpenAndCloseOfThePortAreLogged) {
    Play("reading main=1.234 code=6\nhold\n");
    EXPECT_EQ(Read(31).size(), 31u);
    port.reset();
    // The emulator notices the close on its own thread, so the test waits for the event before it
    // looks at the log.
    ASSERT_TRUE(emulated.meter.WaitFor([](const LineEvent& e) { return e.kind == LineEvent::Kind::Close; },
                                       static_cast<int>(kGenerousMs)));
    const auto log = emulated.meter.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front().kind, LineEvent::Kind::Open);
    // Describe puts the time in front, so only the last five letters are compared.
    EXPECT_EQ(Describe(log.back()).substr(Describe(log.back()).size() - 5), "close");
    EXPECT_FALSE(emulated.meter.PortOpen());
}

// Changes the port's settings away from the meter's and back, and expects frames only while the
// two agree.
TEST(SocketLine, TheMeterIsHeardOnlyAtItsLineSettings) {
    EmulatedSerialMeter emulated(MeterKind::Pt94w95w, LineKind::Socket);
    emulated.meter.Play("reading main=1.234 code=6\nhold\n");
    auto port = serial::OpenSerialPort(ComPortDevice(1));
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->SetTimeouts({kGapMs, 0, 300, 0, 1000}));
    std::vector<uint8_t> bytes(62);
    const auto frameIn = [&] {
        // Throws away what had arrived before, so that bytes sent under the previous settings do
        // not count for the new ones.
        port->Purge(serial::Buffer::Receive);
        const auto got = port->Read(bytes.data(), bytes.size());
        const auto end = bytes.begin() + static_cast<long>(got.count);
        const auto sync = std::find(bytes.begin(), end, pt94w95w::kSyncByte);
        // The length is checked first, since the vector may only be built from 31 bytes that are
        // there. Without a sync byte the distance is 0 and the answer is false.
        return end - sync >= 31 && std::vector<uint8_t>(sync, sync + 31) == DcVolts();
    };
    EXPECT_TRUE(frameIn()); // a port opens at 9600 8N1, the meter's own settings
    ASSERT_TRUE(port->SetLine({2400, 8, serial::Parity::None, serial::StopBits::One}));
    // The meter goes on sending, but State::Deliver drops its bytes while the settings differ, so
    // the read runs into its time limit.
    EXPECT_FALSE(frameIn());
    ASSERT_TRUE(port->SetLine({9600, 8, serial::Parity::None, serial::StopBits::One}));
    EXPECT_TRUE(frameIn());
}

// Takes a port through settings, control lines, a write and a close, then checks the order,
// contents and times of the events against those calls.
TEST(SocketLine, LogsSettingsLinesAndBytesWithTheirTimes) {
    EmulatedSerialMeter emulated(MeterKind::Pt94w95w, LineKind::Socket);
    auto port = serial::OpenSerialPort(ComPortDevice(1));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(serial::OpenSerialPort(ComPortDevice(1)), nullptr); // one port at a time
    ASSERT_TRUE(port->SetLine({3906, 7, serial::Parity::None, serial::StopBits::One}));
    ASSERT_TRUE(port->SetRts(false));
    // A pulse is two changes, up and down. With the lowering in the line above, the log gets three
    // Control events.
    ASSERT_TRUE(port->Pulse(serial::Line::Rts, 5));
    ASSERT_TRUE(port->SetTimeouts({0, 0, 0, 0, 1000}));
    const uint8_t request[] = {0x5A, 0x42};
    ASSERT_EQ(port->Write(request, sizeof request).count, 2u);
    port.reset();
    ASSERT_TRUE(emulated.meter.WaitFor([](const LineEvent& e) { return e.kind == LineEvent::Kind::Close; },
                                       static_cast<int>(kGenerousMs)));

    using Kind = LineEvent::Kind;
    // The refusal from the second open is left out of the order check and counted by itself at the
    // end.
    std::vector<LineEvent> log;
    for (const auto& event : emulated.meter.Log())
        if (event.kind != Kind::Refused) log.push_back(event);
    std::vector<Kind> kinds;
    for (const auto& event : log) kinds.push_back(event.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Open, Kind::Settings, Kind::Control, Kind::Control, Kind::Control,
                                        Kind::Received, Kind::Close}));
    ASSERT_EQ(log.size(), 7u);
    EXPECT_NE(Describe(log[0]).find("open at 9600 8N1, RTS up, DTR up"), std::string::npos) << Describe(log[0]);
    EXPECT_NE(Describe(log[1]).find("line 3906 7N1"), std::string::npos) << Describe(log[1]);
    EXPECT_FALSE(log[2].rts);
    EXPECT_TRUE(log[3].rts);
    EXPECT_FALSE(log[4].rts);
    // Each Control event carries both levels, so DTR still reads as up though only RTS moved.
    EXPECT_TRUE(log[4].dtr);
    // The pulse's length as the emulator saw its two ends arrive.
    EXPECT_NEAR(log[4].heldMs, log[4].ms - log[3].ms, 0.2);
    EXPECT_GT(log[4].heldMs, 0.0);
    EXPECT_EQ(log[5].bytes, (std::vector<uint8_t>{0x5A, 0x42}));
    EXPECT_NE(Describe(log[5]).find("received 5A 42"), std::string::npos) << Describe(log[5]);
    // The times never go back, because Handle moves a port's own time up to that of the event
    // logged last.
    for (std::size_t i = 1; i < log.size(); ++i) EXPECT_GE(log[i].ms, log[i - 1].ms);
    const auto all = emulated.meter.Log();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const LineEvent& e) { return e.kind == Kind::Refused; }), 1);
}

TEST(SocketLine, HangUpEndsThePortAndRefusesOpensUntilTheLineIsBack) {
    EmulatedSerialMeter emulated(MeterKind::Pt94w95w, LineKind::Socket);
    auto port = serial::OpenSerialPort(ComPortDevice(1));
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->SetTimeouts({0, 0, 0, 0, 1000}));
    // Called from the test's thread, not from a script; the line is down for 100 ms from here, and
    // the failing open below has to fall within that time.
    emulated.meter.HangUp(100);
    uint8_t byte = 0;
    const auto result = port->Read(&byte, 1); // whatever came first, the read ends failed
    for (auto more = result; !more.failed; more = port->Read(&byte, 1)) {
    }
    port.reset();
    EXPECT_EQ(serial::OpenSerialPort(ComPortDevice(1)), nullptr);
    ASSERT_TRUE(emulated.meter.WaitFor([](const LineEvent& e) { return e.kind == LineEvent::Kind::Back; },
                                       static_cast<int>(kGenerousMs)));
    EXPECT_NE(serial::OpenSerialPort(ComPortDevice(1)), nullptr);
}

namespace {

// The k90's request as its link makes it: purge, a 1 ms RTS pulse, 10 ms, then single-byte reads.
class K90OnSocket : public ::testing::Test {
protected:
    void SetUp() override {
        port = serial::OpenSerialPort(ComPortDevice(1));
        ASSERT_NE(port, nullptr);
        // The meter has seen no rise since the open, so this fall is no pulse and brings no frame.
        ASSERT_TRUE(port->SetRts(false)); // RTS control off, as the link opens the port
        ASSERT_TRUE(port->SetTimeouts({1, 1, 100, 0, 1000}));
    }
    // Makes one request and gathers bytes until the frame is full or a read comes back empty. A
    // silent meter therefore gives an empty vector and a cut frame a short one.
    std::vector<uint8_t> Poll(std::size_t bytes = k90::kFrameBytes) {
        // Without the purge, bytes left from an earlier answer would be taken for this one.
        port->Purge(serial::Buffer::Receive);
        port->Pulse(serial::Line::Rts, 1);
        port->Pause(10);
        std::vector<uint8_t> got;
        uint8_t byte = 0;
        while (got.size() < bytes && port->ReadByte(byte).count == 1) got.push_back(byte);
        return got;
    }
    // The expected frame for a reading with nothing but main and code set; the other fields keep
    // their defaults, as they do in the script.
    static std::vector<uint8_t> Frame(const char* main, uint32_t code) {
        k90::Reading reading;
        reading.main = main;
        reading.code = code;
        return k90::BuildFrame(reading);
    }

    EmulatedSerialMeter emulated{MeterKind::K90, LineKind::Socket};
    std::unique_ptr<serial::SerialPort> port;
};

} // namespace

TEST_F(K90OnSocket, EachPulseIsAnsweredByOneFrame) {
    emulated.meter.Play("reading main=1234 code=4\nreading main=12.34 code=0x201\nhold\n");
    const auto start = Clock::now();
    EXPECT_EQ(Poll(), Frame("1234", 4));
    // The frame follows the pulse's end at 9600 baud: 20 bytes take 20.8 ms.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1 + 20));
    // The script moves on by one step for each pulse. hold then repeats the second reading, which
    // is why the next poll brings the same frame.
    EXPECT_EQ(Poll(), Frame("12.34", 0x201));
    EXPECT_EQ(Poll(), Frame("12.34", 0x201));
    // Without a pulse the meter sends nothing.
    uint8_t byte = 0;
    // Unlike the streaming meters this one stays quiet on an open port: the read ends at its time
    // limit without a byte.
    EXPECT_EQ(port->ReadByte(byte).count, 0u);

    int pulses = 0, written = 0;
    for (const auto& event : emulated.meter.Log()) {
        // Only rises are counted. The SetRts(false) in SetUp is a fall, so the three polls give
        // exactly three.
        if (event.kind == LineEvent::Kind::Control && event.line == serial::Line::Rts && event.rts) ++pulses;
        if (event.kind == LineEvent::Kind::Received) ++written;
    }
    EXPECT_EQ(pulses, 3);
    // The request is made with RTS alone, so the port must not have written anything.
    EXPECT_EQ(written, 0);
}

// Plays one fault per pulse and checks what a poll sees of it: nothing, twelve bytes, nothing
// while the pause lasts, a frame again, and finally a failed port.
TEST_F(K90OnSocket, SilenceCutFramesPausesAndHangUp) {
    emulated.meter.Play("reading main=1234 code=4\nsilent\nshort 12\npause 600\nreading main=5.678 code=5\n"
                        "hangup\n");
    const auto frame = Frame("1234", 4);
    EXPECT_EQ(Poll(), frame);
    EXPECT_TRUE(Poll().empty());
    EXPECT_EQ(Poll(), std::vector<uint8_t>(frame.begin(), frame.begin() + 12));
    EXPECT_TRUE(Poll().empty()); // the pause begins: no answer meanwhile
    // An empty poll takes little more than 110 ms, the pulse, the pause and one read that times
    // out, so this one still falls within the 600 ms.
    EXPECT_TRUE(Poll().empty());
    // Sleeps for the whole length of the pause although part of it has passed, so the next pulse
    // surely comes after its end.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(Poll(), Frame("5.678", 5));
    Poll(); // the hang-up: the port fails from now on
    uint8_t byte = 0;
    // A failed read differs from an empty one: a silent meter gives count 0 without failing, a
    // dropped line fails.
    EXPECT_TRUE(port->ReadByte(byte).failed);
}

// Speaks the socket protocol by hand, because only so can the test choose the change times and
// send the messages late.
TEST(K90OnRawSocket, APulseIsAsLongAsThePortMadeItHoweverLateItIsRead) {
    EmulatedSerialMeter emulated{MeterKind::K90, LineKind::Socket};
    emulated.meter.Play("reading main=1234 code=4\nhold\n");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = emulated.meter.DevicePath();
    // The path and its terminating zero have to fit into the fixed array of the address.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // A seqpacket socket keeps message borders, so each send arrives as one message and each recv
    // returns one.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The kind comes first, the settings follow from index 1 and the last byte stays 0. RTS has to
    // be low after the open, or the raise below would be no change and would be ignored.
    uint8_t open[2 + serial::wire::kSettingsBytes] = {serial::wire::kOpen};
    serial::wire::PutSettings(serial::LineSettings{}, open + 1);
    ASSERT_EQ(::send(fd, open, sizeof open, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof open));
    uint8_t reply[serial::wire::kMaxMessage];
    ASSERT_GT(::recv(fd, reply, sizeof reply, 0), 0);
    // Once this reply is here the open has been accepted, and the line changes may follow.
    ASSERT_EQ(reply[0], serial::wire::kOpened);

    // RTS up and down 1 ms apart by the port's clock, the second message sent 40 ms later.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Taken 20 ms after the open, so both change times lie behind the Open event's; Handle would
    // move earlier ones up and change the length.
    const auto raised = Clock::now();
    const std::pair<uint8_t, Clock::time_point> changes[] = {{serial::wire::kRtsBit, raised},
                                                             {0, raised + std::chrono::milliseconds(1)}};
    for (const auto& [lines, at] : changes) {
        uint8_t message[2 + serial::wire::kTimeBytes] = {serial::wire::kLines, lines};
        serial::wire::PutTime(at, message + 2);
        ASSERT_EQ(::send(fd, message, sizeof message, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof message));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ASSERT_TRUE(emulated.meter.WaitFor(
        [](const LineEvent& e) { return e.kind == LineEvent::Kind::Control && !e.rts; }, kGenerousMs));
    for (const auto& e : emulated.meter.Log()) {
        if (e.kind == LineEvent::Kind::Control && !e.rts) {
            // Measured by arrival the pulse would last about 40 ms; the 1 ms shows that the times
            // inside the messages were used.
            EXPECT_NEAR(e.heldMs, 1.0, 0.01);
        }
    }
    // And the meter answers the pulse.
    ASSERT_GT(::recv(fd, reply, sizeof reply, 0), 0);
    EXPECT_EQ(reply[0], serial::wire::kData);
    ::close(fd);
}

namespace {

// The 6232w's command bytes as its link sends them: purge, the byte, 20 ms, then up to two answer
// bytes; a transaction is the attention byte and the command twice.
class Echo6232wOnSocket : public ::testing::Test {
protected:
    void SetUp() override {
        port = serial::OpenSerialPort(ComPortDevice(1));
        ASSERT_NE(port, nullptr);
        // The emulator passes bytes to the meter only at the meter's own settings, so without this
        // line no command would be heard.
        ASSERT_TRUE(port->SetLine(kLine));
        ASSERT_TRUE(port->SetTimeouts({1, 1, 200, 0, 1000}));
    }
    std::vector<uint8_t> Command(uint8_t byte) {
        // Clears the receive side first, so that a late byte from the last command is not taken as
        // this one's echo.
        port->Purge(serial::Buffer::Receive);
        port->Purge(serial::Buffer::Transmit);
        port->WriteByte(byte);
        port->Pause(20);
        return Data(2);
    }
    // Returns the echoes of all three bytes in a row, six when nothing goes wrong. The data that a
    // complete transaction brings is left for Data to read.
    std::vector<uint8_t> Transaction(uint8_t command) {
        std::vector<uint8_t> answers;
        for (const uint8_t byte : {uint8_t{0x5A}, command, command}) {
            const auto answer = Command(byte);
            answers.insert(answers.end(), answer.begin(), answer.end());
        }
        return answers;
    }
    // Stops at count bytes or at the first read that times out. Asking for one more than expected
    // therefore shows that nothing follows.
    std::vector<uint8_t> Data(std::size_t count) {
        std::vector<uint8_t> got;
        uint8_t byte = 0;
        while (got.size() < count && port->ReadByte(byte).count == 1) got.push_back(byte);
        return got;
    }

    static constexpr serial::LineSettings kLine{3906, 7, serial::Parity::None, serial::StopBits::One};
    EmulatedSerialMeter emulated{MeterKind::Pt6232w, LineKind::Socket};
    std::unique_ptr<serial::SerialPort> port;
};

} // namespace

TEST_F(Echo6232wOnSocket, EveryByteIsEchoedAndACompleteTransactionBringsItsData) {
    emulated.meter.Play("reading main=4.000 code=6\nhold\n");
    // Each byte is answered by two equal bytes of half its value: 0x5A gives 0x2D twice, and 0x42
    // gives 0x21 twice for each time it is sent.
    EXPECT_EQ(Transaction(0x42), Bytes({0x2D, 0x2D, 0x21, 0x21, 0x21, 0x21}));
    pt6232w::Reading reading;
    reading.main = "4.000";
    reading.code = 0x6;
    EXPECT_EQ(Data(16), pt6232w::BuildFrame(reading));
    EXPECT_EQ(Transaction(0x46).size(), 6u);
    EXPECT_EQ(Data(2), Bytes({0x04})); // the model byte of the 324, and nothing more
    Transaction(0x4A);
    // Seven bytes are asked for and six zeros come, so the status answer is six bytes long.
    EXPECT_EQ(Data(7), std::vector<uint8_t>(6, 0));
    // A command byte without its attention, or once only, brings no data.
    EXPECT_EQ(Command(0x42).size(), 2u);
    EXPECT_EQ(Data(1).size(), 0u);

    std::vector<uint8_t> received;
    bool settingsLogged = false;
    for (const auto& event : emulated.meter.Log()) {
        // The bytes may be split over several events, so they are joined before the first
        // transaction is compared.
        if (event.kind == LineEvent::Kind::Received) received.insert(received.end(), event.bytes.begin(), event.bytes.end());
        settingsLogged = settingsLogged || (event.kind == LineEvent::Kind::Settings && event.settings == kLine);
    }
    EXPECT_TRUE(settingsLogged);
    EXPECT_EQ(std::vector<uint8_t>(received.begin(), received.begin() + 3), Bytes({0x5A, 0x42, 0x42}));
}

TEST_F(Echo6232wOnSocket, NothingAnswersAtAnotherLineSetting) {
    // Differs from the meter's line in the data bits alone; the settings are compared as a whole,
    // so that is enough to silence it.
    ASSERT_TRUE(port->SetLine({3906, 8, serial::Parity::None, serial::StopBits::One}));
    EXPECT_TRUE(Command(0x5A).empty());
    ASSERT_TRUE(port->SetLine(kLine));
    // The same port is heard again as soon as the settings match; no new open is needed.
    EXPECT_EQ(Command(0x5A).size(), 2u);
}

// Sets several faults at once, most of them tied to a command byte by at=, and uses them up one by
// one. Each answer depends on the ones before, so the order of the commands matters.
TEST_F(Echo6232wOnSocket, EchoFaultsAndDataCutShort) {
    emulated.meter.Load("echo none at=0x5A\necho one\necho wrong at=0x42\ncut 3 at=0x4A\nstatus logging\n");
    EXPECT_TRUE(Command(0x5A).empty());
    EXPECT_EQ(Command(0x7E).size(), 1u); // "one" takes the next byte, whichever
    EXPECT_EQ(Command(0x42), Bytes({0x21, 0x20})); // a wrong echo: (0x20 x 2) & 0x7F is not 0x42
    Transaction(0x4A);
    // Six bytes are asked for and the cut lets three through. The fault is then spent, so the next
    // transaction brings all six, with the logging status in the fifth.
    EXPECT_EQ(Data(6).size(), 3u);
    Transaction(0x4A);
    EXPECT_EQ(Data(6), Bytes({0, 0, 0, 0, 0x04, 0}));
}

// The two commands differ in where they read: 0x4E starts at the front of the image each time,
// 0x52 goes one block further each time.
TEST_F(Echo6232wOnSocket, FirstBlockFromBlockZeroEachTimeNextBlockBlockAfterBlock) {
    emulated.meter.Load("logger function=3\nrecord r0=0 r1=4 value=1234 count=200\n"
                        "cut 230 at=0x4E count=2\ncut 40 at=0x52 count=2\n");
    pt6232w::LoggerHeader header;
    header.function = 3;
    // Built from the same function and the same 200 records as the script, so that each answer can
    // be compared with a slice of it.
    const auto image = pt6232w::BuildImage(header, std::vector<pt6232w::LoggerRecord>(
                                                       200, pt6232w::MakeRecord(0, 4, 1234, false, false)));
    const auto slice = [&image](std::size_t from, std::size_t count) {
        return std::vector<uint8_t>(image.begin() + static_cast<long>(from), image.begin() + static_cast<long>(from + count));
    };
    Transaction(0x4E);
    EXPECT_EQ(Data(230), slice(0, 230));
    Transaction(0x52);
    // Blocks are 0x200 bytes apart, so the first 0x52 after the 0x4E reads from 0x200 and the
    // second from 0x400, even though each answer was cut to 40 bytes.
    EXPECT_EQ(Data(40), slice(0x200, 40));
    Transaction(0x52);
    EXPECT_EQ(Data(40), slice(0x400, 40));
    Transaction(0x4E);
    // Back at offset 0 although the two transactions before had moved on to 0x400.
    EXPECT_EQ(Data(230), slice(0, 230));
}

// Asks the same meter both ways and checks that the length of the raise alone decides whether a
// frame or the dump comes.
TEST(Pulse71wOnSocket, AShortPulseBringsAFrameALongRaiseTheDump) {
    EmulatedSerialMeter emulated(MeterKind::Pt71w, LineKind::Socket);
    emulated.meter.Load("reading main=123.4 code=5\nhold\ndump function=1\npair max=1234 min=1000 count=3\n"
                        "dumpfault cut 25\n");
    auto port = serial::OpenSerialPort(ComPortDevice(1));
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->SetLine({2400, 8, serial::Parity::None, serial::StopBits::One}));
    ASSERT_TRUE(port->SetRts(false)); // linking lowers RTS: no request
    ASSERT_TRUE(port->SetTimeouts({1, 1, 300, 0, 1000}));
    // Reads until a read times out, so trailing bytes would show up in the comparison as well.
    const auto readAll = [&] {
        std::vector<uint8_t> got;
        uint8_t byte = 0;
        while (port->ReadByte(byte).count == 1) got.push_back(byte);
        return got;
    };
    // Nothing comes by itself, and the fall of RTS after the open was not taken for a pulse.
    EXPECT_TRUE(readAll().empty());

    port->Pulse(serial::Line::Rts, 5);
    pt71w::Reading reading;
    reading.main = "123.4";
    reading.code = 0x5;
    EXPECT_EQ(readAll(), pt71w::BuildFrame(reading));

    // The import's request: RTS raised long; the dump waits in the port until it is read. The first
    // dump is cut short by the script's fault, the next one comes whole.
    pt71w::DumpHeader header;
    pt71w::Pair pair;
    pair.max.count = 1234;
    pair.min.count = 1000;
    // The header keeps its default values, which have to agree with the script's "dump
    // function=1"; the three equal pairs stand for count=3.
    const auto dump = pt71w::BuildDump(header, {pair, pair, pair});
    for (const std::size_t length : {std::size_t{25}, dump.size()}) {
        port->Purge(serial::Buffer::Receive);
        // RTS stays up past the long-request time, so the dump starts while it is still raised.
        // The fall afterwards is no short pulse, and no frame trails the dump.
        port->Pulse(serial::Line::Rts, 1200);
        EXPECT_EQ(readAll(), std::vector<uint8_t>(dump.begin(), dump.begin() + static_cast<long>(length)));
    }
}

TEST(SerialScript, BadLinesNameTheirLine) {
    struct Case {
        MeterKind kind;
        const char* line;
    };
    const Case bad[] = {
        {MeterKind::Pt94w95w, "frame 0011"},                    // not 31 bytes
        {MeterKind::Pt94w95w, "reading main=12345"},            // five digits
        {MeterKind::Pt94w95w, "reading main=1.234 code=0x20"},  // degrees come from the sub display's letters
        {MeterKind::Pt94w95w, "reading main=1.234 prefix=m"},   // no milli on this meter
        {MeterKind::Pt94w95w, "reading sub=2.345"},             // sub digit 1 is "1" or blank
        {MeterKind::Pt94w95w, "reading main=.1234"},            // a point before digit 1 is no point of this display
        {MeterKind::Pt94w95w, "reading main=PA55"},             // the frame cannot carry the segments of this P
        {MeterKind::Pt94w95w, "reading main=1.234 colour=red"},
        {MeterKind::Pt94w95w, "silent many"},
        {MeterKind::Pt94w95w, "short 31"},
        {MeterKind::Pt94w95w, "gap 0 10"},
        {MeterKind::Pt94w95w, "order sideways"},
        {MeterKind::Pt94w95w, "wobble"},
        {MeterKind::Pt94w95w, "hold now"},
        {MeterKind::Pt94w95w, "model 324"},                     // another meter's directive
        {MeterKind::Pt39w, "reading main=1.234 prefix=G"},
        {MeterKind::Pt73w, "reading main=12.3.4"},
        {MeterKind::K90, "reading main=1234 pf hr"},
        {MeterKind::K90, "reading main=1234 phases=4"},
        {MeterKind::K90, "reading main=1234 code=0x2"},         // no DC annunciator
        {MeterKind::Pt6232w, "model 325"},
        {MeterKind::Pt6232w, "status 0102"},
        {MeterKind::Pt6232w, "echo sideways"},
        {MeterKind::Pt6232w, "record value=16384"},
        {MeterKind::Pt6232w, "memory /nonexistent/image.bin"},
        {MeterKind::Pt6232w, "pace 0"},
        {MeterKind::Pt71w, "pair max=100000"},
        {MeterKind::Pt71w, "dumpfault badly"},
        {MeterKind::Pt71w, "dump length=70000"},
        {MeterKind::Pt71w, "reading main=1234 code=0x40000"}, // no watts on this meter
    };
    for (const auto& c : bad) {
        // A new emulator for each case, so that nothing an earlier line set up can change the
        // outcome.
        SerialEmulator emulator(c.kind, LineKind::PseudoTerminal);
        try {
            // The comment in front makes the bad line the second one, so a count that left out
            // comments would be caught.
            emulator.Load(std::string("# first line\n") + c.line + "\n");
            // Reached only when Load did not throw; the case is then reported by its text and the
            // loop goes on.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const emulator::ScriptError& error) {
            EXPECT_EQ(error.Line(), 2) << c.line;
        }
    }
}

// Loads each meter's own round and the script files of the directory, so a change to the script
// reader that breaks one of them is noticed.
TEST(SerialScript, ShippedScriptsAndBuiltInRoundsLoad) {
    for (const auto& entry : MeterNames()) {
        SerialEmulator emulator(entry.kind, LineKind::PseudoTerminal);
        EXPECT_NO_THROW(emulator.LoadBuiltInRound()) << entry.name;
    }
    for (const auto& file : std::filesystem::directory_iterator(DMM_SERIAL_SCRIPTS)) {
        const auto name = file.path().stem().string();
        // The part before the first hyphen names the meter, so a stem of "k90-demo" gives "k90".
        // Without a hyphen find returns npos and the whole stem is used.
        const auto kind = MeterByName(name.substr(0, name.find('-')));
        ASSERT_TRUE(kind) << file.path();
        SerialEmulator emulator(*kind, LineKind::PseudoTerminal);
        std::ifstream script(file.path());
        EXPECT_NO_THROW(emulator.Load(script, file.path().parent_path())) << file.path();
    }
}
