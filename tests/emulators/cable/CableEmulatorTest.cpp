// The emulator's own parts: frames built as the meter lights its display, and its script reader.
#include "tests/emulators/cable/CableEmulator.h"
#include "tests/emulators/cable/CableScript.h"
#include "tests/emulators/cable/FrameBuilder.h"
#include "tests/emulators/cable/FrameBuilder47w.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace emulator;

namespace {

// Leaves the sub display at its defaults, so the bytes under test come from the main reading.
// FrameError passes through to the caller.
Lcd MainOnly(const std::string& text, int exponent = 0, uint32_t code = 0) {
    FrameReading reading;
    reading.main = {text, exponent, code};
    return BuildLcd(reading);
}

} // namespace

// The four main digits are in bytes 2 to 5 and the minus in byte 1. The point is bit 0x10 of the
// digit before it: "1" is 0xA0, and 0xB0 with the point.
TEST(FrameBuilder, DigitsPointAndMinusAsTheMeterLightsThem) {
    const Lcd lcd = MainOnly("-01.23");
    EXPECT_EQ(lcd[2], 0xAF);
    EXPECT_EQ(lcd[3], 0xB0); // "1" with the point selector bit
    EXPECT_EQ(lcd[4], 0xCB);
    EXPECT_EQ(lcd[5], 0xE9);
    EXPECT_EQ(lcd[1], 0x80);
    EXPECT_EQ(lcd[18], kStatusLive);

    FrameReading sub;
    sub.sub = {"-1.234", -3, 0x5};
    const Lcd subLcd = BuildLcd(sub);
    EXPECT_EQ(subLcd[7], 0xA0 | 0x10);
    EXPECT_EQ(subLcd[6], 0x20 | 0x40);  // minus, AC
    EXPECT_EQ(subLcd[11], 0x80 | 0x10); // exponent -3, volt
}

// Each row gives a code and exponent, the display byte to look at and the bits that must be lit
// there. Code 0xC000 with exponent 6 has two rows because it lights bits in bytes 1 and 12.
TEST(FrameBuilder, AnnunciatorsOfCodesExponentsAndBattery) {
    struct Case {
        uint32_t code;
        int exponent;
        int byte;
        uint8_t bits;
    };
    const Case cases[] = {
        {0x6, 0, 0, 0x20},        {0x6, 0, 13, 0x20},           {0x80, 3, 12, 0x20 | 0x80},
        {0x180, 0, 6, 0x01},      {0x203, -3, 13, 0x10 | 0x40}, {0x2000, 0, 5, 0xE9 | 0x10},
        {0x1000005, 0, 14, 0x08}, {0x8, -9, 13, 0x01 | 0x08},   {0xC000, 6, 1, 0x09},
        {0xC000, 6, 12, 0x40},
    };
    // Masked with the expected bits, as a byte can also hold other segments: in the 0x2000 row,
    // byte 5 has the digit "3" (0xE9) as well as the annunciator 0x10.
    for (const auto& c : cases)
        EXPECT_EQ(MainOnly("0123", c.exponent, c.code)[static_cast<std::size_t>(c.byte)] & c.bits, c.bits)
            << std::hex << c.code << " L" << std::dec << c.byte;
    FrameReading low;
    low.lowBattery = true;
    // Compared whole and not masked: with no readings set, the battery sign is the one thing lit
    // in this byte.
    EXPECT_EQ(BuildLcd(low)[6], 0x08);
}

// The texts have, in turn, five digits, two points, a leading point, a trailing second point and a
// character that is no digit. After them come an exponent of 2 and a code refused on the sub
// display.
TEST(FrameBuilder, RefusesWhatTheDisplayCannotShow) {
    for (const char* text : {"12345", "1.2.3", ".123", "123.4.", "12Z4"})
        EXPECT_THROW(MainOnly(text), FrameError) << text;
    EXPECT_THROW(MainOnly("0000", 2), FrameError);
    FrameReading percentOnSub;
    percentOnSub.sub = {"0000", 0, 0x800};
    EXPECT_THROW(BuildLcd(percentOnSub), FrameError);
}

TEST(FrameBuilder, ReplyCarriesTheLcdBytesInTheirReports) {
    // A different value in each byte makes a misplaced one show up. Bytes 0 to 6 land at 2 to 8,
    // bytes 7 to 14 at 10 to 17, and bytes 15 to 19 at 19 to 23.
    Lcd lcd{};
    for (int i = 0; i < kLcdBytes; ++i) lcd[static_cast<std::size_t>(i)] = static_cast<uint8_t>(0x40 + i);
    const Reply reply = BuildReply(lcd);
    EXPECT_EQ(reply[2], 0x40);
    EXPECT_EQ(reply[8], 0x46);
    EXPECT_EQ(reply[10], 0x47);
    EXPECT_EQ(reply[17], 0x4E);
    EXPECT_EQ(reply[19], 0x4F);
    EXPECT_EQ(reply[23], 0x53);
    for (int unused : {0, 1, 9, 18, 24, 25, 26})
        EXPECT_EQ(reply[static_cast<std::size_t>(unused)], 0) << unused;
}

TEST(CableScript, BadLinesNameTheirLine) {
    const char* bad[] = {"frame 0011", "reading main=12345", "silent many",    "partial 3",
                         "wobble",     "reading main=\"1 2", "reading exp=2x", "serial 0102"};
    // The comment line in front puts the bad line second, so the expected 2 shows that lines count
    // from 1 and that comment lines count too.
    for (const char* line : bad) {
        CableEmulator cable;
        std::istringstream script(std::string("# first line\n") + line + "\n");
        try {
            LoadScript(cable, script);
            // Does not end the test, so the remaining lines are still tried.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.Line(), 2) << line;
        }
    }
}

