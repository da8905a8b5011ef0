#pragma once
// One display frame decoded, before any text lookup: what every USB series' decoding gives.
#include "link/FunctionCode.h"
#include "link/LiveReading.h"

#include <cstdint>
#include <string>

struct TDisplayTexts {
    std::string Main; // the digits as shown, with the point and a leading "-" when lit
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
