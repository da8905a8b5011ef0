#pragma once
// Turns the display texts of one live reading into the numbers the recorder plots and stores. Overload
// and open-input displays get fixed substitute values; readings that cannot be plotted are dropped.
// Codes are tested without their low-battery bit.
#include "link/FunctionCode.h"
#include "link/LiveReading.h"
#include "link/OpenInput.h"
#include "records/SampleNode.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The value of an overload display ("L"): Counts x 10^d x 10^x, d the position of its first digit
// and x its exponent, with the factor of each quantity; percent and decibel have fixed values.
struct TOverloadSubstitutes {
    double Counts = 6.6; // volts, ohms, amperes and farads (x 10^6); the sub display's AC volts and amperes
    double MainHertz = 10.9989;
    double Siemens = 10.9989;  // x 10^9
    double SubHertz = 10.9989; // the sub display's hertz and percent
    // Main codes whose overload drops the sample although their quantity has a substitute.
    std::span<const FunctionCode> Dropped = {};
};

// The sub display of T2 in C or F: its own degree.
fc::Degree DegreeOfSubT2(FunctionCode subCode, FunctionCode mainCode);

// What a series' display texts mean to the recorder.
struct TSampleRules {
    // Main codes whose text loses its first character before the other rules.
    std::span<const FunctionCode> FirstCharacterDropped = {};
    // Whether an overload text loses its trailing blanks also when it holds no point.
    bool OverloadAlwaysTrimmed = false;
    TOverloadSubstitutes Overload;
    TOpenInputTexts MainOpenInput;
    // Whether a sub text under T2 in C or F ends in its degree letter, which its value leaves out.
    bool SubDegreeLetter = true;
    TOpenInputTexts SubOpenInput;
    // The degree an open sub input stands for; None gives it the value 0.
    fc::Degree (*SubOpenInputDegree)(FunctionCode subCode, FunctionCode mainCode) = DegreeOfSubT2;
};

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
std::string MainValueText(std::string data, bool minus, uint32_t codeFull, const TSampleRules& rules = {});

struct TSampleValues {
    std::string MainText; // T
    float Main = 0.0f;    // v
    std::string SubText;  // S
    float Sub = 0.0f;     // w
    bool HasSub = false;
};

// Both values of one reading; none when the sample is dropped.
std::optional<TSampleValues> ConvertSample(const TSampleReading& reading, const TSampleRules& rules = {});

// The node stored for a converted reading taken at timeText, its texts cut as the layout of its
// records holds them.
SampleNode MakeSampleNode(const TSampleReading& reading, const TSampleValues& values,
                          const std::string& timeText,
                          const TRecordLayout& modeRecord = kRecordLayouts.ModeRecord);

// The time text of a sample: hour in three places, minutes, seconds and tenths (" 14:05:09.7"), the
// tenths left-aligned in tenthsWidth columns (" 14:05:09.7  " for 3).
std::string SampleTimeText(int hour, int minute, int second, int millisecond, int tenthsWidth = 1);
