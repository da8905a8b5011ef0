// The serial programs' analog meter, comparator and limit dialog as the 94w/95w program creates
// them, fed through the fields the poll loop writes and through the poll loop itself.
#include "SerialWindows.h"

#include "displays/DlgHiLow.h"
#include "displays/PanelText.h"
#include "platform/tone/Tone.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SystemMetrics.h"
#include "records/FixedText.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DigitalMeter.h"
#include "shell/Globalvar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <cmath>

namespace series::streaming {
namespace {

using tone::ToneRequest;

// Surface rows of the two needle pivots. The pivot column is half the outer width, worked out for
// each pixel.
constexpr int kAnalogPivotY = 132, kComparatorPivotY = 99;

// The pixel of a gauge's surface on the needle line at radius r.
QRgb NeedlePixel(TBufferedForm& form, int pivotY, double angle, int r) {
    // Degrees to radians with pi taken as 3.14159264.
    const double a = angle * 0.017453292444444442;
    const int x = form.OuterWidth() / 2 + static_cast<int>(std::cos(a) * r);
    // Surface rows grow downwards, so the sine is negated, and both offsets are cut towards zero.
    // On the analog meter 150 degrees at radius 35 gives -30.3 and -17.5, so the pixel lies 30
    // left of the middle in row 132 - 17 = 115.
    const int y = pivotY + static_cast<int>(-std::sin(a) * r);
    // The alpha byte is dropped so that colours compare as plain RGB values such as 0xFFFFFF.
    return form.Surface().pixel(x, y) & 0xFFFFFF;
}

// The overloads pick the pivot row by the type of the form, so a test cannot pair a gauge with the
// wrong pivot.
QRgb NeedlePixel(TAnalogMeterForm& form, double angle, int r) {
    return NeedlePixel(form, kAnalogPivotY, angle, r);
}

QRgb NeedlePixel(TComparatorForm& form, double angle, int r) {
    return NeedlePixel(form, kComparatorPivotY, angle, r);
}

// An analog meter that counts how often it draws its dial.
class CountingDial : public TAnalogMeterForm {
public:
    // Counts only draws after construction: a virtual call made inside the base constructor does
    // not reach this override.
    int dials = 0;
    void DrawDial() override {
        ++dials;
        // The base still draws, so the scale, the surface and the needle can be checked on this
        // meter as on the ordinary one.
        TAnalogMeterForm::DrawDial();
    }
};

// A reading as the poll loop writes it into the analog meter.
struct AnalogReading {
    // The tests name only the fields they vary and leave the rest at these defaults. Designated
    // initializers must follow the declaration order, so moving a field breaks the calls.
    uint32_t code = 6;
    int64_t count = 0;
    int64_t fullScale = 6000;
    // The power of ten shown as the multiplier: 0 gives x1 and 3 gives x1000.
    int32_t exponent = 0;
    bool negative = false;
    const char* prefix = "";
    const char* unit = "V";
};

class SerialGaugesTest : public SerialWindowsTest {
protected:
    // Recording starts after the windows fixture is set up and stops before it is torn down, so
    // alarm tones are collected for Played() during the whole test body.
    void SetUp() override {
        SerialWindowsTest::SetUp();
        tone::Recording::Start();
    }
    void TearDown() override {
        tone::Recording::Stop();
        SerialWindowsTest::TearDown();
    }

