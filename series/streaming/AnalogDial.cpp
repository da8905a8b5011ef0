/*
 * Finds the scale picture and any special multiplier text for a reading by searching a program's
 * dial table. Both lookups first strip the low-battery mark from the code, so a weak battery does
 * not change the dial. The scale search runs from the program's rows through its chain of bases;
 * the text search stays in the table it is given.
 */
#include "series/streaming/AnalogDial.h"

#include "series/streaming/Getunitfuncstr.h"

#include <algorithm>

namespace series::streaming {

namespace {

using namespace codes;

constexpr FunctionCode kHertzPercent[] = {kHertz, kPercent};
// The fc:: is needed: inside its own initializer the plain name would already mean this array.
constexpr FunctionCode kDecibel[] = {fc::kDecibel};
constexpr FunctionCode kAcVolts[] = {kVoltAc};
constexpr FunctionCode kDegrees[] = {kCelsius, kFahrenheit};
constexpr FunctionCode kFarads[] = {kFarad};
constexpr FunctionCode kPower[] = {kWatt, kVoltAmpere, kVoltAmpereReactive};
constexpr FunctionCode kSecondPercent[] = {kPercentBit16};
constexpr FunctionCode kOhms[] = {kOhm, kOhmBit8};
constexpr FunctionCode kVoltsBit4[] = {kVoltBit4};
constexpr FunctionCode kPlainVolts[] = {kVoltPlain};

// Thousands of a farad unit read on the 0-10 scale.
constexpr int32_t kFaradThousands = 3;

// The first match wins, so the farad row bound to exponent 3 must stand before the general one. A
// farad reading at exponent 3 gets the 0-10 scale, at exponent 2 the 0-6 scale.
constexpr DialRow kSerialDialRows[] = {
    {kHertzPercent, scale::k0To10, std::nullopt},
    {kDecibel, scale::k0To6, std::nullopt},
    {kAcVolts, scale::k0To6, std::nullopt},
    {kDegrees, scale::k0To20, std::nullopt},
    {kFarads, scale::k0To10, kFaradThousands},
    {kFarads, scale::k0To6, std::nullopt},
    {kPower, scale::k0To10, std::nullopt},
    {kSecondPercent, scale::k0To10, std::nullopt},
    {kOhms, scale::k0To6, std::nullopt},
    {kVoltsBit4, scale::k0To10, std::nullopt},
    {kPlainVolts, scale::k0To6, std::nullopt},
};

constexpr int64_t kSixThousand = 6000;

} // namespace

const DialTable kSerialDial{kSerialDialRows, scale::k0To6, kSixThousand};

int ScaleOf(const DialTable& table, FunctionCode code, int32_t multiplierExponent) {
    code = fc::WithoutLowBattery(code);
    for (const DialTable* t = &table; t != nullptr; t = t->Base) {
        const auto row = std::find_if(t->Rows.begin(), t->Rows.end(), [&](const DialRow& r) {
            return std::find(r.Codes.begin(), r.Codes.end(), code) != r.Codes.end() &&
                   (!r.AtExponent || *r.AtExponent == multiplierExponent);
        });
        if (row != t->Rows.end()) return row->Scale;
    }
    // The fallback comes from the table asked for, even after its bases were searched.
    return table.OtherScale;
}

const char* OwnMultiplierText(const DialTable& table, FunctionCode code, int32_t multiplierExponent) {
    code = fc::WithoutLowBattery(code);
    const auto row = std::find_if(table.Multipliers.begin(), table.Multipliers.end(), [&](const MultiplierRow& r) {
        return r.Code == code && r.Exponent == multiplierExponent;
    });
    // Null tells the caller to build the usual power-of-ten text; kSerialDial has no multiplier
    // rows and so gives null for every code.
    return row == table.Multipliers.end() ? nullptr : row->Text;
}

} // namespace series::streaming