// Covers trailing blanks, a repeat count, quoted text with spaces, a comment after a command, and
// commands with and without arguments.
TEST(CableScript, GoodScriptAndBuiltInRoundLoad) {
    CableEmulator cable;
    std::istringstream script(
        "delay 0\n"
        "frame 0000000000000000000000000000000000000000 \n"
        "frame 0000000000000000000000000000000000008200 3\n"
        "reading main=\" 0.L \" exp=6 code=0x80 sub=50.00 subcode=0x400 lowbat count=2\n"
        "silent 2\npartial 1\nunplug 100\nbadsum\nversion 0123\nserial 0123456789ABCDEF\nhold\n");
    EXPECT_NO_THROW(LoadScript(cable, script));
    std::istringstream good("reading main=1.234 code=6 # DC volt\nsilent\nhold\n");
    EXPECT_NO_THROW(LoadScript(cable, good));
    EXPECT_NO_THROW(LoadBuiltInRound(cable, 1));
}

TEST(CableScript, ShippedScriptLoads) {
    CableEmulator cable;
    std::ifstream script(std::string(DMM_CABLE_SCRIPTS) + "/faults.cable");
    // Ends the test here if the file cannot be opened, so that the loader is not judged on a
    // stream without a script.
    ASSERT_TRUE(script);
    EXPECT_NO_THROW(LoadScript(cable, script));
}

// This display has six main digits, in bytes 2 to 7, and its point is bit 0x01 of the digit after
// it: "3" in "12.3456" gives 0xF9. The first frame is compared whole, so a stray segment anywhere
// fails it.
TEST(FrameBuilder47w, LightsThe47wDisplay) {
    FrameReading reading;
    reading.main = {"12.3456", 0, 0x6};
    const Lcd lcd = BuildLcd47w(reading);
    const Lcd expected{0x10, 0x00, 0xA0, 0xDA, 0xF9, 0xE4, 0x7C, 0x7F, 0,          0,
                       0,    0,    0,    0,    0,    0,    0,    0,    kStatusLive};
    EXPECT_EQ(lcd, expected);

    // Both displays, both exponents and the battery are set at once, to show that signs sharing
    // byte 8 are combined and do not overwrite one another.
    reading.main = {"-123.456", -3, 0x8000};
    reading.sub = {"-50.00", 3, 0x201};
    reading.lowBattery = true;
    const Lcd other = BuildLcd47w(reading);
    EXPECT_EQ(other[1], 0x80 | 0x02);               // minus, T1
    EXPECT_EQ(other[5], 0xE4 | 0x01);               // "4" after the point
    EXPECT_EQ(other[8], 0x80 | 0x20 | 0x10 | 0x04); // low battery, sub AC, sub minus, sub ampere
    EXPECT_EQ(other[11], 0xBE | 0x01);              // "0" after the sub point
    EXPECT_EQ(other[13], 0x02);                     // sub exponent +3
    EXPECT_EQ(other[14], 0x04);                     // main exponent -3
}

TEST(FrameBuilder47w, RefusesWhatTheDisplayCannotShow) {
    // The first entry is good and shows that the others fail for their own fault: seven digits,
    // five digits, a leading point, an exponent of 2, and two points.
    const DisplayReading mains[] = {{"123456", 0, 0x6},  {"1234567", 0, 0x6}, {"12345.6", 0, 0x6},
                                    {".123456", 0, 0x6}, {"123456", 2, 0x6},  {"1.2.3456", 0, 0x6}};
    for (std::size_t i = 0; i < std::size(mains); ++i) {
        FrameReading reading;
        reading.main = mains[i];
        if (i == 0)
            EXPECT_NO_THROW(BuildLcd47w(reading));
        else
            EXPECT_THROW(BuildLcd47w(reading), FrameError) << mains[i].text;
    }
    // The main reading is valid here, so the sub reading causes the refusal: five digits, exponent
    // -9, code 0x8, and a point with no digit after it.
    for (const DisplayReading& sub : {DisplayReading{"12345", 0, 0x5}, DisplayReading{"0000", -9, 0x5},
                                      DisplayReading{"0000", 0, 0x8}, DisplayReading{"0000.", 0, 0x400}}) {
        FrameReading reading;
        reading.main = {"123456", 0, 0x6};
        reading.sub = sub;
        EXPECT_THROW(BuildLcd47w(reading), FrameError) << sub.text << " " << sub.code;
    }
}

TEST(CableScript, ReadingsFollowTheSeriesOfTheCable) {
    CableEmulator cable;
    // Must come before loading, because a reading is checked against the series while the script
    // is read.
    cable.SetSeries(Series::k47w);
    std::istringstream good("reading main=-123.456 exp=-3 code=6 sub=50.00 subcode=0x400\n");
    EXPECT_NO_THROW(LoadScript(cable, good));
    // A four-digit reading that loads for the default series is refused here, where the main
    // display needs six digits.
    std::istringstream sixDigitsOnly("reading main=1.234 code=6\n");
    EXPECT_THROW(LoadScript(cable, sixDigitsOnly), ScriptError);
    EXPECT_NO_THROW(LoadBuiltInRound(cable, 1));
    // Starts as the other series, so the check below proves that SeriesNamed wrote the result.
    // "47" shows that part of a name does not match.
    Series named = Series::k6434w;
    EXPECT_TRUE(SeriesNamed("47w", named));
    EXPECT_EQ(named, Series::k47w);
    EXPECT_FALSE(SeriesNamed("47", named));
    EXPECT_EQ(LiveCommandOf(Series::k47w), 0x86);
    EXPECT_EQ(LiveCommandOf(Series::k6434w), 0x82);
}
