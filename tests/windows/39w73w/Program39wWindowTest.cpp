// The 39w program's windows on scripted ports: its two builds' titles and about boxes, the radio
// port dialog, a port number from the settings that names no port, linking at the form's 500 ms
// without a purge, and what the panels show of its frames.
#include "ProgramWindows.h"

#include "series/streaming/39w/Program39w.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/DigitalMeter.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Globalvar.h"
#include "tests/emulators/serial/Frame39w.h"
#include "tests/support/HexBytes.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <utility>

namespace series::streaming {

namespace {

using serialemu::pt39w::BuildFrame;
using serialemu::pt39w::Reading;

// 1.234 V DC.
const std::vector<uint8_t> kWorkedFrame = HexBytes("02 14 20 30 4A 5B 6D 78 8F 94 AE B0 C0 D0 E4");

std::vector<uint8_t> Frame(const char* main, uint32_t code, char prefix = ' ', bool lowBattery = false) {
    Reading reading;
    reading.main = main;
    reading.code = code;
    reading.prefix = prefix;
    reading.lowBattery = lowBattery;
    return BuildFrame(reading);
}

class Program39wWindows : public ProgramWindowsTest {
protected:
    void Start(int model = pt39w::kModelPt39w) { ProgramWindowsTest::Start(pt39w::Description(model)); }
};

} // namespace

TEST_F(Program39wWindows, BothBuildsNameTheirModelInTheTitleAndTheAboutBox) {
    for (const auto& [model, name] : {std::pair{pt39w::kModelPt39w, "Pt39w"}, std::pair{pt39w::kModelRvln2u, "RVLN-2U"}}) {
        Start(model);
        EXPECT_EQ(Main()->windowTitle(), QString(name) + " Vantlog");
        const QStringList lines = ::DlgAboutForm->Memo1->toPlainText().split('\n');
        EXPECT_EQ(lines.mid(0, 4), (QStringList{name, "Vantlog", "Ver 5.0.0.3", "Nov 05, 2013"}));
        EXPECT_EQ(Main()->TimerGetSd->interval(), 500);
        DestroyProgramWindows();
    }
}

TEST_F(Program39wWindows, ThePortDialogOffersThePortsThatOpenedAtStartUp) {
    Start();
    EXPECT_EQ(Main()->Program().PortDialog, PortDialogKind::RadioButtons);
    // The start-up probe opens the devices themselves, which scripted ports have not: it is told.
    ComPortAvailable = {1, 1, 1, 1, 0, 1, 1, 1};
    WhileModal(::DlgRsPortForm, [] {
        EXPECT_TRUE(::DlgRsPortForm->rbtnCom2->isChecked());
        EXPECT_FALSE(::DlgRsPortForm->rbtnCom5->isEnabled());
        EXPECT_TRUE(::DlgRsPortForm->rbtnCom8->isEnabled());
        ::DlgRsPortForm->rbtnCom3->click();
        ::DlgRsPortForm->bbtnOk->click();
    });
    Button("sbtnPort")->click();
    EXPECT_EQ(iPort, 3);
    EXPECT_TRUE(ports.Device(3).IsOpen());
    EXPECT_FALSE(Com2().IsOpen());
    EXPECT_EQ(DigitalMeterForm->windowTitle(), "Digital Meter : COM 3");
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(Program39wWindows, APortNumberOutsideThePortTableOpensNothing) {
    // COM11 and COM12 have devices, but the plain port names end at COM10.
    for (const char* port : {"0", "-3", "11", "12"}) {
        BoxScript::Clear();
        WriteSettings(dir.file("VUZEV.ini"), QByteArray("iPort=") + port + "\r\nfHiLimit=1\r\nfLowLimit=0\r\n");
        Start();
        EXPECT_EQ(PortHandle, nullptr) << port;
        const auto shown = BoxScript::Shown();
        ASSERT_EQ(shown.size(), 2u) << port;
        EXPECT_EQ(shown[0].caption, "Error[E9001]");
        EXPECT_EQ(shown[0].text, "The specified serial port open error.");
        EXPECT_EQ(shown[1].caption, "Warning[W8001]");
        EXPECT_EQ(shown[1].icon, BoxIcon::Warning);
        for (const std::string& path : ports.Opened()) EXPECT_NE(path, std::string("fake/COM") + port);
        DestroyProgramWindows();
    }
}

TEST_F(Program39wWindows, LinkingKeepsThePortAndTheIntervalAndUnlinkingKeepsTheReading) {
    Start();
    Com2().Feed({0x02, 0x14}); // bytes that wait from before the link
    Com2().ClearLog();
    Button("sbtnLink")->click();
    EXPECT_TRUE(Main()->TimerGetSd->isActive());
    EXPECT_EQ(Main()->TimerGetSd->interval(), 500);
    EXPECT_TRUE(Com2().Log().empty()) << "the link neither purges nor reads";
    Main()->TimerGetSd->stop();

    TickWith(kWorkedFrame);
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "1.234");
    Button("sbtnLink")->click();
    EXPECT_FALSE(Main()->TimerGetSd->isActive());
    EXPECT_EQ(ReadingSeen, 0);
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "1.234") << "the meter keeps the last reading";
    EXPECT_EQ(Text(DigitalMeterForm->FuncPanel), "V");
}

