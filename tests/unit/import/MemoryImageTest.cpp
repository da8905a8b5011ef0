// Meter memory images: the decode tables, the texts and values of stored readings, and whole
// images, friendly and hostile.
#include "import/MemoryImage.h"
#include "import/Unit_decodefunc.h"
#include "records/FixedText.h"
#include "tests/unit/import/ImageFixture.h"

#include <gtest/gtest.h>

using fixture::Reading;

namespace {

std::string Text(std::span<const char> field) {
    return std::string(FixedText(field));
}

// Builds a reading directly, without going through image bytes. The defaults give a plain positive
// reading in range 0.
MemorySample Sample(uint16_t count, uint8_t range = 0, bool negative = false, bool overload = false) {
    MemorySample s;
    s.Count = count;
    s.Range = range;
    s.Flags = static_cast<uint8_t>((negative ? MemorySample::kNegative : 0) |
                                   (overload ? MemorySample::kOverload : 0));
    return s;
}

} // namespace

TEST(DecodeTables, SwitchPositions) {
    struct Case {
        uint8_t func, mode, flags;
        int32_t mainCode, subCode, mainRange, subRange;
    };
    // Bit 0x10 of the flags picks Fahrenheit: position 6 mode 3 gives 49216 (0xC040) with it and
    // 49184 (0xC020) without. At position 8, bit 0x20 leaves the codes alone and moves the range
    // tables from 18 and 17 to 15 and 14. The last three rows are positions or modes without a
    // meaning and give 0 throughout.
    const Case cases[] = {
        {1, 0, 0, 5, 1024, 1, 7},
        {1, 1, 0, 1024, 5, 7, 1},
        {2, 0, 0, 6, 0, 2, 0},
        {3, 2, 0, 7, 16777221, 6, 4},
        {5, 1, 0, 384, 0, 10, 0},
        {6, 3, 0x10, 49216, 16448, 23, 23},
        {6, 3, 0x00, 49184, 16416, 23, 23},
        {6, 0, 0x10, 32832, 0, 23, 0},
        {8, 1, 0x20, 0x202, 0x201, 15, 14},
        {8, 1, 0x00, 0x202, 0x201, 18, 17},
        {8, 3, 0x20, 0x201, 1024, 14, 7},
        {9, 2, 0, 0x203, 0x201, 22, 20},
        {0, 0, 0, 0, 0, 0, 0},
        {10, 0, 0, 0, 0, 0, 0},
        {5, 3, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the zeros of an unknown position are really written and not
        // just left over.
        int32_t mainCode = -1, subCode = -1, mainRange = -1, subRange = -1;
        DecodeSwitchPosition(c.func, c.mode, c.flags, mainCode, subCode, mainRange, subRange);
        EXPECT_EQ(mainCode, c.mainCode) << int(c.func) << "/" << int(c.mode);
        EXPECT_EQ(subCode, c.subCode) << int(c.func) << "/" << int(c.mode);
        EXPECT_EQ(mainRange, c.mainRange) << int(c.func) << "/" << int(c.mode);
        EXPECT_EQ(subRange, c.subRange) << int(c.func) << "/" << int(c.mode);
    }
}

// The exponent is the power of ten a stored count is scaled by, looked up by table and range.
// Table 1 gives 3 for range 3 but 0 for range 4, and table 24 gives 0 too.
TEST(DecodeTables, RangeExponentsAndIntervals) {
    EXPECT_EQ(RangeExponent(1, 3), 3);
    EXPECT_EQ(RangeExponent(1, 4), 0);
    EXPECT_EQ(RangeExponent(5, 1), -1);
    EXPECT_EQ(RangeExponent(7, 6), 6);
    EXPECT_EQ(RangeExponent(9, 5), 7);
    EXPECT_EQ(RangeExponent(11, 15), 1);
    EXPECT_EQ(RangeExponent(20, 0), -4);
    EXPECT_EQ(RangeExponent(23, 9), 3);
    EXPECT_EQ(RangeExponent(24, 0), 0);
    EXPECT_EQ(RangeExponent(12, 15), 0);
    EXPECT_DOUBLE_EQ(IntervalSeconds(0), 0.05);
    // Only the low four bits pick the interval, so the flag bits above them may be set: 0xF3 reads
    // as entry 3, one second.
    EXPECT_DOUBLE_EQ(IntervalSeconds(0xF0 | 3), 1.0);
    EXPECT_DOUBLE_EQ(IntervalSeconds(15), 600.0);
}

// The count is padded to at least four digits and the point goes after the first one: 56 becomes
// 0.056 and 12345 becomes 1.2345. An overload replaces the digits but keeps the sign, except for
// the temperature code, which gives dashes.
TEST(MemoryReadings, ValueTexts) {
    EXPECT_EQ(MemoryValueText(6, Sample(1234)), "1.234");
    EXPECT_EQ(MemoryValueText(6, Sample(56)), "0.056");
    EXPECT_EQ(MemoryValueText(6, Sample(12345)), "1.2345");
    EXPECT_EQ(MemoryValueText(6, Sample(56, 0, true)), "-0.056");
    EXPECT_EQ(MemoryValueText(6, Sample(0, 0, false, true)), "OL");
    EXPECT_EQ(MemoryValueText(6, Sample(0, 0, true, true)), "-OL");
    EXPECT_EQ(MemoryValueText(49216, Sample(0, 0, false, true)), "----");
}

// The exponent moves the point of the value text so that the display fits the unit prefix shown
// beside it. For code 16777222, 1.234 with exponent -1 is 0.1234 and shows as 123.4. For code
// 1024, 1.234 with exponent 4 is 12340 and shows as 12.34.
TEST(MemoryReadings, DisplayTexts) {
    struct Case {
        int32_t code;
        std::string value;
        int32_t e;
        std::string display;
    };
    // Leading zeros stay for volts, so 0.056 with exponent 1 becomes 00.56, but a temperature of
    // 0.250 with exponent 3 becomes 250. For an overload the point moves through the letters, as
    // in .OL, O.L and OL., and the minus sign is dropped. Code 1024 shows OL without a point.
    const Case cases[] = {
        {6, "1.234", 0, "1.234"},
        {6, "1.234", 1, "12.34"},
        {6, "1.234", 3, "1234"},
        {6, "-1.234", 3, "-1234"},
        {6, "0.056", 1, "00.56"},
        {6, "-0.056", 0, "-0.056"},
        {16777222, "1.234", -1, "123.4"},
        {16777222, "-1.234", -1, "-123.4"},
        {0x202, "1.234", -2, "12.34"},
        {0x201, "1.234", -3, "1234"},
        {1024, "1.234", 4, "12.34"},
        {128, "1.234", 5, "123.4"},
        {4096, "1.234", 1, "12.34"},
        {8, "1.234", 3, "1234"},
        {8, "1.234", -2, "12.34"},
        {49216, "0.250", 3, "250"},
        {49216, "----", 3, "----"},
        {6, "OL", 1, "O.L"},
        {6, "-OL", 1, "O.L"},
        {6, "OL", -2, "O.L"},
        {6, "OL", -1, "OL."},
        {6, "OL", 0, ".OL"},
        {6, "OL", 2, "OL."},
        {6, "OL", 3, "OL"},
        {0x201, "OL", 3, "OL"},
        {0x201, "OL", 0, ".OL"},
        {0x201, "OL", -2, "O.L"},
        {1024, "OL", 2, "OL"},
        {0, "1.234", 0, "1.234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoryDisplayText(c.code, c.value, c.e), c.display)
            << c.code << " " << c.value << " " << c.e;
}

// Normal texts are scaled by their exponent: 1.234 with -1 gives 0.1234. An overload has no
// reading, so a number chosen by the code takes its place, and -OL turns its sign. Dashes give a
// large negative number that differs between Fahrenheit (-2510) and Celsius (-1375).
TEST(MemoryReadings, Values) {
    EXPECT_FLOAT_EQ(MemoryValue(6, "1.234", -1), 0.1234f);
    EXPECT_FLOAT_EQ(MemoryValue(49216, "0.250", 3), 250.0f);
    EXPECT_FLOAT_EQ(MemoryValue(49216, "----", 3), -2510.0f);
    EXPECT_FLOAT_EQ(MemoryValue(16416, "----", 3), -1375.0f);
    EXPECT_FLOAT_EQ(MemoryValue(6, "OL", 1), 109.989f);
    EXPECT_FLOAT_EQ(MemoryValue(6, "-OL", 1), -109.989f);
    EXPECT_FLOAT_EQ(MemoryValue(128, "OL", 7), 6.6e7f);
    EXPECT_FLOAT_EQ(MemoryValue(2048, "-OL", 2), -110.0f);
    EXPECT_FLOAT_EQ(MemoryValue(8192, "OL", 0), 1100.0f);
    EXPECT_FLOAT_EQ(MemoryValue(8, "OL", 0), 10998.9f);
}

TEST(MemoryReadings, RecordOfATemperatureReading) {
    // Table 23 gives exponent 3 for range 0, so count 250 is stored as 0.250 and both the display
    // and the value come back to 250.
    TRecord r = MakeMemoryRecord(49216, 23, Sample(250));
    EXPECT_EQ(Text(r.ValueStr), "0.250");
    EXPECT_EQ(Text(r.ExponentStr), "3");
    EXPECT_EQ(Text(r.DisplayStr), "250");
    EXPECT_FLOAT_EQ(r.Value, 250.0f);
    EXPECT_EQ(r.Code, 49216);
    EXPECT_EQ(Text(r.UnitStr), "F [T1-T2]");
    r = MakeMemoryRecord(49216, 23, Sample(250, 0, false, true));
    EXPECT_EQ(Text(r.ValueStr), "----");
    EXPECT_EQ(Text(r.DisplayStr), "----");
    EXPECT_FLOAT_EQ(r.Value, -2510.0f);
}

// The mode tag is part of the unit text itself here, after one space. Frequency has no mode and so
// gets no tag.
TEST(MemoryReadings, UnitTextsCarryTheModeTag) {
    EXPECT_EQ(MemoryUnitText(5), "V [AC]");
    EXPECT_EQ(MemoryUnitText(0x203), "A [DC+AC]");
    EXPECT_EQ(MemoryUnitText(16448), "F [T2]");
    EXPECT_EQ(MemoryUnitText(1024), "Hz");
}

// Takes milliseconds and prints hours:minutes'seconds.milliseconds". Minutes have two digits,
// while seconds are not padded. The text has 15 characters at most: 9999:00'59.950" just fills it,
// and one more digit in the hours would not fit.
TEST(MemoryReadings, ElapsedTimes) {
    EXPECT_EQ(ElapsedTimeText(0), "0:00'0.000\"");
    EXPECT_EQ(ElapsedTimeText(50), "0:00'0.050\"");
    EXPECT_EQ(ElapsedTimeText(1200 * 50), "0:01'0.000\"");
    EXPECT_EQ(ElapsedTimeText(59950), "0:00'59.950\"");
    EXPECT_EQ(ElapsedTimeText(3 * 600000), "0:30'0.000\"");
    EXPECT_EQ(ElapsedTimeText(3600000LL * 9999 + 59950), "9999:00'59.950\"");
    // Too long for the field with milliseconds: whole seconds only.
    EXPECT_EQ(ElapsedTimeText(3600000LL * 10000 + 10000), "10000:00'10\"");
    // About the longest time a session can reach: a three-byte data length of 16777215 holds
    // 5592405 samples of 3 bytes, and at 600 seconds apart they span some 932067 hours.
    EXPECT_LE(ElapsedTimeText(3600000LL * 932067).size(), 15u);
}

// Follows two sessions through the whole decode: the descriptor gives codes, range tables and
// interval, and each stored display becomes a record with its time worked out from its index.
TEST(MemoryImage, DecodesSessionsWithAndWithoutSub) {
    fixture::Session volts; // position 2 mode 0: DC volts, 0.05 s
    volts.main = {Reading(1234), Reading(56, 1), Reading(12345, 0, true)};
    fixture::Session temps; // position 6 mode 3, Fahrenheit, sub display, 10 min
    temps.func = 6;
    temps.mode = 3;
    temps.flags = 0x80 | 0x10 | 15;
    temps.main = {Reading(250), Reading(0, 0, false, true)};
    temps.sub = {Reading(700), Reading(701)};
    const auto image = fixture::Image({volts, temps});
    int begun = 0, unpacked = 0, made = 0;
    const DecodedImage decoded =
        DecodeMemoryImage(image, {[&](int) { ++begun; }, [&] { ++unpacked; }, [&] { ++made; }});
    ASSERT_EQ(decoded.error, ImageError::None);
    ASSERT_EQ(decoded.sessions.size(), 2u);
    // Four begin calls are made for two sessions. The other two counts are per sample, 3 + 2 = 5,
    // and not per display: a sample with a sub counts once.
    EXPECT_EQ(begun, 4);
    EXPECT_EQ(unpacked, 5);
    EXPECT_EQ(made, 5);
    const TSampleList& s0 = decoded.sessions[0];
    ASSERT_EQ(s0.Count(), 3);
    EXPECT_EQ(s0[0].HasSub, 0);
    EXPECT_EQ(Text(s0[0].Main.ValueStr), "1.234");
    EXPECT_EQ(Text(s0[0].Main.DisplayStr), "1.234");
    EXPECT_EQ(Text(s0[0].Main.UnitStr), "V [DC]");
    // Count 56 in range 1 has value text 0.056 and exponent 1, which gives the display 00.56 and
    // the value 0.56.
    EXPECT_EQ(Text(s0[1].Main.DisplayStr), "00.56");
    EXPECT_EQ(Text(s0[1].Main.ExponentStr), "1");
    EXPECT_FLOAT_EQ(s0[1].Main.Value, 0.56f);
    EXPECT_EQ(Text(s0[2].Main.ValueStr), "-1.2345");
    // The time is the index times the interval: 2 x 0.05 s.
    EXPECT_EQ(Text(s0[2].Main.TimeStr), "0:00'0.100\"");
    // Without a sub display the Sub record stays empty.
    EXPECT_EQ(Text(s0[0].Sub.DisplayStr), "");
    const TSampleList& s1 = decoded.sessions[1];
    ASSERT_EQ(s1.Count(), 2);
    EXPECT_EQ(s1[0].HasSub, 1);
    EXPECT_EQ(s1[0].Main.Code, 49216);
    EXPECT_EQ(s1[0].Sub.Code, 16448);
    EXPECT_EQ(Text(s1[0].Main.DisplayStr), "250");
    EXPECT_EQ(Text(s1[1].Main.DisplayStr), "----");
    EXPECT_FLOAT_EQ(s1[1].Main.Value, -2510.0f);
    EXPECT_EQ(Text(s1[1].Sub.DisplayStr), "701");
    EXPECT_EQ(Text(s1[1].Main.TimeStr), "0:10'0.000\"");
    // Both displays of a sample share its time: index 1 x 600 s is ten minutes.
    EXPECT_EQ(Text(s1[1].Sub.TimeStr), "0:10'0.000\"");
}

// Index 1200 at 0.05 s is exactly one minute and has to carry over into the minutes, not appear as
// 60 seconds or, through rounding, a little less. The sample before it must still be at 59.950.
TEST(MemoryImage, TwelveHundredSamplesAtTheShortestInterval) {
    fixture::Session s;
    s.main.assign(1201, Reading(1));
    const DecodedImage decoded = DecodeMemoryImage(fixture::Image({s}));
    ASSERT_EQ(decoded.error, ImageError::None);
    EXPECT_EQ(Text(decoded.sessions[0][1200].Main.TimeStr), "0:01'0.000\"");
    EXPECT_EQ(Text(decoded.sessions[0][1199].Main.TimeStr), "0:00'59.950\"");
}

TEST(MemoryImage, EmptyAndOddSessions) {
    // An image with a header and no sessions is valid and not an error.
    EXPECT_EQ(DecodeMemoryImage(fixture::Image({})).sessions.size(), 0u);
    fixture::Session empty;
    fixture::Session odd;
    odd.flags = 0x80;
    odd.main = {Reading(1)};
    odd.sub = {Reading(2)};
    odd.extraBytes = 1; // DataLength 7: one sample
    // The empty session's next address points straight behind its own descriptor, so the chain has
    // to go on from there to the odd one.
    const DecodedImage decoded = DecodeMemoryImage(fixture::Image({empty, odd}));
    ASSERT_EQ(decoded.error, ImageError::None);
    EXPECT_EQ(decoded.sessions[0].Count(), 0);
    EXPECT_EQ(decoded.sessions[1].Count(), 1);
}

// The limit is not an error. The declared count keeps the full 1000, so a caller can tell that a
// session was left out.
TEST(MemoryImage, KeepsTheFirst999Sessions) {
    std::vector<fixture::Session> sessions(1000);
    const DecodedImage decoded = DecodeMemoryImage(fixture::Image(sessions));
    ASSERT_EQ(decoded.error, ImageError::None);
    EXPECT_EQ(decoded.declaredSessions, 1000);
    EXPECT_EQ(decoded.sessions.size(), 999u);
}

// These errors refuse the whole image: no sessions come back, not even those read before the bad
// spot.
TEST(MemoryImage, HostileImagesAreRefused) {
    fixture::Session s;
    s.main = {Reading(1), Reading(2)};
    const auto good = fixture::Image({s, s});
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
        ImageError error;
    };
    // 6 bytes of header, 14 of descriptor and 6 of samples put it at offset 26. Its own samples
    // end at 46, so a total length of second + 14 + 5 = 45 cuts off just their last byte.
    const std::size_t second = 6 + 14 + 6; // the second descriptor
    const Case cases[] = {
        {"more sessions than descriptors", [](auto& im) { im[4] = 3; }, ImageError::DescriptorOutside},
        {"length past the image", [](auto& im) { fixture::PutU24(im, 6 + 11, 0xFFFFFF); },
         ImageError::DataOutside},
        {"descriptor far outside", [](auto& im) { im[6 + 7] = 0xFE; }, ImageError::DescriptorOutside},
        {"bank below 0xA0", [](auto& im) { im[6 + 7] = 0x9F; }, ImageError::BadAddress},
        {"address inside the header",
         [](auto& im) {
             // Offset 0 has address 0x7A in bank 0xA0, so 0x7B means offset 1, which lies within
             // the six header bytes.
             im[6 + 5] = 0x7B;
             im[6 + 6] = 0;
             im[6 + 7] = 0xA0;
         },
         ImageError::BadAddress},
        {"total length cuts the data", [](auto& im) { fixture::PutU24(im, 1, second + 14 + 5); },
         ImageError::DataOutside},
        {"total length cuts the header", [](auto& im) { fixture::PutU24(im, 1, 5); }, ImageError::TooShort},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so the faults do not add up.
        auto image = good;
        c.spoil(image);
        const DecodedImage decoded = DecodeMemoryImage(image);
        EXPECT_EQ(decoded.error, c.error) << c.name;
        EXPECT_TRUE(decoded.sessions.empty()) << c.name;
    }
    EXPECT_EQ(DecodeMemoryImage(std::span<const uint8_t>(good.data(), 5)).error, ImageError::TooShort);
}

// A chain that points back into a session already read would repeat sessions up to the count: it
// ends there, and the sessions read before it stay.
TEST(MemoryImage, AChainThatComesBackEndsWhereItDoes) {
    fixture::Session s;
    s.main = {Reading(1), Reading(2)};
    const std::size_t first = 6, second = 6 + 14 + 6;
    // Each session is counted before its next address is followed, so a loop from the second still
    // gives two sessions and one from the first gives one. The last case points at offset 23, in
    // the middle of the samples and not at a descriptor: comparing descriptor starts alone would
    // not notice it.
    const struct {
        const char* name;
        std::size_t from;   // the descriptor whose next address is spoilt
        std::size_t target; // the image offset it points at
        std::size_t sessions;
    } cases[] = {
        {"the last back to the first", second, first, 2},
        {"the last to itself", second, second, 2},
        {"the first to itself", first, first, 1},
        {"into the samples of the first", second, first + 14 + 3, 2},
    };
    for (const auto& c : cases) {
        // Declaring 999 sessions keeps the count from ending the walk before the loop is met.
        std::vector<uint8_t> image = fixture::Image({s, s}, 999);
        const auto address = fixture::AddressOf(c.target);
        // AddressOf gives the bank byte first, while the descriptor stores the low byte first,
        // hence the reversed order.
        image[c.from + 5] = address[2];
        image[c.from + 6] = address[1];
        image[c.from + 7] = address[0];
        const DecodedImage decoded = DecodeMemoryImage(image);
        EXPECT_EQ(decoded.error, ImageError::ChainLoops) << c.name;
        ASSERT_EQ(decoded.sessions.size(), c.sessions) << c.name;
        for (const TSampleList& session : decoded.sessions) EXPECT_EQ(session.Count(), 2) << c.name;
    }
}

TEST(MemoryImage, BufferSizes) {
    // Bytes 1 to 3 hold the total length, low byte first: 0x0003E8 is 1000.
    const uint8_t block0[24] = {0, 0xE8, 0x03, 0x00};
    EXPECT_EQ(ImageTotalLength(block0), 1000u);
    // Rounds up to whole blocks of 24 bytes, so 1000 becomes 42 x 24 = 1008. A length of 0 still
    // needs one block, as the length itself is read from the first.
    EXPECT_EQ(ImageBufferSize(1000), 1008u);
    EXPECT_EQ(ImageBufferSize(24), 24u);
    EXPECT_EQ(ImageBufferSize(0), 24u);
    EXPECT_EQ(ImageBufferSize(25), 48u);
}
