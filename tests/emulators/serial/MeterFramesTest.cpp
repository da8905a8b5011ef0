// The emulated meters' frames, byte for byte as the meters' frame layouts have them.
#include "tests/emulators/serial/Frame39w.h"
#include "tests/emulators/serial/Frame6232w.h"
#include "tests/emulators/serial/Frame71w.h"
#include "tests/emulators/serial/Frame73w.h"
#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/emulators/serial/FrameK90.h"

#include <gtest/gtest.h>

using namespace serialemu;

namespace {

// Takes ints so that expressions such as 0x04 << 2 can stand in the lists without casts. A value
// above 0xFF would lose its upper bits without notice.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (const int value : values) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

} // namespace

// Both main displays show the digits 1234, so only the point differs between them: 1.234 gives
// 0x23 and 0x38 at positions 4 and 7, 12.34 gives 0x22 and 0x39, and the flag in bit 0 moves from
// one to the other.
TEST(Frame94w95w, WorkedExamplesByteForByte) {
    pt94w95w::Reading dcVolts;
    dcVolts.main = "1.234";
    dcVolts.code = 0x6;
    EXPECT_EQ(pt94w95w::BuildFrame(dcVolts),
              Bytes({0x01, 0x08, 0x14, 0x1A, 0x23, 0x2B, 0x33, 0x38, 0x47, 0x4B, 0x54, 0x5C, 0x63, 0x68, 0x72, 0x78,
                     0x80, 0x88, 0x90, 0x98, 0xA0, 0xA8, 0xB0, 0xB8, 0xC0, 0xC8, 0xD0, 0xD8, 0xE0, 0xEC, 0xF0}));

    pt94w95w::Reading acWithHertz;
    acWithHertz.main = "12.34";
    acWithHertz.code = 0x5;
    acWithHertz.sub = "16.00";
    acWithHertz.subHertz = true;
    EXPECT_EQ(pt94w95w::BuildFrame(acWithHertz),
              Bytes({0x01, 0x08, 0x14, 0x1A, 0x22, 0x2B, 0x33, 0x39, 0x47, 0x4B, 0x54, 0x5C, 0x63, 0x6C, 0x72, 0x78,
                     0x86, 0x8F, 0x92, 0x9F, 0xA7, 0xAA, 0xB6, 0xBF, 0xC1, 0xC9, 0xD0, 0xD8, 0xE0, 0xEA, 0xF0}));
}

// BuildFrame returns the bytes in ascending position, with the tag in the high nibble, which is
// why they can be compared as lists and indexed by position; any shuffling is left to the meter.
TEST(PositionTaggedFrames, WorkedExamplesByteForByte) {
    pt39w::Reading dcVolts;
    dcVolts.main = "1.234";
    dcVolts.code = 0x6;
    EXPECT_EQ(pt39w::BuildFrame(dcVolts),
              Bytes({0x02, 0x14, 0x20, 0x30, 0x4A, 0x5B, 0x6D, 0x78, 0x8F, 0x94, 0xAE, 0xB0, 0xC0, 0xD0, 0xE4}));
    // The point before digit 4 alone is the flag of position 9.
    dcVolts.main = "123.4";
    EXPECT_EQ(pt39w::BuildFrame(dcVolts)[5], 0x5A);
    EXPECT_EQ(pt39w::BuildFrame(dcVolts)[9], 0x95);

    pt73w::Reading kiloWatts;
    kiloWatts.main = "1234";
    kiloWatts.code = 0x40000;
    kiloWatts.kilo = true;
    EXPECT_EQ(pt73w::BuildFrame(kiloWatts), Bytes({0x00, 0x10, 0x25, 0x35, 0x41, 0x5B, 0x62, 0x7F, 0x80, 0x97, 0xA0,
                                                   0xB0, 0xC2, 0xD0, 0xE0, 0xF1}));
    pt73w::Reading voltAmperes;
    voltAmperes.main = "123.4";
    voltAmperes.code = 0x204;
    voltAmperes.powerFactor = "0.87";
    EXPECT_EQ(pt73w::BuildFrame(voltAmperes), Bytes({0x00, 0x10, 0x25, 0x35, 0x41, 0x5B, 0x6A, 0x7F, 0x8F, 0x97, 0xA1,
                                                     0xBF, 0xC0, 0xD5, 0xE1, 0xF2}));
}