TEST_F(Program39wWindows, ThePanelsShowTheFramesByTheirCodes) {
    Start();
    LinkHeld();
    const FrameCase cases[] = {
        {"the worked frame", kWorkedFrame, {"1.234", "", "V", "DC", " "}},
        {"point before digit 4", Frame("123.4", 0x6), {"123.4", "", "V", "DC", " "}},
        {"V and AC and DC", Frame("5.000", 0x7), {"----", "", "V", "DC+AC", " "}},
        {"V alone, millivolts", Frame("123.4", 0x4, 'm'), {"123.4", "m", "V", "", " "}},
        {"kilohms", Frame("4.700", 0x80, 'k'), {"4.700", "K", "W", "", " "}},
        {"nanofarads", Frame("10.00", 0x8, 'n'), {"10.00", "n", "F", "", " "}},
        {"AC milliamperes", Frame("123.4", 0x201, 'm'), {"123.4", "m", "A", "AC", " "}},
        {"DC and AC amperes", Frame("1.500", 0x203), {"----", "", "A", "DC+AC", " "}},
        {"degrees C", Frame(" .25C", 0), {"025", "", "C", "", " "}},
    };
    for (const auto& c : cases) {
        TickWith(c.frame);
        ExpectMeterShows(c.shown, c.name);
        EXPECT_TRUE(Main()->SubValueText.empty()) << c.name;
    }
    auto* meter = DigitalMeterForm;
    // The temperature keeps its letter in the value text; the prefix and unit panels take the
    // degree fonts.
    EXPECT_EQ(Main()->ValueText, " .25C");
    EXPECT_STREQ(Main()->DisplayText, "025");
    EXPECT_EQ(meter->UnitPanel->font().family(), "Symbol");
    EXPECT_EQ(meter->FuncPanel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(Main()->FailCount, 0);
}

TEST_F(Program39wWindows, AnOverloadGoesToTheAnalogMetersOverloadPosition) {
    Start();
    LinkHeld();
    TickWith(Frame("- 0.L ", 0x6)); // "O" shows as 0
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "-O.L");
    EXPECT_EQ(AnalogMeterForm->Count, 6500);
    EXPECT_EQ(AnalogMeterForm->FullScale, 6000);
    EXPECT_EQ(AnalogMeterForm->Negative, 1);
}

TEST_F(Program39wWindows, MissesAndTheLowBattery) {
    Start();
    LinkHeld();
    // A short read before any full frame, and a frame whose position-0 nibble is 3.
    TickWith(HexBytes("02 14 20 30"));
    TickWith(HexBytes("03 14 20 30 4A 5B 6D 78 8F 94 AE B0 C0 D0 E4"));
    EXPECT_EQ(Main()->FailCount, 2);
    EXPECT_EQ(ReadingSeen, 0);
    // Seven bytes after a good frame stand for it again.
    TickWith(kWorkedFrame);
    TickWith(HexBytes("02 11 20 30 4A 5B 6D"));
    EXPECT_EQ(Main()->FailCount, 0);
    EXPECT_EQ(Main()->Code, 6u);

    // The low battery brings the W8000 window with every frame that carries it.
    int warnings = 0;
    const auto answer = [&] {
        ++warnings;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8000]");
        AutoMsgForm->bbtnYes->click();
    };
    WhileModal(AutoMsgForm, answer);
    TickWith(Frame("9.000", 0x6, ' ', true));
    WhileModal(AutoMsgForm, answer);
    TickWith(Frame("8.000", 0x6, ' ', true));
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "8.000");
    EXPECT_EQ(Main()->RawCode, 0x80000006u);
    EXPECT_EQ(Main()->Code, 6u);
}

} // namespace series::streaming
