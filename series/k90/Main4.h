#pragma once
// What the k90 program's poll loop does differently from the serial generation's: its formats by
// function code (power readings, hertz only at two exponents, "Auto", code 0 taken for degrees F),
// the AC/DC/3-Ph panel, the energy readings it refuses, its sub display and state panels, and the
// analog meter's count, full scale and dial.
#include "series/streaming/ReadingFormat.h"
#include "series/streaming/SerialProgram.h"

#include <string>

namespace series::streaming {
class TFormMain;
}

namespace series::k90 {

extern const streaming::FormatTable kFormats;
extern const std::span<const UnitRow> kAcDcTexts;
extern const streaming::AnalogTable kAnalogScales;
// The dial: 0-20 for degrees, 0-10 for the power, ohm, hertz, percent and AC-volt readings, else
// 0-5; a kilohertz reading counts in hundreds and a megahertz one in ones.
extern const streaming::DialTable kDial;
// Watt-hours, single and three-phase: the link ends with Warning[W9015].
extern const streaming::RefusedReadings kEnergyModes;

// The sub display: " " + the sub value + " " + its word, or a single blank without a sub value.
std::string SubDisplayText(const std::string& subValueText, const std::string& subFuncText);
// The phase panel: "A: " and the phases lit, L3 first; empty without the phase indication.
std::string PhaseText(uint8_t modeFlags);
// The power readings: volt-amperes, reactive and active power, single and three-phase.
bool IsPower(FunctionCode code);
// The current's lag or lead, for the power readings without the phase indication; else empty.
std::string LagText(FunctionCode code, uint8_t modeFlags);

// The poll loop's steps for the sub display and the state panels.
void ShowSubDisplay(streaming::TFormMain& form);
void ShowStates(streaming::TFormMain& form);

} // namespace series::k90
