#pragma once
// The latest decoded live reading of the USB cable, one instance guarded by ReadingLock.
#include <array>
#include <cstdint>
#include <string>

constexpr int kLiveReplyBytes = 27; // three 9-byte input reports
constexpr int kLcdBytes = 20;       // L0 to L19

using LiveReply = std::array<uint8_t, kLiveReplyBytes>;
using LcdBytes = std::array<uint8_t, kLcdBytes>;

struct TLiveReading {
    LiveReply RawReport{};
    LcdBytes Lcd{};
    uint8_t MainMinus = 0;
    std::string MainData;
    std::string MainExponent;
    uint32_t MainCodeFull = 0;
    uint8_t SubMinus = 0;
    std::string SubData;
    std::string SubExponent;
    uint32_t SubCodeFull = 0;
    std::string MainPrefix;
    std::string SubPrefix;
    std::string MainSymbol;
    std::string SubSymbol;
    uint32_t MainCode = 0;
    uint32_t SubCode = 0;
    std::string MainMode;
    char MainText[16]{};
    char MainUnit[8]{};
    char MainFunc[8]{};
    std::string SubMode;
    char SubText[16]{};
    char SubUnit[8]{};
    char SubFunc[8]{};
    uint8_t LowBattery = 0;
};

extern TLiveReading LiveReading; // under ReadingLock

struct TLcdMap;

// Decodes one good live reply, with its packed LCD bytes read through the series' LCD map, into
// reading: every field in the order the acquisition thread publishes them. The caller holds
// ReadingLock. Without a map: the 6434w map.
void FillLiveReading(TLiveReading& reading, const LiveReply& reply, const LcdBytes& lcd, const TLcdMap& map);
void FillLiveReading(TLiveReading& reading, const LiveReply& reply, const LcdBytes& lcd);
