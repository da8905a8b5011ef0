#pragma once
// Turns the display texts of one live reading into the numbers the recorder plots and stores. Overload
// and open-input displays get fixed substitute values; readings that cannot be plotted are dropped.
// Codes are tested without their low-battery bit.
#include "link/LiveReading.h"
#include "records/SampleNode.h"

#include <cstdint>
#include <optional>
#include <string>

// The fields of the live reading that one sample reads, copied in one hold of ReadingLock.
struct TSampleReading {
    uint8_t MainMinus = 0;
    std::string MainData;
    std::string MainExponent;
    uint32_t MainCodeFull = 0; // bit 31 while the battery is low
    uint8_t SubMinus = 0;
    std::string SubData;
    std::string SubExponent;
    uint32_t SubCodeFull = 0; // 0 when there is no sub display
    std::string MainMode;
    std::string MainText;
    std::string MainUnit;
    std::string MainFunc;
    std::string SubMode;
    std::string SubText;
    std::string SubUnit;
    std::string SubFunc;
    uint8_t LowBattery = 0;
};

// The caller holds ReadingLock.
TSampleReading CopySampleReading(const TLiveReading& live);

// The value text as the main display shows it, cleaned of padding, sign position and degree letter.
std::string MainValueText(const std::string& data, bool minus, uint32_t codeFull);
// The same for the sub display.
std::string SubValueText(const std::string& data, bool minus, uint32_t codeFull);

// The plotted number of a cleaned main text; none when the sample is to be dropped.
std::optional<float> MainValue(const std::string& text, const std::string& exponent, bool minus,
                               uint32_t codeFull);
// The stored number of a cleaned sub text (codeFull not 0); none when the sample is to be dropped.
std::optional<float> SubValue(const std::string& text, const std::string& exponent, bool minus,
                              uint32_t codeFull);

struct TSampleValues {
    std::string MainText; // T
    float Main = 0.0f;    // v
    std::string SubText;  // S
    float Sub = 0.0f;     // w
    bool HasSub = false;
};

// Both values of one reading; none when the sample is dropped.
std::optional<TSampleValues> ConvertSample(const TSampleReading& reading);

// The node stored for a converted reading taken at timeText.
SampleNode MakeSampleNode(const TSampleReading& reading, const TSampleValues& values,
                          const std::string& timeText);

// The time text of a sample: hour in three places, minutes, seconds and tenths (" 14:05:09.7"), the
// tenths left-aligned in tenthsWidth columns (" 14:05:09.7  " for 3).
std::string SampleTimeText(int hour, int minute, int second, int millisecond, int tenthsWidth = 1);
