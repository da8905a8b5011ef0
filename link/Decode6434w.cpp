#include "link/Decode6434w.h"

#include "link/Getunitfuncstr.h"

#include <algorithm>
#include <array>

namespace decode6434w {
namespace {

using namespace lcdmap;

// Seven-segment bytes: a 0x08, b 0x80, c 0x20, d 0x01, e 0x02, f 0x04, g 0x40; 0x10 is the
// decimal-point selector (or an annunciator) and no segment.
constexpr uint8_t kNotASegment = 0x10;

constexpr SegmentChar kSegmentChars[] = {
    {0x00, ' '}, {0x07, 'L'}, {0x0F, 'C'}, {0x20, 'i'}, {0x23, 'u'}, {0x40, '-'}, {0x42, 'r'}, {0x47, 't'},
    {0x4E, 'F'}, {0x4F, 'E'}, {0x62, 'n'}, {0x63, 'o'}, {0x67, 'b'}, {0x6D, '5'}, {0x6F, '6'}, {0xA0, '1'},
    {0xA7, 'U'}, {0xA8, '7'}, {0xAF, '0'}, {0xCB, '2'}, {0xCE, 'P'}, {0xE3, 'd'}, {0xE4, '4'}, {0xE5, 'y'},
    {0xE6, 'H'}, {0xE9, '3'}, {0xEC, 'g'}, {0xED, '9'}, {0xEE, 'A'}, {0xEF, '8'},
};
constexpr CharTable kCharOfSegments = MakeCharTable(kSegmentChars);

// Each display's point: the 0x10 bit of one of its first three digits puts the point after that
// digit; several at once show none.
constexpr uint8_t kMainDigits[] = {2, 3, 4, 5};
constexpr Marked<std::size_t> kMainPoints[] = {
    {{2, kNotASegment}, 1}, {{3, kNotASegment}, 2}, {{4, kNotASegment}, 3}};
constexpr uint8_t kSubDigits[] = {7, 8, 9, 10};
constexpr Marked<std::size_t> kSubPoints[] = {
    {{7, kNotASegment}, 1}, {{8, kNotASegment}, 2}, {{9, kNotASegment}, 3}};

constexpr DigitDisplay kMainDisplay{kMainDigits, kMainPoints, At(1, 7)};
constexpr DigitDisplay kSubDisplay{kSubDigits, kSubPoints, At(6, 5)};

constexpr Marked<int32_t> kMainExponents[] = {
    {At(13, 3), -9}, {At(13, 7), -6}, {At(13, 6), -3}, {At(12, 7), 3}, {At(12, 6), 6},
};
constexpr Marked<int32_t> kSubExponents[] = {
    {At(11, 2), -9}, {At(11, 6), -6}, {At(11, 7), -3}, {At(12, 2), 3}, {At(12, 3), 6},
};

constexpr CodeBit kCodeBits[] = {
    {fc::kAc, At(0, 4), At(6, 6)},       {fc::kDc, At(0, 5), At(6, 7)},
    {fc::kVolt, At(13, 5), At(11, 4)},   {fc::kFarad, At(13, 0), At(11, 0)},
    {fc::kOhm, At(12, 5), At(12, 1)},    {fc::kOhmVariant, At(6, 0), kNone},
    {fc::kAmpere, At(13, 4), At(11, 5)}, {fc::kHertz, At(12, 4), At(12, 0)},
    {fc::kPercent, At(13, 2), kNone},    {fc::kSiemens, At(13, 1), At(11, 1)},
    {fc::kDecibel, At(5, 4), kNone},     {fc::kT2, At(1, 3), At(6, 1)},
    {fc::kT1, At(1, 0), At(6, 2)},       {fc::kLowBattery, At(6, 3), kNone},
};

// The volt variant bit joins only a plain AC or DC volt main code.
constexpr Bit kVoltVariantBit = At(14, 3);

// The volt variant, and on both displays the temperature scale that the fourth digit shows.
void AddCodes(const TLcdMap& map, const LcdBytes& lcd, TDisplayCodes& codes) {
    if (IsLit(lcd, kVoltVariantBit) && fc::IsAnyOf(codes.Main, {fc::kAcVolt, fc::kDcVolt}))
        codes.Main |= fc::kVoltVariant;
    codes.Main |= ScaleOfDigit(::SegmentToChar(map, lcd[map.Main.DigitBytes.back()]));
    codes.Sub |= ScaleOfDigit(::SegmentToChar(map, lcd[map.Sub.DigitBytes.back()]));
}

} // namespace

const TLcdMap kLcdMap{&kCharOfSegments, kNotASegment,  kMainDisplay, kSubDisplay,
                      kMainExponents,   kSubExponents, kCodeBits,    AddCodes};

bool IsCompleteLiveReply(std::size_t receivedBytes) {
    return receivedBytes >= kLiveReplyBytes;
}

char SegmentToChar(uint8_t segments) {
    return ::SegmentToChar(kLcdMap, segments);
}

TDisplayTexts DecodeDigits(const LcdBytes& lcd) {
    return ::DecodeDigits(kLcdMap, lcd);
}

TDisplayCodes DecodeFunctionCodes(const LcdBytes& lcd) {
    return ::DecodeFunctionCodes(kLcdMap, lcd);
}

TDisplayExponents DecodeExponents(const LcdBytes& lcd) {
    return ::DecodeExponents(kLcdMap, lcd);
}

bool MainMinusLit(const LcdBytes& lcd) {
    return ::MainMinusLit(kLcdMap, lcd);
}

bool SubMinusLit(const LcdBytes& lcd) {
    return ::SubMinusLit(kLcdMap, lcd);
}

TDecodedFrame DecodeFrame(const LcdBytes& lcd) {
    return ::DecodeFrame(kLcdMap, lcd);
}

std::string CodeUnit(FunctionCode code) {
    return FuncUnitString(code);
}

std::string ExponentPrefix(int32_t exponent) {
    // The live path has no decibel exchange: the plain prefix table, asked with no function.
    std::array<char, 4> prefix{};
    PrefixText(0, exponent, prefix);
    return prefix.data();
}

} // namespace decode6434w