TEST(PositionTaggedFrames, PointFlagsOfThe73w) {
    // Both flags put the point after digit 1, weight 2 after digit 2, weight 1 after digit 3.
    struct Case {
        const char* main;
        bool weightTwo, weightOne;
    };
    // The two weights add up to the number of digits after the point: 1.234 needs 2 + 1 = 3, 12.34
    // needs 2, 123.4 needs 1 and 1234 none.
    for (const auto& c : {Case{"1.234", true, true}, Case{"12.34", true, false}, Case{"123.4", false, true},
                          Case{"1234", false, false}}) {
        pt73w::Reading reading;
        reading.main = c.main;
        const auto frame = pt73w::BuildFrame(reading);
        EXPECT_EQ((frame[4] & 0x08) != 0, c.weightTwo) << c.main;
        EXPECT_EQ((frame[6] & 0x08) != 0, c.weightOne) << c.main;
    }
    // The weights reach 3 at most, so the 4 places of .1234 have no pattern, and 1234. would look
    // the same as 1234; the other two fail on a second point and on a letter.
    for (const char* refused : {"1.2.34", ".1234", "1234.", "0.8x"}) {
        pt73w::Reading reading;
        reading.main = refused;
        EXPECT_THROW(pt73w::BuildFrame(reading), emulator::FrameError) << refused;
    }
    pt73w::Reading badFactor;
    badFactor.powerFactor = "87";
    EXPECT_THROW(pt73w::BuildFrame(badFactor), emulator::FrameError);
}

TEST(FrameK90, WorkedExamplesByteForByte) {
    // The size check is an EXPECT because gtest's ASSERT macros cannot stand in a lambda that
    // returns a value. It does not stop the copy, which needs at least 11 bytes.
    const auto head = [](const std::vector<uint8_t>& frame) {
        EXPECT_EQ(frame.size(), k90::kFrameBytes);
        return std::vector<uint8_t>(frame.begin(), frame.begin() + 11); // B11 to B19 mean nothing
    };
    k90::Reading dcVolts;
    dcVolts.main = "1234";
    dcVolts.code = 0x4;
    EXPECT_EQ(head(k90::BuildFrame(dcVolts)), Bytes({0x00, 0x00, 0x00, 0x00, 0x50, 0xB5, 0xF1, 0x72, 0x00, 0x02, 0x00}));
    dcVolts.main = "12.34";
    // The point sits on the digit behind it: 0xF1 for the 3 becomes 0xF9 with bit 3.
    EXPECT_EQ(k90::BuildFrame(dcVolts)[6], 0xF9);

    k90::Reading watts;
    watts.main = "1234";
    watts.code = 0x40001;
    watts.lags = true;
    watts.sub = "0.87";
    watts.subKind = k90::SubKind::PowerFactor;
    EXPECT_EQ(head(k90::BuildFrame(watts)), Bytes({0xD7, 0xF7, 0x51, 0x10, 0x50, 0xB5, 0xF1, 0x72, 0x00, 0xC0, 0x80}));

    k90::Reading threePhase;
    threePhase.main = "1234";
    threePhase.code = 0xC0000;
    threePhase.fourWire = threePhase.phaseShown = true;
    for (bool& phase : threePhase.phase) phase = true;
    EXPECT_EQ(head(k90::BuildFrame(threePhase)),
              Bytes({0x00, 0x00, 0x00, 0xA1, 0x50, 0xB5, 0xF1, 0x72, 0x0F, 0x80, 0x00}));
}

TEST(FrameK90, SignsPointsWordsAndTheSubDisplaysAnnunciator) {
    // Bit 3 of a main digit's byte is the minus on digit 1 and the point on a later digit. In "-
    // 0.L " digit 1 is the blank after the minus, 0 is digit 2 and .L is digit 3, so bytes 4 and 6
    // carry the two marks.
    k90::Reading reading;
    reading.main = "- 0.L ";
    reading.sub = "-1.23";
    reading.subKind = k90::SubKind::Hours;
    reading.code = 0x80000000u;
    reading.kilo = true;
    auto frame = k90::BuildFrame(reading);
    EXPECT_EQ(frame[4], 0x08);        // the minus on digit 1, which is blank
    EXPECT_EQ(frame[6], 0x86 | 0x08); // "L" with the point before it
    EXPECT_EQ(frame[0], 0x50 | 0x08); // the sub minus on sub digit 1
    EXPECT_EQ(frame[1], 0xB5 | 0x08); // "Hr." takes its point from the frame
    EXPECT_EQ(frame[10], 0x01);
    EXPECT_EQ(frame[8], 0x90); // kilo and low battery
    reading.main = "Strt"; // the display shows S with the segments of 5
    reading.sub = "   ";
    frame = k90::BuildFrame(reading);
    EXPECT_EQ(std::vector<uint8_t>(frame.begin() + 4, frame.begin() + 8), Bytes({0xE3, 0xA6, 0x24, 0xA6}));
    // The same main and sub were accepted just above, so the refusal can only come from the code.
    for (const uint32_t code : {0x20u, 0x800000u, 0x2u}) {
        reading.code = code; // degrees and "Auto" come from the digits; DC has no annunciator
        EXPECT_THROW(k90::BuildFrame(reading), emulator::FrameError) << code;
    }
}

