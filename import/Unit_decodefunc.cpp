/*
 * Turns the packed bytes of a stored session into the meaning of its samples. Switch position and
 * mode pick a row of function codes and range types, a range type and the stored range index pick
 * a decimal exponent, and the low four flag bits pick the sampling interval. DecodeSwitchPosition
 * has to come before RangeExponent, which needs a range type from it. The work is lookup in
 * constant tables without shared state, and an unknown combination or range gives 0, not an error.
 */
#include "import/Unit_decodefunc.h"

#include "link/FunctionCode.h"

#include <array>
#include <cstddef>

namespace {

// Indexed by the four bits of kIntervalMask, so all 16 entries are needed: IntervalMilliseconds
// makes no range check of its own.
constexpr std::array<int64_t, 16> kIntervalMs = {50,    100,   500,   1000,  2000,   3000,   4000,   5000,
                                                 10000, 15000, 30000, 60000, 120000, 180000, 300000, 600000};

// Exponents by range type (rows) and range index (columns); indexes beyond a row give 0.
constexpr std::size_t kRangeTypes = 24;
constexpr std::size_t kRangeIndexes = 7;
using ExponentRow = std::array<int8_t, kRangeIndexes>;
constexpr ExponentRow kNone = {0, 0, 0, 0, 0, 0, 0};
constexpr ExponentRow kVoltLow = {0, 1, 2, 3, 0, 0, 0};
constexpr ExponentRow kVoltMilli = {-2, -1, 0, 0, 0, 0, 0};
constexpr ExponentRow kHertz = {0, 1, 2, 3, 4, 5, 6};
constexpr ExponentRow kPercent = {1, 2, 0, 0, 0, 0, 0};
constexpr ExponentRow kOhm = {2, 3, 4, 5, 6, 7, 0};
constexpr ExponentRow kAllOne = {1, 1, 1, 1, 1, 1, 1};
constexpr ExponentRow kFarad = {-2, -1, 0, 1, 2, 3, 4};
constexpr ExponentRow kAmpLow = {0, 1, 0, 0, 0, 0, 0};
constexpr ExponentRow kAmpMilli = {-2, -1, 0, 0, 0, 0, 0};
constexpr ExponentRow kAmpMicro = {-4, -3, 0, 0, 0, 0, 0};
constexpr ExponentRow kAllThree = {3, 3, 3, 3, 3, 3, 3};
// The place in this list is the range type, so a row cannot be moved or dropped without
// renumbering kPositions.
constexpr std::array<ExponentRow, kRangeTypes> kRangeExponents = {
    kNone,    kVoltLow,  kVoltLow,  kVoltLow,  kVoltMilli, kVoltMilli, kVoltMilli, kHertz,
    kPercent, kOhm,      kOhm,      kAllOne,   kFarad,     kNone,      kAmpLow,    kAmpLow,
    kAmpLow,  kAmpMilli, kAmpMilli, kAmpMilli, kAmpMicro,  kAmpMicro,  kAmpMicro,  kAllThree};

// For index counts larger than the columns: rows that hold one exponent for every index.
constexpr uint32_t kSiemensRangeType = 11;
constexpr uint32_t kTemperatureRangeType = 23;

// One row of the switch-position table. The temperature rows hold the Celsius codes; the Fahrenheit
// flag turns them into their Fahrenheit twins. Position 8 holds both range-type sets.
struct Position {
    // func and mode together are the lookup key. Each pair occurs once, since the search stops at
    // the first match.
    uint8_t func;
    uint8_t mode;
    int32_t mainCode;
    int32_t mainRangeType;
    int32_t subCode;
    int32_t subRangeType;
    int32_t mainRangeTypeLowAmp; // range types with the position-8 flag set
    int32_t subRangeTypeLowAmp;
};

constexpr int32_t kAcV = fc::kAcVolt, kDcV = fc::kDcVolt, kAcDcV = fc::kAcDcVolt, kHz = fc::kHertz,
                  kPct = fc::kPercent, kOhm1 = fc::kOhm, kOhm2 = fc::kOhmHigh, kSie = fc::kSiemens,
                  kCap = fc::kFarad, kVolt = fc::kVolt;
constexpr int32_t kAcVMilli = fc::kAcVoltVariant, kDcVMilli = fc::kDcVoltVariant;
constexpr int32_t kAcA = fc::kAcAmpere, kDcA = fc::kDcAmpere, kAcDcA = fc::kAcDcAmpere;
constexpr int32_t kT1C = fc::kT1 | fc::kDegreeC, kT2C = fc::kT2 | fc::kDegreeC,
                  kT12C = fc::kT1 | fc::kT2 | fc::kDegreeC;
// The difference is 0x20, so T1 in Celsius, 0x8020, becomes 0x8040. The sum works only on a code
// with the Celsius bit set and the Fahrenheit bit clear.
constexpr int32_t kCelsiusToFahrenheit = fc::kDegreeF - fc::kDegreeC; // degree C -> degree F

constexpr Position kPositions[] = {
    {1, 0, kAcV, 1, kHz, 7, 0, 0},
    {1, 1, kHz, 7, kAcV, 1, 0, 0},
    {2, 0, kDcV, 2, 0, 0, 0, 0},
    {2, 1, kDcV, 2, kAcV, 1, 0, 0},
    {2, 2, kAcDcV, 3, kAcV, 1, 0, 0},
    {3, 0, kDcVMilli, 5, 0, 0, 0, 0},
    {3, 1, kDcVMilli, 5, kAcVMilli, 4, 0, 0},
    {3, 2, kAcDcV, 6, kAcVMilli, 4, 0, 0},
    {3, 3, kHz, 7, 0, 0, 0, 0},
    {3, 4, kPct, 8, 0, 0, 0, 0},
    {4, 0, kAcVMilli, 4, kHz, 7, 0, 0},
    {4, 1, kHz, 7, kAcVMilli, 4, 0, 0},
    {5, 0, kOhm1, 9, 0, 0, 0, 0},
    {5, 1, kOhm2, 10, 0, 0, 0, 0},
    {5, 2, kSie, 11, 0, 0, 0, 0},
    {6, 0, kT1C, 23, 0, 0, 0, 0},
    {6, 1, kT2C, 23, 0, 0, 0, 0},
    {6, 2, kT1C, 23, kT2C, 23, 0, 0},
    {6, 3, kT12C, 23, kT2C, 23, 0, 0},
    {7, 0, kCap, 12, 0, 0, 0, 0},
    {7, 1, kVolt, 13, 0, 0, 0, 0},
    {8, 0, kDcA, 18, 0, 0, 15, 0},
    {8, 1, kDcA, 18, kAcA, 17, 15, 14},
    {8, 2, kAcDcA, 19, kAcA, 17, 16, 14},
    {8, 3, kAcA, 17, kHz, 7, 14, 7},
    {9, 0, kDcA, 21, 0, 0, 0, 0},
    {9, 1, kDcA, 21, kAcA, 20, 0, 0},
    {9, 2, kAcDcA, 22, kAcA, 20, 0, 0},
    {9, 3, kAcA, 20, kHz, 7, 0, 0},
};
constexpr uint8_t kTemperaturePosition = 6;
constexpr uint8_t kLowAmpPosition = 8;

int32_t ToFahrenheit(int32_t code) {
    // A display without a code stays 0; adding the difference would give it 0x20, a plain Celsius
    // code.
    return code == 0 ? 0 : code + kCelsiusToFahrenheit;
}

} // namespace

