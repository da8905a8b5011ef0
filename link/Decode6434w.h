#pragma once
// Decoding of the 6434w meters' display frame: the 20 LCD bytes L0 to L19 that the cable packs
// from its live reply. The display has a main and a sub display of four seven-segment digits each,
// a decimal point per display chosen by the point bits of its first three digit bytes, and
// annunciators scattered over the other bytes (several bytes serve both displays).
#include "link/DecodedFrame.h"
#include "link/FunctionCode.h"
#include "link/LcdMap.h"
#include "link/LiveReading.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace decode6434w {

// A live reply is usable only when all of its bytes arrived.
bool IsCompleteLiveReply(std::size_t receivedBytes);

// The character of a seven-segment byte (0x10 is ignored); "?" for a pattern it does not know.
char SegmentToChar(uint8_t segments);

TDisplayTexts DecodeDigits(const LcdBytes& lcd);
TDisplayCodes DecodeFunctionCodes(const LcdBytes& lcd);
TDisplayExponents DecodeExponents(const LcdBytes& lcd);
bool MainMinusLit(const LcdBytes& lcd);
bool SubMinusLit(const LcdBytes& lcd);

TDecodedFrame DecodeFrame(const LcdBytes& lcd);

// The map the functions above read.
extern const TLcdMap kLcdMap;

// Live-path texts: the unit symbol of a code without bit 31, the prefix letter of an exponent.
std::string CodeUnit(FunctionCode code);
std::string ExponentPrefix(int32_t exponent);

} // namespace decode6434w
