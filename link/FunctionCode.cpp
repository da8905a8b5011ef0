/*
 * Sorts a function code into quantity, coupling, temperature input and degree scale by finding the
 * whole code in a table. The header's questions about ohms, temperatures and degrees go through
 * Classify, so a new code needs a row here before they can recognise it.
 */
#include "link/FunctionCode.h"

#include <algorithm>
#include <iterator>

namespace fc {
namespace {

using Q = Quantity;
constexpr Coupling Ac = Coupling::Ac, Dc = Coupling::Dc, DcAc = Coupling::DcAc;
constexpr TemperatureInput NoInput = TemperatureInput::None, T1 = TemperatureInput::T1,
                           T2 = TemperatureInput::T2, T1MinusT2 = TemperatureInput::T1MinusT2;
constexpr Degree NoDegree = Degree::None, C = Degree::Celsius, F = Degree::Fahrenheit;

// Leaves input and degree empty; Temperature does the reverse and leaves the coupling empty.
constexpr CodeClass Of(Quantity q, Coupling c = Coupling::None) {
    return {q, c, NoInput, NoDegree};
}
constexpr CodeClass Temperature(TemperatureInput input, Degree degree) {
    return {Q::Temperature, Coupling::None, input, degree};
}

// The code is compared after bit 31 is taken off, so a row holding that bit could never match.
struct ClassOfCode {
    FunctionCode code;
    CodeClass of;
};

// Every code a meter of the family sends. The power codes differ between meter families in their
// low bits (0x204 and 0x205 are both volt-amperes); bit 19 marks a three-phase reading.
constexpr ClassOfCode kClasses[] = {
    {0, Of(Q::None)},
    {0x4, Of(Q::Volt)},
    {0x5, Of(Q::Volt, Ac)},
    {0x6, Of(Q::Volt, Dc)},
    {0x7, Of(Q::Volt, DcAc)},
    {0x14, Of(Q::Volt)},
    {0x1000005, Of(Q::Volt, Ac)},
    {0x1000006, Of(Q::Volt, Dc)},
    {0x8, Of(Q::Farad)},
    {0x20, Temperature(NoInput, C)},
    {0x40, Temperature(NoInput, F)},
    {0x80, Of(Q::Ohm)},
    {0x180, Of(Q::Ohm)},
    {0x2080, Of(Q::Ohm)}, // with the decibel annunciator lit
    {0x201, Of(Q::Ampere, Ac)},
    {0x202, Of(Q::Ampere, Dc)},
    {0x203, Of(Q::Ampere, DcAc)},
    {0x204, Of(Q::VoltAmpere)},
    {0x205, Of(Q::VoltAmpere)},
    {0x80204, Of(Q::VoltAmpere)},
    {0x20204, Of(Q::VoltAmpereReactive)},
    {0x20205, Of(Q::VoltAmpereReactive)},
    {0xA0204, Of(Q::VoltAmpereReactive)},
    {0x40000, Of(Q::Watt)},
    {0x40001, Of(Q::Watt)},
    {0xC0000, Of(Q::Watt)},
    {0x140001, Of(Q::WattHour)},
    {0x1C0000, Of(Q::WattHour)},
    {0x400, Of(Q::Hertz)},
    {0x800, Of(Q::Percent)},
    {0x10800, Of(Q::Percent)},
    {0x200000, Of(Q::Percent)},
    {0x1000, Of(Q::Siemens)},
    {0x2000, Of(Q::Decibel)},
    {0x4000, Temperature(T2, NoDegree)},
    {0x4020, Temperature(T2, C)},
    {0x4040, Temperature(T2, F)},
    {0x8000, Temperature(T1, NoDegree)},
    {0x8020, Temperature(T1, C)},
    {0x8040, Temperature(T1, F)},
    {0xC000, Temperature(T1MinusT2, NoDegree)},
    {0xC020, Temperature(T1MinusT2, C)},
    {0xC040, Temperature(T1MinusT2, F)},
    {0x800000, Of(Q::Auto)},
};

} // namespace

CodeClass Classify(FunctionCode code) {
    // A low-battery 0x80008020 becomes 0x8020 here and is found as T1 in Celsius.
    code = WithoutLowBattery(code);
    // Whole codes are compared because single bits mislead: 0x204 holds the ampere and volt bits,
    // yet it is a volt-ampere reading.
    const auto it = std::find_if(std::begin(kClasses), std::end(kClasses),
                                 [code](const ClassOfCode& row) { return row.code == code; });
    // A code without a row gets the default class, whose quantity is Unknown. Code 0 has its own
    // row and gives None, so callers can tell the two apart.
    return it == std::end(kClasses) ? CodeClass{} : it->of;
}

} // namespace fc
