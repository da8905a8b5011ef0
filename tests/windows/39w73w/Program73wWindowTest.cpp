// The 73w program's windows on scripted ports: its title and about box, linking at the form's
// 750 ms, and what the panels, the analog meter and the comparator take of its frames: the power
// codes and the power factor, the remapped codes, code 0 shown as degrees, "----" and a cut frame.
#include "ProgramWindows.h"

#include "series/streaming/73w/Program73w.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DigitalMeter.h"
#include "shell/DlgAbout.h"
#include "tests/emulators/serial/Frame73w.h"
#include "tests/support/HexBytes.h"

#include <QPlainTextEdit>

namespace series::streaming {

namespace {

using serialemu::pt73w::BuildFrame;
using serialemu::pt73w::Reading;

// 1234 kW, and 123.4 VA with the power factor 0.87.
const std::vector<uint8_t> kKiloWatts = HexBytes("00 10 25 35 41 5B 62 7F 80 97 A0 B0 C2 D0 E0 F1");
const std::vector<uint8_t> kVoltAmperes = HexBytes("00 10 25 35 41 5B 6A 7F 8F 97 A1 BF C0 D5 E1 F2");

std::vector<uint8_t> Frame(const char* main, uint32_t code, bool kilo = false) {
    Reading reading;
    reading.main = main;
    reading.code = code;
    reading.kilo = kilo;
    return BuildFrame(reading);
}

class Program73wWindows : public ProgramWindowsTest {
protected:
    void Start() { ProgramWindowsTest::Start(pt73w::Description()); }
};

} // namespace

TEST_F(Program73wWindows, TitleAboutBoxAndPollInterval) {
    Start();
    EXPECT_EQ(Main()->windowTitle(), "Pt73w Vantlog");
    const QStringList lines = ::DlgAboutForm->Memo1->toPlainText().split('\n');
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"Pt73w", "Vantlog", "Ver 2.0.0.2", "JUL 05, 2006"}));
    Button("sbtnLink")->click();
    EXPECT_EQ(Main()->TimerGetSd->interval(), 750);
    EXPECT_EQ(Com2().Settings().baudRate, 2400u);
}

TEST_F(Program73wWindows, ThePanelsShowThePowerCodesAndThePowerFactor) {
    Start();
    LinkHeld();
    const FrameCase cases[] = {
        {"kilowatts", kKiloWatts, {"1234", "K", "W", "", " "}},
        {"volt-amperes", kVoltAmperes, {"123.4", "", "VA", "", " 0.87 PF"}},
        {"AC volts with percent and 0x10000", Frame("12.34", 0x10805), {"12.34", "", "V", "AC", " "}},
        {"AC amperes with percent and 0x10000", Frame("1.500", 0x10A01), {"1.500", "", "A", "AC", " "}},
        {"V alone", Frame("1.234", 0x4), {"1.234", "", "V", "DC", " "}},
        {"amperes without AC", Frame("1.500", 0x200), {"----", "", "", "", " "}},
        {"kilohms", Frame("4.700", 0x80, true), {"4.700", "K", "W", "", " "}},
    };
    for (const auto& c : cases) {
        TickWith(c.frame);
        ExpectMeterShows(c.shown, c.name);
    }
    auto* meter = DigitalMeterForm;
    EXPECT_EQ(Main()->FailCount, 0);

    // The reactive unit takes half the unit panel's size again, also when the window is resized.
    TickWith(WithNibbles(kVoltAmperes, {{14, 3}}));
    EXPECT_EQ(Text(meter->FuncPanel), "VAR");
    EXPECT_EQ(Main()->SubValueText, "0.87");
    EXPECT_EQ(meter->FuncPanel->font().pointSize(), meter->FuncPanel->width() / 2 / 2);
    meter->resize(meter->width() + 40, meter->height());
    EXPECT_EQ(meter->FuncPanel->font().pointSize(), meter->FuncPanel->width() / 2 / 2);
}

TEST_F(Program73wWindows, AFrameWithoutFunctionIsShownAsDegreesWithoutAUnit) {
    Start();
    auto* analog = AnalogMeterForm;
    LinkHeld();
    TickWith(HexBytes("00 10 25 35 41 5B 62 7F 80 97 A0 B0 C0 D0 E0 F0")); // 1.234, no annunciator
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "1234");
    EXPECT_EQ(Text(DigitalMeterForm->FuncPanel), "");
    EXPECT_EQ(Main()->RawCode, 0u);
    EXPECT_EQ(Main()->Code, 64u) << "the windows and the recorder take it as degrees F";
    EXPECT_EQ(DigitalMeterForm->UnitPanel->font().family(), "Symbol");
    EXPECT_EQ(analog->ReadingCode, 64u);
    EXPECT_EQ(analog->FullScale, 2000);
    EXPECT_EQ(analog->Count, 1234);
    EXPECT_EQ(ComparatorForm->ReadingCode, 64u);
    EXPECT_FLOAT_EQ(ComparatorForm->ReadingValue, 1234.0f);

    // The next frame's code is its own again.
    TickWith(kKiloWatts);
    EXPECT_EQ(Main()->Code, 0x40000u);
    EXPECT_EQ(analog->FullScale, 10000);
}

TEST_F(Program73wWindows, AFrameCutShortIsAMissAndTheLastReadingStays) {
    Start();
    LinkHeld();
    TickWith(kVoltAmperes);
    TickWith(std::vector<uint8_t>(kKiloWatts.begin(), kKiloWatts.begin() + 9));
    EXPECT_EQ(Main()->FailCount, 1);
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "123.4");
    EXPECT_EQ(Main()->SubValueText, "0.87");
    TickWith(kKiloWatts);
    EXPECT_EQ(Main()->FailCount, 0);
    EXPECT_EQ(Text(DigitalMeterForm->SubDataPanel), " ");
}

} // namespace series::streaming
