// The 6232w version-4 program against the emulated meter on the socket line, in each of its builds,
// as a user works it: link, watch the readings follow the meter, meet a meter that stops answering,
// record and keep the recording.
// The meter's log shows what went over the line. The read time-out is shortened so that an
// unanswered byte takes 300 ms.
#include "displays/PanelText.h"
#include "platform/ui/SpeedButton.h"
#include "series/polled/6232w/Program6232w.h"
#include "series/polled/6232w/Rs6232wctrl.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "tests/e2e/serialrecording/RecordingRun.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PaintCounter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {

namespace {

using serialemu::LineEvent;

constexpr uint32_t kShortReadMs = 300;
constexpr int kGenerousMs = 10000;

struct BuildCase {
    const char* name;
    pt6232w::Build build;
    const char* title;
};

void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.name;
}

const auto kEachBuild = testing::Values(BuildCase{"Y3", pt6232w::kBuildY3, "Y3 Vantlog"},
                                        BuildCase{"Pt6232w", pt6232w::kBuildPt6232w, "Pt62-32w Vantlog"},
                                        BuildCase{"Rvln6p", pt6232w::kBuildRvln6p, "RVLN-6P Vantlog"});

std::string BuildName(const testing::TestParamInfo<BuildCase>& info) {
    return info.param.name;
}

// A meter that answers no command byte any more.
constexpr const char* kDeafMeter = "echo none count=100000\nhold\n";

class Pt6232wProgram : public testing::TestWithParam<BuildCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(meter.meter.Ready()) << meter.meter.Error();
        saved_ = pt6232w::CurrentLinkPort();
        auto settings = saved_;
        settings.readConstantMs = kShortReadMs;
        pt6232w::SetLinkPort(settings);
    }
    void TearDown() override {
        DestroyProgramWindows();
        pt6232w::SetLinkPort(saved_);
    }

    // The program started with the meter on COM2, then the meter's script and the link.
    void StartLinked(const std::string& script) {
        program = pt6232w::Description(GetParam().build);
        CreateProgramWindows(program);
        ASSERT_NE(PortHandle, nullptr) << "COM2 opened";
        EXPECT_EQ(FormMain->windowTitle(), GetParam().title);
        meter.meter.Play(script);
        FormMain->sbtnLink->click();
        ASSERT_TRUE(FormMain->sbtnLink->Down());
    }

    static bool Showing(const char* value) {
        return WaitUntil([value] { return PanelText(DigitalMeterForm->DataPanel) == value; }, kGenerousMs);
    }

    // Every byte the program wrote, in order.
    std::vector<uint8_t> Received() const {
        std::vector<uint8_t> bytes;
        for (const LineEvent& e : meter.meter.Log())
            if (e.kind == LineEvent::Kind::Received) bytes.insert(bytes.end(), e.bytes.begin(), e.bytes.end());
        return bytes;
    }

    ScratchDir dir_;
    ScriptedBoxes boxes_;
    EmulatedSerialMeter meter{serialemu::MeterKind::Pt6232w, serialemu::LineKind::Socket, 2};
    SerialProgram program;
    LinkPortSettings saved_{};
};

} // namespace

TEST_P(Pt6232wProgram, TheDisplaysFollowTheMeterAskedForEachReading) {
    StartLinked("reading main=4.000 code=6\n"
                "reading main=400.0 code=5 prefix=m\n"
                "reading main=\" 25C\"\n"
                "reading main=12.34 code=0x80 prefix=k\n"
                "hold\n");
    auto* meter6232w = DigitalMeterForm;
    ASSERT_TRUE(Showing("4.000"));
    EXPECT_EQ(PanelText(meter6232w->FuncPanel), "V");
    EXPECT_EQ(PanelText(meter6232w->pnlAcDc), "DC");
    ASSERT_TRUE(Showing("400.0"));
    EXPECT_EQ(PanelText(meter6232w->UnitPanel), "m");
    EXPECT_EQ(PanelText(meter6232w->pnlAcDc), "AC");
    ASSERT_TRUE(Showing("025"));
    EXPECT_EQ(PanelText(meter6232w->FuncPanel), "C");
    EXPECT_EQ(FormMain->ValueText, " .25") << "the degree letter is cut";
    ASSERT_TRUE(Showing("12.34"));
    EXPECT_EQ(PanelText(meter6232w->UnitPanel), "K");
    EXPECT_EQ(PanelText(meter6232w->FuncPanel), "W");
    EXPECT_EQ(FormMain->FailCount, 0);
    FormMain->sbtnLink->click();

    // The line: opened at 3906 7N1, RTS up from the open and never lowered, and each poll the
    // attention byte and the display command twice, nothing else.
    const auto log = meter.meter.Log();
    const auto settings = std::find_if(log.begin(), log.end(), [](const LineEvent& e) {
        return e.kind == LineEvent::Kind::Settings || e.kind == LineEvent::Kind::Received;
    });
    ASSERT_NE(settings, log.end());
    EXPECT_EQ(settings->kind, LineEvent::Kind::Settings) << "the line is set before the first byte";
    EXPECT_EQ(settings->settings, (serial::LineSettings{3906, 7, serial::Parity::None, serial::StopBits::One}));
    for (const LineEvent& e : log)
        if (e.kind == LineEvent::Kind::Open || e.kind == LineEvent::Kind::Control) {
            EXPECT_TRUE(e.rts) << Describe(e);
        }
    const std::vector<uint8_t> bytes = Received();
    ASSERT_GE(bytes.size(), 4u * 3u);
    ASSERT_EQ(bytes.size() % 3, 0u);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(i) + 3)),
                  (std::vector<uint8_t>{0x5A, 0x42, 0x42}))
            << "poll " << i / 3;
}