double IntervalSeconds(uint8_t flags) {
    return static_cast<double>(IntervalMilliseconds(flags)) / 1000.0;
}

int64_t IntervalMilliseconds(uint8_t flags) {
    return kIntervalMs[flags & session_flags::kIntervalMask];
}

int32_t RangeExponent(uint32_t rangeType, uint8_t rangeIndex) {
    if (rangeType >= kRangeTypes) return 0;
    // This type and the temperature type have one exponent at every index, so they are answered
    // before the column check, which would turn an index of 7 or more into 0.
    if (rangeType == kSiemensRangeType) return 1;
    if (rangeType == kTemperatureRangeType) return 3;
    if (rangeIndex >= kRangeIndexes) return 0;
    // Type 9 at index 2 gives 4, so a count read as 1.234 is 12340 ohms.
    return kRangeExponents[rangeType][rangeIndex];
}

void DecodeSwitchPosition(uint8_t func, uint8_t mode, uint8_t flags, int32_t& mainCode, int32_t& subCode,
                          int32_t& mainRangeType, int32_t& subRangeType) {
    // Cleared first, so that a pair not in the table leaves no old values with the caller.
    mainCode = subCode = mainRangeType = subRangeType = 0;
    for (const Position& p : kPositions) {
        if (p.func != func || p.mode != mode) continue;
        mainCode = p.mainCode;
        subCode = p.subCode;
        mainRangeType = p.mainRangeType;
        subRangeType = p.subRangeType;
        if (func == kTemperaturePosition && (flags & session_flags::kFahrenheit)) {
            mainCode = ToFahrenheit(mainCode);
            subCode = ToFahrenheit(subCode);
        }
        // The codes stay and only the range types change: mode 1 goes from 18 and 17 to 15 and 14,
        // which moves the exponent at index 0 from -2 to 0.
        if (func == kLowAmpPosition && (flags & session_flags::kLowAmpRanges)) {
            mainRangeType = p.mainRangeTypeLowAmp;
            subRangeType = p.subRangeTypeLowAmp;
        }
        return;
    }
}