// Each byte carries one nibble shifted left by two, and a digit takes two bytes, the last digit
// first: digit 4 is in bytes 4 and 5, digit 1 in bytes 10 and 11. In 4.000 byte 10 is 0x0F << 2,
// and in 4000 it is 0x07 << 2 because the point's bit 3 is gone.
TEST(Frame6232w, WorkedExamplesByteForByte) {
    pt6232w::Reading reading;
    reading.main = "4.000";
    reading.code = 0x6;
    EXPECT_EQ(pt6232w::BuildFrame(reading),
              Bytes({0x00, 0x00, 0x20, 0x00, 0x14, 0x3C, 0x14, 0x3C, 0x14, 0x3C, 0x3C, 0x08, 0x20, 0x00, 0x00, 0x00}));
    // The point after digit 2 or 3 is bit 3 of nibble 8 or 6; the prefixes m and k have bits of their own.
    struct Case {
        const char* main;
        char prefix;
        std::size_t byte;
        uint8_t value;
    };
    for (const auto& c : {Case{"40.00", ' ', 8, 0x14 | 0x20}, Case{"400.0", 'm', 6, 0x14 | 0x20},
                          Case{"400.0", 'm', 3, 0x08 << 2}, Case{"4000", 'k', 0, 0x04 << 2},
                          Case{"4000", 'k', 10, 0x07 << 2}}) {
        reading.main = c.main;
        reading.prefix = c.prefix;
        EXPECT_EQ(pt6232w::BuildFrame(reading)[c.byte], c.value) << c.main << " byte " << c.byte;
    }
    // A "C" with its point after it is the pattern 0x8F in digit 4.
    pt6232w::Reading degrees;
    degrees.main = " 25C.";
    const auto frame = pt6232w::BuildFrame(degrees);
    // Puts the two nibbles back together: 0x20 gives 8, 0x3C gives 15, and 8 << 4 | 15 is 0x8F.
    EXPECT_EQ(frame[4] >> 2 << 4 | frame[5] >> 2, 0x8F);
    EXPECT_EQ(pt6232w::ModelByte(324), 0x04);
    EXPECT_EQ(pt6232w::ModelByte(327), 0x24);
    EXPECT_EQ(pt6232w::ModelByte(0), 0x00);
    EXPECT_THROW(pt6232w::ModelByte(325), emulator::FrameError);
}

TEST(Memory6232w, HeaderAndRecordsWhereTheMemoryKeepsThem) {
    const auto nibble = [](const std::vector<uint8_t>& image, std::size_t at) { return image.at(at) >> 2 & 15; };
    // The pointer is 16 bits in four nibbles, lowest first, and holds half the offset of the last
    // record within its page: 112 for the record at 224, 115 for the one at 230, 1 for the one 2
    // bytes into page 1.
    const auto endPointer = [&](const std::vector<uint8_t>& image) {
        return nibble(image, 192) | nibble(image, 193) << 4 | nibble(image, 194) << 8 | nibble(image, 195) << 12;
    };
    pt6232w::LoggerHeader header;
    header.function = 3;
    const auto one = pt6232w::BuildImage(header, {pt6232w::MakeRecord(0, 4, 1234, false, false)});
    EXPECT_EQ(one.size(), 0x200u); // U = 230: one block
    EXPECT_EQ(endPointer(one), 112);
    EXPECT_EQ(nibble(one, 196), 0);
    EXPECT_EQ(nibble(one, 223), 3);
    // A record is six nibbles: two single values, the count with its lowest nibble first, and the
    // flags, where both set give 0x0C.
    EXPECT_EQ(std::vector<uint8_t>(one.begin() + 224, one.begin() + 230),
              Bytes({0x00, 0x04 << 2, 0x02 << 2, 0x0D << 2, 0x04 << 2, 0x00})); // 1234 = 0x4D2
    EXPECT_EQ(endPointer(pt6232w::BuildImage(header, std::vector<pt6232w::LoggerRecord>(2))), 115);

    // Page 0 full and one record on page 1: P = 1, S = 1, U = 65544, 129 blocks.
    std::vector<pt6232w::LoggerRecord> records(10886, pt6232w::MakeRecord(1, 1, 5, false, false));
    // Page 0 has room for (65536 - 224) / 6 = 10885 whole records, so record 10886 goes to page 1,
    // at 65536 + 2.
    records.back() = pt6232w::MakeRecord(2, 3, 9, true, true);
    header.alternate = header.frequency = true;
    const auto paged = pt6232w::BuildImage(header, records);
    EXPECT_EQ(paged.size(), 129u * 0x200);
    EXPECT_EQ(endPointer(paged), 1);
    EXPECT_EQ(nibble(paged, 196), 1);
    EXPECT_EQ(nibble(paged, 222), 9);
    EXPECT_EQ(std::vector<uint8_t>(paged.begin() + 65538, paged.begin() + 65544),
              Bytes({0x02 << 2, 0x03 << 2, 0x09 << 2, 0x00, 0x00, 0x0C << 2}));
    EXPECT_EQ(nibble(paged, 224 + 6 * 10884), 1); // the last record of page 0

    // A later page starts at 2 and takes (65536 - 2) / 6 = 10922 records; 10885 + 3 * 10922 =
    // 43651, one less than the count refused here.
    EXPECT_THROW(pt6232w::BuildImage(header, std::vector<pt6232w::LoggerRecord>(43652)), emulator::FrameError);
}