TEST_P(Pt6232wProgram, AMeterThatStopsAnsweringBringsTheNoDataWindowAtTheThirdPoll) {
    StartLinked("reading main=4.000 code=6\nhold\n");
    ASSERT_TRUE(Showing("4.000"));
    meter.meter.Play(kDeafMeter);
    std::size_t attentionsBefore = 0;
    std::size_t attentionsAtWindow = 0;
    QElapsedTimer clock;
    clock.start();
    // The last good frame is on the face: count the polls from here.
    const auto attentions = [this] {
        const auto bytes = Received();
        return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), uint8_t{0x5A}));
    };
    attentionsBefore = attentions();
    WhileModal(AutoMsgForm, [&] {
        attentionsAtWindow = attentions();
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        EXPECT_FALSE(FormMain->TimerGetSd->isActive());
        AutoMsgForm->bbtnAbort->click();
    });
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }, kGenerousMs));
    // The poll under way when the count began may have been a good one; three failed after it.
    EXPECT_GE(attentionsAtWindow - attentionsBefore, 3u);
    EXPECT_LE(attentionsAtWindow - attentionsBefore, 4u);
    EXPECT_EQ(PanelText(DigitalMeterForm->DataPanel), "4.000") << "the unlink keeps the last reading";
    // A deaf meter: the attention byte and the abort byte wait 300 ms each, no retry.
    const auto bytes = Received();
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 6, bytes.end()),
              (std::vector<uint8_t>{0x5A, 0x7E, 0x5A, 0x7E, 0x5A, 0x7E}));
    EXPECT_LT(clock.elapsed(), 4 * (2 * static_cast<qint64>(kShortReadMs) + 750) + 2000);
}

TEST_P(Pt6232wProgram, TheWindowsRepaintWhileAnExchangeWaitsAndNoTickStartsInsideIt) {
    StartLinked(kDeafMeter);
    PaintCounter paints(DigitalMeterForm->DataPanel);
    // The first tick comes after the form's 750 ms and its exchange waits 600 ms.
    bool timerRunning = true;
    int failsDuringExchange = -1;
    int paintsDuringExchange = 0;
    std::size_t bytesBefore = 0;
    std::size_t bytesDuring = 0;
    QTimer::singleShot(750 + 100, [&] {
        timerRunning = FormMain->TimerGetSd->isActive();
        bytesBefore = Received().size();
        paints.paints = 0;
        DigitalMeterForm->DataPanel->update();
        QTimer::singleShot(150, [&] {
            paintsDuringExchange = paints.paints;
            failsDuringExchange = FormMain->FailCount;
            bytesDuring = Received().size();
        });
    });
    ASSERT_TRUE(WaitUntil([&] { return failsDuringExchange >= 0; }, kGenerousMs));
    EXPECT_FALSE(timerRunning) << "no tick while an exchange runs";
    EXPECT_GT(paintsDuringExchange, 0);
    EXPECT_EQ(failsDuringExchange, 0) << "still the first exchange";
    EXPECT_EQ(bytesBefore, 1u) << "the attention byte waits for its answer";
    EXPECT_EQ(bytesDuring, 1u);
}

INSTANTIATE_TEST_SUITE_P(EachBuild, Pt6232wProgram, kEachBuild, BuildName);

// Each build records, saves a .g51 file of 68-byte records, clears, reopens and exports it, and
// exits with nothing lost.
class Pt6232wRecording : public testing::TestWithParam<BuildCase> {};

TEST_P(Pt6232wRecording, ARecordingIsSavedAsG51ReopenedAndExported) {
    RunRecording({serialemu::MeterKind::Pt6232w, pt6232w::Description(GetParam().build),
                  "reading main=4.000 code=6\nhold\n", "4.000", "V", 68, 4.0f, "", "4", "4.000V",
                  serialemu::LineKind::Socket, "run.g51"});
}

INSTANTIATE_TEST_SUITE_P(EachBuild, Pt6232wRecording, kEachBuild, BuildName);

} // namespace series::streaming