    // Has to run before Start(), because the limits are taken from the settings file when the
    // program starts. The file closes when the function returns, so its bytes are on disk by then.
    // A failed assertion leaves only this helper, not the calling test.
    void WriteLimits(const char* hi, const char* low) {
        QFile file(dir.file("VUZEV.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("iPort=2\r\nfHiLimit=") + hi + "\r\nfLowLimit=" + low + "\r\n");
    }
    // Starts the program with the limits in its settings file and the comparator shown.
    void StartWithLimits(const char* hi = "3", const char* low = "1") {
        WriteLimits(hi, low);
        Start();
        // The comparator is hidden at start, and this button of the main window shows it.
        Button("sbtnComparator")->click();
        ASSERT_TRUE(ComparatorForm->isVisible());
    }
    // Puts a counting meter in place of the program's own. The global pointer has to follow,
    // because Feed() reaches the meter through it and the old form is deleted.
    CountingDial* StartCountingDials() {
        Start();
        auto* meter = new CountingDial();
        delete AnalogMeterForm;
        AnalogMeterForm = meter;
        (void)meter->Surface(); // painted once, as on the screen
        // The draws made while the form was set up and first painted are dropped, so the count
        // starts at zero for the first reading.
        meter->dials = 0;
        return meter;
    }

    // The fields are filled first and the message sent last, since the message is what makes the
    // meter take them. SendMessage returns after the message is handled, so a test can check the
    // needle straight away. Here the prefix is text 1 and the unit text 2.
    static void Feed(const AnalogReading& r) {
        auto* meter = AnalogMeterForm;
        SetFixedText(meter->ReadingTexts[1], r.prefix);
        SetFixedText(meter->ReadingTexts[2], r.unit);
        meter->ReadingCode = r.code;
        meter->Count = r.count;
        meter->FullScale = r.fullScale;
        meter->MultiplierExponent = r.exponent;
        meter->Negative = r.negative ? 1 : 0;
        SendMessage(meter, UM_NEW_READING);
    }
    // Does for the comparator what Feed() does for the analog meter, but the prefix is text 0 and
    // the unit text 1. The value is a float while the limits are doubles, which matters for values
    // right at a limit.
    static void Compare(float value, uint32_t code = 6, const char* prefix = "", const char* unit = "V") {
        auto* comparator = ComparatorForm;
        SetFixedText(comparator->ReadingTexts[0], prefix);
        SetFixedText(comparator->ReadingTexts[1], unit);
        comparator->ReadingCode = code;
        comparator->ReadingValue = value;
        SendMessage(comparator, UM_NEW_READING);
    }
    // The name is the Qt object name of the label, not its text.
    static QString Shown(QWidget* window, const char* name) {
        return PanelText(window->findChild<QLabel*>(QString::fromLatin1(name)));
    }
    static QLabel* Panel(QWidget* window, const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name));
    }
};

// ---- the analog meter ----

TEST_F(SerialGaugesTest, AnalogMeterStartsAtRestUnderTheDigitalMeter) {
    Start();
    auto* meter = AnalogMeterForm;
    EXPECT_TRUE(meter->isVisible());
    EXPECT_EQ(meter->windowTitle(), "Analog Meter");
    EXPECT_FALSE(meter->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(meter->Left(), 0);
    // The windows are stacked from the top of the screen: main window, digital meter, analog
    // meter.
    EXPECT_EQ(meter->Top(), Main()->OuterHeight() + DigitalMeterForm->OuterHeight());
    EXPECT_EQ(meter->OuterWidth(), ScreenWidth() / 4);
    EXPECT_EQ(meter->OuterHeight(),
              178 + 4 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(meter->FullScale, 6000);
    // The meter rests at code 5, so a first reading with that code counts as no change of code and
    // draws no new dial.
    EXPECT_EQ(meter->ReadingCode, 5u);
    // 150 degrees is the place for a count of zero.
    EXPECT_DOUBLE_EQ(meter->NeedleAngle, 150);
    EXPECT_EQ(NeedlePixel(*meter, 150, 35), 0x000000u);
    EXPECT_EQ(meter->ScaleResource, scale::k0To6);
    EXPECT_EQ(meter->SignResource, 18);
    EXPECT_EQ(meter->ScaleBitmap.size(), QSize(180, 62));
    EXPECT_EQ(Shown(meter, "MultPanel"), "x100");
    // The panel row is centred under the dial.
    EXPECT_EQ(meter->Panel1->x(), (meter->OuterWidth() - meter->Panel1->width()) / 2);
}

// The angle is 150 - 120 * count / fullScale, but not less than 25. For 1234 of 6000 that is 150 -
// 24.68 = 125.32, and for 6500 it would be 20, so the needle stops at 25. A full scale of zero or
// below also sends it to the stop, even with a count of zero.
TEST_F(SerialGaugesTest, TheNeedleFollowsTheCountToItsStop) {
    Start();
    auto* meter = AnalogMeterForm;
    struct Case {
        int64_t count, fullScale;
        bool negative;
        double angle;
    };
    // The rows run in order on one meter, each starting from the angle the row before it left. The
    // sign changes only the lamp: 3000 stands at 90 either way. The last row brings the needle
    // back from the stop.
    const Case cases[] = {
        {0, 6000, false, 150},        {6000, 6000, false, 30},   {3000, 6000, false, 90},
        {3000, 6000, true, 90},       {6500, 6000, false, 25},   {1234, 6000, false, 125.32},
        {5, 0, false, 25},            {0, 0, false, 25},         {100, -6000, false, 25},
        {INT64_MAX, 6000, false, 25}, {INT64_MIN, 6000, true, 25}, {0, 6000, false, 150},
    };
    for (const auto& c : cases) {
        const double before = meter->NeedleAngle;
        Feed({.count = c.count, .fullScale = c.fullScale, .negative = c.negative});
        EXPECT_NEAR(meter->NeedleAngle, c.angle, 1e-9) << c.count << " of " << c.fullScale;
        // The angle before the reading is kept even if the needle does not move, as in the two
        // rows with a full scale of zero.
        EXPECT_DOUBLE_EQ(meter->PreviousAngle, before);
        EXPECT_EQ(meter->SignResource, c.negative ? 17 : 18) << c.count;
        EXPECT_EQ(NeedlePixel(*meter, c.angle, 35), 0x000000u) << c.count;
        // If the needle has not moved, its old place is also its new one and has to stay black, so
        // the check for white is skipped.
        if (before != c.angle) {
            EXPECT_EQ(NeedlePixel(*meter, before, 35), 0xFFFFFFu) << "the old needle is gone";
        }
    }
}

TEST_F(SerialGaugesTest, TheSameCountDrawsNothingAndTheLampStaysClean) {
    Start();
    auto* meter = AnalogMeterForm;
    // A needle at 135 degrees crosses the lamp's place left of the panel row.
    Feed({.count = 1500, .fullScale = 6000});
    const QRect lamp = meter->SignRect();
    // Only the sign differs from the reading before, and that alone has to switch the lamp.
    Feed({.count = 1500, .fullScale = 6000, .negative = true});
    EXPECT_EQ(meter->SignResource, 17);
    // copy() takes the pixels themselves, so later drawing on the surface cannot change the
    // picture it is compared with.
    const QImage withNeedle = meter->Surface().copy();
    Feed({.count = 1500, .fullScale = 6000, .negative = true});
    EXPECT_TRUE(meter->Surface() == withNeedle) << "the same reading draws nothing";
    Feed({.count = 0, .fullScale = 6000, .negative = true});
    // QImage compares the format as well as the pixels, so the lamp bitmap is converted to RGB32
    // before it is compared with the cut from the surface.
    EXPECT_TRUE(meter->Surface().copy(lamp) == meter->SignBitmap.convertToFormat(QImage::Format_RGB32))
        << "the needle that crossed the lamp left no trace on it";
}

TEST_F(SerialGaugesTest, AReadingBeforeThePaintMovesTheNeedleOnTheNewSurface) {
    Start();
    auto* meter = AnalogMeterForm;
    Feed({.count = 1500, .fullScale = 6000});
    // The window has a new size and is not painted yet when the next reading comes.
    meter->hide();
    // Qt holds back the resize event of a hidden window until it is shown, so the next reading
    // arrives between the new size and its paint.
    meter->resize(meter->width() + 1, meter->height());
    Feed({.count = 3000, .fullScale = 6000});
    meter->show();
    // 3000 of 6000 stands at 90 degrees, and the pixel is looked up from the new width, so a
    // needle left on the old surface would not do.
    EXPECT_EQ(NeedlePixel(*meter, 90, 35), 0x000000u);
    EXPECT_EQ(NeedlePixel(*meter, 135, 35), 0xFFFFFFu);
}

TEST_F(SerialGaugesTest, TheDialIsDrawnAgainForANewCodeOrForCapacitance) {
    auto* meter = StartCountingDials();
    struct Case {
        uint32_t code;
        int32_t exponent;
        int dials; // drawn so far
        int scale;
    };
    // The dials column is a running total, not a number for one row. A change of code adds one and
    // the same code again adds none, except code 8, which adds one with each reading. Code 8 also
    // takes its scale from the exponent: 3 gives 0 to 10 and 2 gives 0 to 6.
    const Case cases[] = {
        {5, 2, 0, scale::k0To6},   // the code the meter rests at: no new dial
        {5, 1, 0, scale::k0To6},   // only the value changed
        {1024, 1, 1, scale::k0To10},
        {1024, 2, 1, scale::k0To10},
        {32, 2, 2, scale::k0To20},
        {8, 3, 3, scale::k0To10},  // capacitance counted in thousands
        {8, 2, 4, scale::k0To6},   // and every capacitance reading again
        {8, 2, 5, scale::k0To6},
        {6, 0, 6, scale::k0To6},
        {6, 0, 6, scale::k0To6},
    };
    int64_t count = 100;
    for (const auto& c : cases) {
        // The count grows inside the initializer, 200 for the first row and 300 for the second, so
        // no row repeats the reading before it and the needle moves each time.
        Feed({.code = c.code, .count = count += 100, .exponent = c.exponent});
        EXPECT_EQ(meter->dials, c.dials) << c.code;
        EXPECT_EQ(meter->ScaleResource, c.scale) << c.code;
        EXPECT_EQ(meter->ShownCode, c.code);
        EXPECT_EQ(NeedlePixel(*meter, meter->NeedleAngle, 35), 0x000000u) << "a new dial keeps the needle";
    }
}

TEST_F(SerialGaugesTest, TheMultiplierPrefixAndUnitUnderTheDial) {
    Start();
    auto* meter = AnalogMeterForm;
    struct Case {
        AnalogReading reading;
        const char* multiplier;
        const char* prefixFont;
        Qt::Alignment prefixAlign;
        const char* unitFont;
        Qt::Alignment unitAlign;
    };
    // Code 128 puts the unit in the symbol font, and code 32 does so for the prefix and also
    // aligns the two panels towards each other. Code 32 comes right after code 128, so its row
    // also proves that the unit goes back to the normal font.
    const Case cases[] = {
        {{.code = 6, .exponent = 0, .prefix = "m", .unit = "V"}, "x1", kPanelFont, Qt::AlignCenter, kPanelFont,
         Qt::AlignCenter},
        {{.code = 8, .exponent = 3, .prefix = "n", .unit = "F"}, "x1000", kPanelFont, Qt::AlignCenter, kPanelFont,
         Qt::AlignCenter},
        {{.code = 128, .exponent = 1, .prefix = "k", .unit = "W"}, "x10", kPanelFont, Qt::AlignCenter, kSymbolFont,
         Qt::AlignCenter},
        {{.code = 32, .exponent = 2, .prefix = "o", .unit = "C"}, "x100", kSymbolFont,
         Qt::AlignRight | Qt::AlignVCenter, kPanelFont, Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const auto& c : cases) {
        Feed(c.reading);
        EXPECT_EQ(Shown(meter, "MultPanel"), c.multiplier);
        // The panel names do not match the reading's fields: UnitPanel shows the prefix and
        // FuncPanel shows the unit.
        EXPECT_EQ(Shown(meter, "UnitPanel"), c.reading.prefix);
        EXPECT_EQ(Shown(meter, "FuncPanel"), c.reading.unit);
        EXPECT_EQ(Panel(meter, "UnitPanel")->font().family(), c.prefixFont) << c.reading.code;
        EXPECT_EQ(Panel(meter, "UnitPanel")->alignment(), c.prefixAlign) << c.reading.code;
        EXPECT_EQ(Panel(meter, "FuncPanel")->font().family(), c.unitFont) << c.reading.code;
        EXPECT_EQ(Panel(meter, "FuncPanel")->alignment(), c.unitAlign) << c.reading.code;
    }
}

TEST_F(SerialGaugesTest, ThePollLoopMovesTheAnalogNeedle) {
    Start();
    auto* meter = AnalogMeterForm;
    Reading94 dc;
    dc.main = "1.234";
    dc.code = 0x6;
    Reading94 overload;
    overload.main = " 0.L ";
    overload.code = 0x6;
    // Copied from the first reading so that only the digits differ and the code stays the same.
    Reading94 zero = dc;
    zero.main = "0.000";
    LinkHeld();
    // Each Tick() below takes the next of these readings, and the event pass after it lets the
    // windows catch up before the checks.
    Stream({dc, overload, zero});
    Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(meter->FullScale, 6000);
    // The count is the digits without the decimal point: 1.234 becomes 1234.
    EXPECT_EQ(meter->Count, 1234);
    EXPECT_NEAR(meter->NeedleAngle, 125.32, 1e-9);
    EXPECT_EQ(Shown(meter, "FuncPanel"), "V");
    Tick();
    QCoreApplication::processEvents();
    // An overload has no digits, so the count becomes 6500, which is beyond the full scale of 6000
    // and drives the needle to its stop.
    EXPECT_EQ(meter->Count, 6500);
    EXPECT_DOUBLE_EQ(meter->NeedleAngle, 25);
    Tick();
    QCoreApplication::processEvents();
    // The needle has to come back from the stop with the next good reading, and the full scale has
    // to be unchanged by the overload.
    EXPECT_DOUBLE_EQ(meter->NeedleAngle, 150);
    EXPECT_EQ(meter->FullScale, 6000);
    EXPECT_EQ(NeedlePixel(*meter, 150, 35), 0x000000u);
}

// ---- the comparator ----

TEST_F(SerialGaugesTest, ComparatorStartsHiddenWithTheSettingsLimits) {
    WriteLimits("3", "1");
    Start();
    auto* comparator = ComparatorForm;
    EXPECT_FALSE(comparator->isVisible());
    EXPECT_EQ(comparator->windowTitle(), "Comparator");
    EXPECT_DOUBLE_EQ(comparator->HiLimit, 3);
    EXPECT_DOUBLE_EQ(comparator->LowLimit, 1);
    // 130 degrees is the lower stop of this needle.
    EXPECT_DOUBLE_EQ(comparator->NeedleAngle, 130);
    EXPECT_EQ(comparator->AlarmOn, 0);
    EXPECT_EQ(comparator->bbtnAlart->text(), "OFF");

    // Two frames and the caption, the share of the window's size that the places below are built
    // on.
    const int f = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    const int mainHeight = Main()->OuterHeight();
    EXPECT_EQ(comparator->Left(), f);
    EXPECT_EQ(comparator->Top(), (ScreenHeight() - mainHeight) / 4 + mainHeight + f);
    EXPECT_EQ(comparator->OuterWidth(), f + 201);
    // The sum without f is 199, which is where the lowest row ends: the limit button starts at 149
    // and is 50 high, and Panel2 starts at 174 and is 25 high.
    EXPECT_EQ(comparator->OuterHeight(), 122 + 25 + 50 + f + 2);
    EXPECT_EQ(comparator->bbtnAlart->geometry(), QRect(f / 2, 123, 201, 25));
    EXPECT_EQ(comparator->bbtnHiLowLimit->geometry(), QRect(comparator->bbtnAlart->x(), 149, 72, 50));
    // The limit button is 72 wide and a gap of 2 follows, so the rows start 74 to the right. 74 +
    // 127 = 201 ends flush with the alarm button above.
    EXPECT_EQ(comparator->Panel1->geometry(), QRect(comparator->bbtnAlart->x() + 74, 149, 127, 25));
    EXPECT_EQ(comparator->Panel2->geometry(), QRect(comparator->bbtnAlart->x() + 74, 174, 127, 25));

    comparator->show();
    EXPECT_EQ(NeedlePixel(*comparator, 130, 25), 0x000000u);
    EXPECT_EQ(Shown(comparator, "HiLimitPanel"), "3");
    EXPECT_EQ(Shown(comparator, "LowLimitPanel"), "1");
}

// The lower limit stands at 110 degrees and the upper at 70, so the angle is 110 - 40 * (value -
// low) / (hi - low), held between 50 and 130. With limits 1 and 3 a value of 2.5 gives 110 - 30 =
// 80. Without a positive span the needle stands in the middle at 90.
TEST_F(SerialGaugesTest, TheComparatorNeedleStandsWhereTheValueLies) {
    StartWithLimits("3", "1");
    auto* comparator = ComparatorForm;
    struct Case {
        double hi, low;
        float value;
        double angle;
    };
    const Case cases[] = {
        {3, 1, 1, 110},     {3, 1, 3, 70},      {3, 1, 2, 90},      {3, 1, 0, 130},   {3, 1, -1e30f, 130},
        {3, 1, 4, 50},      {3, 1, 1e30f, 50},  {3, 1, 2.5f, 80},
        // equal or inverted limits give no span to place a value on
        {5, 5, 7, 90},      {1, 3, 2, 90},      {100, 300, 150, 90},
    };
    for (const auto& c : cases) {
        // The limits are written straight into the form and take effect with the next reading,
        // with no need for the dialog.
        comparator->HiLimit = c.hi;
        comparator->LowLimit = c.low;
        const double before = comparator->NeedleAngle;
        Compare(c.value);
        // The value passes through a float, so the tolerance is wider than for the analog meter's
        // whole counts.
        EXPECT_NEAR(comparator->NeedleAngle, c.angle, 1e-4) << c.value << " in " << c.low << " to " << c.hi;
        EXPECT_DOUBLE_EQ(comparator->PreviousAngle, before);
        EXPECT_EQ(NeedlePixel(*comparator, c.angle, 25), 0x000000u) << c.value;
        // At radius 25 five degrees are only about two pixels, so a nearer new needle could cover
        // the old one's pixel.
        if (std::fabs(before - c.angle) > 5) {
            EXPECT_EQ(NeedlePixel(*comparator, before, 25), 0xFFFFFFu) << c.value;
        }
    }
}

TEST_F(SerialGaugesTest, TheAlarmSoundsBeyondTheLimitsWhileItIsOn) {
    StartWithLimits("3", "1");
    auto* comparator = ComparatorForm;
    const std::vector<ToneRequest> none;
    const std::vector<ToneRequest> high{{1047, 100}};
    const std::vector<ToneRequest> low{{523, 100}};
    struct Case {
        double hi, low;
        float value;
        std::vector<ToneRequest> tones;
    };
    // Both comparisons are strict, so a value equal to a limit is silent. The upper limit is
    // tested first and only one tone sounds: with hi 1 and low 3 the value 2 lies beyond both and
    // gives the high tone, while 0.5 is not above 1 and gives the low one. 0.1f is slightly more
    // than the double 0.1.
    const Case cases[] = {
        {3, 1, 3.001f, high}, {3, 1, 0.999f, low}, {3, 1, 3, none}, {3, 1, 1, none}, {3, 1, 2, none},
        // a single value above a double limit that it rounds to
        {0.1, 0, 0.1f, high},
        // inverted limits sound with every value, equal ones beside them
        {1, 3, 2, high},      {1, 3, 0.5f, low},   {5, 5, 5, none}, {5, 5, 6, high}, {5, 5, 4, low},
    };
    // 10 is far above the upper limit of 3, so only the switched-off alarm can keep it silent.
    Compare(10);
    EXPECT_TRUE(tone::Recording::Played().empty()) << "the alarm is off at start";
    comparator->bbtnAlart->click();
    EXPECT_EQ(comparator->AlarmOn, 1);
    EXPECT_EQ(comparator->bbtnAlart->text(), "ON");
    for (const auto& c : cases) {
        comparator->HiLimit = c.hi;
        comparator->LowLimit = c.low;
        // Cleared for each row, so the list compared below holds the tones of this one reading.
        tone::Recording::Clear();
        Compare(c.value);
        EXPECT_EQ(tone::Recording::Played(), c.tones) << c.value << " in " << c.low << " to " << c.hi;
    }
    // The same button switches the alarm off again, and a value far beyond the limits then has to
    // stay silent.
    comparator->bbtnAlart->click();
    EXPECT_EQ(comparator->bbtnAlart->text(), "OFF");
    tone::Recording::Clear();
    Compare(100);
    EXPECT_TRUE(tone::Recording::Played().empty());
}

TEST_F(SerialGaugesTest, TheLimitRowsShowTheReadingsPrefixAndUnit) {
    StartWithLimits();
    auto* comparator = ComparatorForm;
    // The readings follow the font rules of the analog meter: code 128 changes the unit's font,
    // code 32 the prefix's. In both limit rows the Unit panels show the prefix and the Func panels
    // the unit.
    Compare(1.5f, 128, "k", "W");
    for (const char* name : {"HiUnitPanel", "LowUnitPanel"}) EXPECT_EQ(Shown(comparator, name), "k");
    for (const char* name : {"HiFuncPanel", "LowFuncPanel"}) {
        EXPECT_EQ(Shown(comparator, name), "W");
        EXPECT_EQ(Panel(comparator, name)->font().family(), kSymbolFont);
    }
    Compare(25, 32, "o", "C");
    EXPECT_EQ(Panel(comparator, "LowUnitPanel")->font().family(), kSymbolFont);
    EXPECT_EQ(Panel(comparator, "LowUnitPanel")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(Panel(comparator, "HiFuncPanel")->font().family(), kPanelFont);
    EXPECT_EQ(Panel(comparator, "HiFuncPanel")->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(SerialGaugesTest, ThePollLoopFeedsTheComparatorAndItsAlarm) {
    StartWithLimits("300", "100");
    auto* comparator = ComparatorForm;
    // The alarm is switched on before the first reading, so the silence after 200.0 shows that the
    // value is within 100 to 300.
    comparator->bbtnAlart->click();
    Reading94 inside;
    inside.main = "200.0";
    inside.code = 0x6;
    Reading94 overload;
    overload.main = " 0.L ";
    overload.code = 0x6;
    LinkHeld();
    Stream({inside, overload});
    Tick();
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(comparator->ReadingValue, 200);
    EXPECT_NEAR(comparator->NeedleAngle, 90, 1e-4);
    EXPECT_EQ(Shown(comparator, "HiFuncPanel"), "V");
    EXPECT_TRUE(tone::Recording::Played().empty());
    Tick();
    QCoreApplication::processEvents();
    // Half the span of 200 above 300 is 400, which gives 110 - 40 * 300 / 200 = 50, the upper
    // stop.
    EXPECT_NEAR(comparator->NeedleAngle, 50, 1e-4) << "an overload lies half a span above the upper limit";
    // Exactly one tone in the whole test, since the list was not cleared after the first reading.
    EXPECT_EQ(tone::Recording::Played(), (std::vector<ToneRequest>{{1047, 100}}));
}

// ---- the limit dialog ----

class SerialLimitDialogTest : public SerialGaugesTest {
protected:
    static QLineEdit* Edit(const char* name) { return DlgHiLowForm->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Replaces the text the way a user would. The old text is selected and deleted first, and then
    // the keys arrive one by one, so the dialog checks the unfinished texts as well. An empty text
    // just leaves the edit empty.
    static void Type(const char* name, const char* text) {
        QLineEdit* edit = Edit(name);
        edit->setFocus();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    static void Ok() { DlgHiLowForm->bbtnOk->click(); }
    // The captions of the message boxes in the order they appeared, so a test can check number and
    // order in one comparison.
    static std::vector<QString> Captions() {
        std::vector<QString> captions;
        for (const auto& box : BoxScript::Shown()) captions.push_back(box.caption);
        return captions;
    }
};

TEST_F(SerialLimitDialogTest, GoodLimitsAreKeptAndWrittenToTheSettingsAtExit) {
    StartWithLimits("3", "1");
    auto* comparator = ComparatorForm;
    // The reading comes before the dialog is opened, because the dialog shows the prefix and unit
    // of the comparator's reading.
    Compare(2, 128, "k", "W");
    // The steps have to be set up before the click that opens the dialog, as that click does not
    // return until the dialog is closed.
    WhileModal(DlgHiLowForm, [] {
        EXPECT_EQ(DlgHiLowForm->windowTitle(), "Comparator Hi-Low limit setting");
        EXPECT_EQ(Edit("mkeHiLimit")->text(), "3");
        EXPECT_EQ(Edit("mkeLowLimit")->text(), "1");
        EXPECT_EQ(PanelText(DlgHiLowForm->stxtHiUnit), "k");
        EXPECT_EQ(PanelText(DlgHiLowForm->stxtLowFunc), "W");
        EXPECT_EQ(DlgHiLowForm->stxtLowFunc->font().family(), kSymbolFont);
        EXPECT_EQ(DlgHiLowForm->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));

        Type("mkeHiLimit", "abc");
        EXPECT_EQ(Edit("mkeHiLimit")->text(), "abc") << "the edit keeps what was typed";
        Type("mkeHiLimit", "5");
        Type("mkeLowLimit", "5");
        Ok();
        EXPECT_TRUE(DlgHiLowForm->isVisible()) << "5 and 5 make no range";
        // Typed as -, -2, -2. and -2.5. Only the first of these is no number, so this entry adds a
        // single box.
        Type("mkeLowLimit", "-2.5");
        Ok();
    });
    comparator->bbtnHiLowLimit->click();
    EXPECT_FALSE(DlgHiLowForm->isVisible());
    EXPECT_EQ(Captions(), (std::vector<QString>{"Error[E9007]", "Error[E9007]", "Error[E9007]", "Error[E9008]",
                                                "Error[E9007]"}))
        << "one box for each keystroke that makes no number: a, b, c and the lone minus";
    EXPECT_EQ(BoxScript::Shown()[0].text, "Not a valid floating point value !");
    EXPECT_EQ(BoxScript::Shown()[3].text, "Limit setting is unacceptable.");
    EXPECT_DOUBLE_EQ(comparator->HiLimit, 5);
    EXPECT_DOUBLE_EQ(comparator->LowLimit, -2.5);
    // The program's own limits have to change along with the comparator's, or the new values would
    // not reach the settings file at exit.
    EXPECT_DOUBLE_EQ(fHiLimit, 5);
    EXPECT_DOUBLE_EQ(fLowLimit, -2.5);
    EXPECT_EQ(Shown(comparator, "HiLimitPanel"), "5");
    EXPECT_EQ(Shown(comparator, "LowLimitPanel"), "-2.5");

    Main()->close();
    QCoreApplication::processEvents();
    // The file is compared byte for byte: CRLF line ends, the port kept as it was, and limits
    // without trailing zeros.
    EXPECT_EQ(ReadAll(dir.file("VUZEV.ini")), QByteArray("iPort=2\r\nfHiLimit=5\r\nfLowLimit=-2.5\r\n"));
}

TEST_F(SerialLimitDialogTest, CancelLeavesTheLimitsAsTheyWere) {
    StartWithLimits("3", "1");
    auto* comparator = ComparatorForm;
    WhileModal(DlgHiLowForm, [] {
        Type("mkeHiLimit", "50");
        // Leaves the edit empty, which is no number either but is accepted without a message while
        // typing.
        Type("mkeLowLimit", "");
        DlgHiLowForm->bbtnCancel->click();
    });
    comparator->bbtnHiLowLimit->click();
    EXPECT_TRUE(BoxScript::Shown().empty()) << "an emptied edit shows no box";
    // What was typed stays in the dialog: neither the comparator nor the program's limits may take
    // the 50.
    EXPECT_DOUBLE_EQ(comparator->HiLimit, 3);
    EXPECT_DOUBLE_EQ(comparator->LowLimit, 1);
    EXPECT_DOUBLE_EQ(fHiLimit, 3);
    EXPECT_EQ(Shown(comparator, "HiLimitPanel"), "3");
}

} // namespace
} // namespace series::streaming
