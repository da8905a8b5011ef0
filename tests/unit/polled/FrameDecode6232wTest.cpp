// The 6232w display frame, model and status replies, decoded without a port.
#include "series/polled/6232w/FrameDecode6232w.h"

#include "Frame6232w.h"

#include <gtest/gtest.h>

namespace {

using namespace series::pt6232w;
using namespace frame6232w;

// Checks the decoding of display frames, model replies and status replies as pure functions on
// bytes. Frames are mostly built with the Frame helper, which turns shown characters and
// annunciators into nibbles, and the decoder has to return the mantissa text, the exponent text
// and the function code. One frame is also spelled out byte by byte, which ties the helper to the
// real layout so that both can't drift together unnoticed.
TSerialReading Decode(const Frame& frame) {
    return DecodeDisplayFrame(frame.Bytes());
}

TEST(FrameDecode6232w, WorkedFrameReadsFourVoltsDc) {
    // Bytes 10 and 11 hold the nibbles F and 2, so the first digit's segments are 0xF2: the 4
    // (0x72) with its point bit. The pairs 5 and F after it make 0x5F, a 0. Byte 2 is 0x20, nibble
    // 8, whose bit 3 is volts, and byte 12 gives DC the same way: 4 + 2 = code 6.
    const std::array<uint8_t, kFrameBytes> bytes = {0x00, 0x00, 0x20, 0x00, 0x14, 0x3C, 0x14, 0x3C,
                                                    0x14, 0x3C, 0x3C, 0x08, 0x20, 0x00, 0x00, 0x00};
    const TSerialReading expected{"4.000", "0", 6};
    EXPECT_EQ(DecodeDisplayFrame(bytes), expected);
    EXPECT_EQ(Decode(Frame().Shows("4.000").Set(kVolt).Set(kDc)), expected);

    // Bits 0, 1, 6 and 7 of every byte carry nothing.
    std::array<uint8_t, kFrameBytes> noisy = bytes;
    for (uint8_t& b : noisy) b |= 0xC3;
    EXPECT_EQ(DecodeDisplayFrame(noisy), expected);
}

// One display and the reading it must give; the reading's parts are mantissa, exponent and code,
// in that order.
struct FrameCase {
    const char* name;
    Frame frame;
    TSerialReading reading;
};

class FrameCases : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameCases, Decode) {
    EXPECT_EQ(Decode(GetParam().frame), GetParam().reading) << GetParam().name;
}

// The low-battery bit is joined to the function's own bits, so a reading taken on a weak battery
// has a different code but the same mantissa and exponent.
constexpr FunctionCode kLow = 0x80000000u;

