// The emulator's own parts: frames built as the meter lights its display, and its script reader.
#include "tests/emulators/cable/CableEmulator.h"
#include "tests/emulators/cable/CableScript.h"
#include "tests/emulators/cable/FrameBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace emulator;

namespace {

Lcd MainOnly(const std::string& text, int exponent = 0, uint32_t code = 0) {
    FrameReading reading;
    reading.main = {text, exponent, code};
    return BuildLcd(reading);
}

} // namespace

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
    for (const auto& c : cases)
        EXPECT_EQ(MainOnly("0123", c.exponent, c.code)[static_cast<std::size_t>(c.byte)] & c.bits, c.bits)
            << std::hex << c.code << " L" << std::dec << c.byte;
    FrameReading low;
    low.lowBattery = true;
    EXPECT_EQ(BuildLcd(low)[6], 0x08);
}

TEST(FrameBuilder, RefusesWhatTheDisplayCannotShow) {
    for (const char* text : {"12345", "1.2.3", ".123", "123.4.", "12Z4"})
        EXPECT_THROW(MainOnly(text), FrameError) << text;
    EXPECT_THROW(MainOnly("0000", 2), FrameError);
    FrameReading percentOnSub;
    percentOnSub.sub = {"0000", 0, 0x800};
    EXPECT_THROW(BuildLcd(percentOnSub), FrameError);
}

TEST(FrameBuilder, ReplyCarriesTheLcdBytesInTheirReports) {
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
    for (const char* line : bad) {
        CableEmulator cable;
        std::istringstream script(std::string("# first line\n") + line + "\n");
        try {
            LoadScript(cable, script);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.Line(), 2) << line;
        }
    }
}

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
    ASSERT_TRUE(script);
    EXPECT_NO_THROW(LoadScript(cable, script));
}