// Bytes 3 to 10 hold the nibbles that the 73w has at positions 2 to 9 for 1234, without tags; the
// point turns 0x02 into 0x0A.
TEST(Frame71w, WorkedExampleByteForByte) {
    pt71w::Reading reading;
    reading.main = "123.4";
    reading.code = 0x5;
    EXPECT_EQ(pt71w::BuildFrame(reading), Bytes({0x00, 0x00, 0x02, 0x05, 0x05, 0x01, 0x0B, 0x0A, 0x0F, 0x00, 0x07,
                                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}));
    // Hertz with the kilo flag; the low-battery bit; no power annunciators on this meter.
    reading.code = 0x80000400u;
    reading.kilo = true;
    const auto frame = pt71w::BuildFrame(reading);
    EXPECT_EQ(frame[13], 0x02);
    EXPECT_EQ(frame[16], 0x04);
    EXPECT_EQ(frame[2], 0x08);
    reading.code = 0x40000;
    EXPECT_THROW(pt71w::BuildFrame(reading), emulator::FrameError);
}

TEST(Dump71w, HeaderPairsAndChecksum) {
    pt71w::DumpHeader header;
    header.function = 3;
    header.variant = 1;
    header.hertz = header.dashes = true;
    pt71w::Pair volts;
    volts.max.count = 1234;
    volts.min = {98765, 3, true, true, std::nullopt};
    const auto dump = pt71w::BuildDump(header, {volts, volts, volts});
    // ASSERT stops the test here, since the indexing below would read past the end of a shorter
    // dump.
    ASSERT_EQ(dump.size(), 19u + 18u + 3u); // L = 88: 18 data bytes
    EXPECT_EQ(dump[1], 88);
    EXPECT_EQ(dump[2], 0);
    EXPECT_EQ(dump[11], 3);
    EXPECT_EQ(dump[12], 1);
    EXPECT_EQ(dump[13], 0x81);
    // Counts are packed decimal, lowest digits first: 1234 is 0x34 0x12 0x00. In 0xF9 the 9 is the
    // fifth digit of 98765 and the F holds range 3 and both flags.
    EXPECT_EQ(std::vector<uint8_t>(dump.begin() + 19, dump.begin() + 25), Bytes({0x34, 0x12, 0x00, 0x65, 0x87, 0xF9}));
    uint32_t sum = 0;
    // The sum leaves out byte 0 and runs to the last data byte, 36; its own three bytes follow,
    // lowest first.
    for (std::size_t i = 1; i < 37; ++i) sum += dump[i];
    EXPECT_EQ(dump[37] | dump[38] << 8 | dump[39] << 16, static_cast<int>(sum));
    const auto bad = pt71w::BuildDump(header, {volts, volts, volts}, true);
    EXPECT_EQ(bad[37] | bad[38] << 8 | bad[39] << 16, static_cast<int>(sum + 1));

    // A length without pairs to fill it gets zeros; below 70 there is no data part.
    header.length = 73;
    // L is 70 plus the data bytes, so 73 asks for 3; with 60 even the given pair is left out.
    EXPECT_EQ(pt71w::BuildDump(header, {}).size(), 19u + 3u + 3u);
    header.length = 60;
    EXPECT_EQ(pt71w::BuildDump(header, {volts}).size(), 19u + 3u);
    volts.max.count = 100000;
    // Five decimal digits fit in a half, so 100000 is one too many; the default header keeps the
    // short length set above out of this check.
    EXPECT_THROW(pt71w::BuildDump({}, {volts}), emulator::FrameError);
}
