#pragma once
// The 47w program's recorder: as the shared one, with these differences in taking a sample.
#include "recorder/SampleValue.h"
#include "series/47w/Displays47w.h"

namespace series::pt47w {

// An open sub input shows four dashes above its range and five below; under a bare T1 or T2 sub
// code it takes the degree of the main reading's temperature code, otherwise it stands for 0.
fc::Degree DegreeOfOpenSubInput(FunctionCode subCode, FunctionCode mainCode);

inline constexpr FunctionCode kVoltVariants[] = {fc::kAcVoltVariant, fc::kDcVoltVariant};
inline constexpr FunctionCode kFirstCharacterDropped[] = {fc::kFarad, fc::kSiemens};

inline constexpr TSampleRules kSampling{
    // A capacitance or conductance text loses its first character before the other rules.
    .FirstCharacterDropped = kFirstCharacterDropped,
    // An overload text loses its trailing blanks also without a point.
    .OverloadAlwaysTrimmed = true,
    // Overloads count 5.5 on their range, hertz 10.99989; the volt variants drop the sample.
    .Overload = {.Counts = 5.5, .MainHertz = 10.99989, .Dropped = kVoltVariants},
    .MainOpenInput = kMainOpenInput,
    // The sub display shows no degree letter.
    .SubDegreeLetter = false,
    .SubOpenInput = {"----", "-----"},
    .SubOpenInputDegree = DegreeOfOpenSubInput,
};

// The recorder offers no import of the meter memory: no button, no File menu item, no import window.
inline constexpr bool kMeterMemoryImport = false;

} // namespace series::pt47w
