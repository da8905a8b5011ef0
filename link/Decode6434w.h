#pragma once
// Decoding of the 6434w meters' display frame: the 20 LCD bytes L0 to L19 that the cable packs
// from its live reply. The display has a main and a sub display of four seven-segment digits each,
// a decimal point per display chosen by the point bits of its first three digit bytes, and
// annunciators scattered over the other bytes (several bytes serve both displays).
#include "link/FunctionCode.h"
#include "link/LiveReading.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace decode6434w {

// A live reply is usable only when all of its bytes arrived.
bool IsCompleteLiveReply(std::size_t receivedBytes);

struct TDisplayTexts {
    std::string Main; // four characters, with the point and a leading "-" when lit
    std::string Sub;
};

struct TDisplayCodes {
    FunctionCode Main = 0; // bit 31 = low battery
    FunctionCode Sub = 0;
};

struct TDisplayExponents {
    int32_t Main = 0;
    int32_t Sub = 0;
};

// One frame decoded, before any text lookup.
struct TDecodedFrame {
    std::string MainData;
    std::string SubData;
    uint8_t MainMinus = 0;
    uint8_t SubMinus = 0;
    FunctionCode MainCodeFull = 0;
    FunctionCode SubCodeFull = 0;
    int32_t MainExponent = 0;
    int32_t SubExponent = 0;
};

// The character of a seven-segment byte (0x10 is ignored); "?" for a pattern it does not know.
char SegmentToChar(uint8_t segments);

TDisplayTexts DecodeDigits(const LcdBytes& lcd);
TDisplayCodes DecodeFunctionCodes(const LcdBytes& lcd);
TDisplayExponents DecodeExponents(const LcdBytes& lcd);
bool MainMinusLit(const LcdBytes& lcd);
bool SubMinusLit(const LcdBytes& lcd);

TDecodedFrame DecodeFrame(const LcdBytes& lcd);

// Live-path texts: the unit symbol of a code without bit 31, the prefix letter of an exponent.
std::string CodeUnit(FunctionCode code);
std::string ExponentPrefix(int32_t exponent);

} // namespace decode6434w