// The exponent is the number of digits before the point less one, plus the prefix's power: "400.0"
// with milli gives 2 - 3 = -1, and "4000" without a point gives 3 + 3 = 6 with kilo. The first of
// two points counts. Farads leave out the micro, so 12.34 u is "1" where amperes give "-5".
// Degrees ignore point and prefix. The cases are named by index because test names can't hold the
// spaces and points of the case names.
INSTANTIATE_TEST_SUITE_P(
    Readings, FrameCases,
    testing::Values(
        // The point's place and the prefix go into the exponent; the mantissa stays d.ddd.
        FrameCase{"4.000", Frame().Shows("4.000").Set(kVolt).Set(kDc), {"4.000", "0", 6}},
        FrameCase{"40.00", Frame().Shows("40.00").Set(kVolt).Set(kDc), {"4.000", "1", 6}},
        FrameCase{"400.0 m", Frame().Shows("400.0").Set(kMilli).Set(kVolt).Set(kAc), {"4.000", "-1", 5}},
        FrameCase{"4000 k", Frame().Shows("4000").Set(kKilo).Set(kOhm), {"4.000", "6", 128}},
        FrameCase{"1.234 M", Frame().Shows("1.234").Set(kMega).Set(kOhm).Set(kOhmSecond), {"1.234", "6", 384}},
        FrameCase{"12.34 u", Frame().Shows("12.34").Set(kMicro).Set(kAmpere).Set(kDc), {"1.234", "-5", 0x202}},
        FrameCase{"two points", Frame().Shows("1.2.34").Set(kVolt), {"1.234", "0", 4}},
        FrameCase{"minus", Frame().Shows("1.234").Set(kMinus).Set(kVolt).Set(kDc), {"-1.234", "0", 6}},
        FrameCase{"blank", Frame().Shows("    "), {"    ", "3", 0}},
        FrameCase{"blank minus", Frame().Shows("    ").Set(kMinus), {"-    ", "3", 0}},
        FrameCase{"unknown segments", Frame().Shows("1  1").Segments(1, 0x11), {"1.? 1", "3", 0}},
        FrameCase{"hertz", Frame().Shows("99.99").Set(kKilo).Set(kHertz), {"9.999", "4", 1024}},
        FrameCase{"percent", Frame().Shows("50.0 ").Set(kPercent).Set(kDc), {"5.00 ", "1", 2050}},
        FrameCase{"second volt mode", Frame().Shows("1.234").Set(kVolt).Set(kVoltSecond), {"1.234", "0", 20}},
        // Overloads: the third character is "L"; the text follows the point.
        FrameCase{".OL", Frame().Shows(" .0L ").Set(kVolt), {".OL", "0", 4}},
        FrameCase{"O.L", Frame().Shows(" 0.L ").Set(kVolt), {"O.L", "1", 4}},
        FrameCase{"OL.", Frame().Shows(" 0L. ").Set(kVolt), {"OL.", "2", 4}},
        FrameCase{"OL", Frame().Shows(" 0L ").Set(kOhm), {"OL", "3", 128}},
        FrameCase{"OL two points", Frame().Shows(" .0.L ").Set(kOhm), {"OL", "0", 128}},
        FrameCase{"-O.L", Frame().Shows(" 0.L ").Set(kMinus).Set(kVolt).Set(kDc), {"-O.L", "1", 6}},
        // Degrees are read at the exponent 2, also with a low battery; farads in microfarads.
        FrameCase{"degree C", Frame().Shows(" 25C").Set(kMilli), {" .25C", "2", 32}},
        FrameCase{"degree F low battery", Frame().Shows(" 77F").Set(kLowBattery), {" .77F", "2", 64 | kLow}},
        FrameCase{"farad n", Frame().Shows("1.234").Set(kNano).Set(kFarad), {"1.234", "-3", 8}},
        FrameCase{"farad low battery", Frame().Shows("12.34").Set(kMicro).Set(kFarad).Set(kLowBattery),
                  {"1.234", "1", 8 | kLow}},
        // The degree letters are the last digit's whole segment byte: with its point bit it is none.
        FrameCase{"C with point", Frame().Shows("1.23").Segments(3, 0x8F), {"1.23C", "0", 0}},
        FrameCase{"F with point", Frame().Shows("1.23").Segments(3, 0xA7), {"1.23F", "0", 0}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return "Case" + std::to_string(info.index); });

// The digits stay at "1.234" so that no degree letter adds a bit of its own, and each annunciator
// is set alone so that the code must equal exactly one bit.
TEST(FrameDecode6232w, EachAnnunciatorSetsItsCodeBit) {
    const std::pair<NibbleBit, FunctionCode> bits[] = {
        {kAc, 0x01},    {kDc, 0x02},    {kVolt, 0x04},    {kFarad, 0x08},   {kVoltSecond, 0x10},
        {kOhm, 0x80},   {kOhmSecond, 0x100}, {kAmpere, 0x200}, {kHertz, 0x400}, {kPercent, 0x800},
        {kLowBattery, kLow}};
    for (const auto& [bit, code] : bits)
        EXPECT_EQ(Decode(Frame().Shows("1.234").Set(bit)).RawCode, code) << code;
    // The prefix and minus bits are no annunciators.
    for (const NibbleBit b : {kKilo, kMega, kNano, kMicro, kMilli, kMinus})
        EXPECT_EQ(Decode(Frame().Shows("1.234").Set(b)).RawCode, 0u) << b.nibble << "." << b.bit;
}

// Characters and codes are matched by position, so both lists have to grow together; the loop runs
// over the codes. Each code is tried again with bit 7 set, since the point must not change the
// character.
TEST(FrameDecode6232w, SegmentTableAndUnknownPatterns) {
    const std::string_view chars = " iLC-rFtEP217d0n5b64UgHAy398";
    const uint8_t codes[] = {0x00, 0x04, 0x0E, 0x0F, 0x20, 0x26, 0x27, 0x2E, 0x2F, 0x37,
                             0x3D, 0x50, 0x51, 0x7C, 0x5F, 0x64, 0x6B, 0x6E, 0x6F, 0x72,
                             0x7E, 0x73, 0x76, 0x77, 0x78, 0x79, 0x7B, 0x7F};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        EXPECT_EQ(SegmentToChar(codes[i]), chars[i]) << int(codes[i]);
        EXPECT_EQ(SegmentToChar(codes[i] | 0x80), chars[i]) << "point bit " << int(codes[i]);
    }
    // The last value carries the point bit over an unknown pattern: what remains, 0x55, is still a
    // "?".
    for (const uint8_t unknown : {0x01, 0x10, 0x3F, 0x7D, 0x80 | 0x55})
        EXPECT_EQ(SegmentToChar(unknown), '?') << int(unknown);
}

TEST(FrameDecode6232w, ModelReplies) {
    // Bits 2 to 5 select the model, so 0xC7 masks to 0x04 and gives 324. Two replies stand for
    // 620, and patterns without a model give 0.
    const std::pair<uint8_t, int32_t> replies[] = {
        {0x04, 324}, {0x24, 327}, {0x00, 0},   {0x0C, 320}, {0x10, 620}, {0x30, 620}, {0x14, 623},
        {0x18, 626}, {0x3C, 629}, {0x08, 0},   {0x28, 0},   {0x2C, 0},   {0xC7, 324}};
    for (const auto& [reply, model] : replies) EXPECT_EQ(ModelOfReply(reply), model) << int(reply);
    // Model 0, the result for an unknown reply, counts as having a logger; a caller is not turned
    // away because the model was not recognised.
    for (const int32_t model : {620, 623, 626, 629}) EXPECT_FALSE(HasDataLogger(model)) << model;
    for (const int32_t model : {0, 320, 324, 327}) EXPECT_TRUE(HasDataLogger(model)) << model;
}

TEST(FrameDecode6232w, StatusNibblesAreBits2To5OfTheFirstFiveBytes) {
    // 0x3C gives 15, 0x08 gives 2 and 0x04 gives 1. 0xC3 has bits set outside the nibble and gives
    // 0, and the sixth byte, though full, does not appear.
    const std::array<uint8_t, kStatusBytes> reply = {0x3C, 0x00, 0x08, 0xC3, 0x04, 0xFF};
    EXPECT_EQ(StatusOfReply(reply), (StatusNibbles{15, 0, 2, 0, 1}));
}

} // namespace
