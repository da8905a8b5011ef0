#pragma once
// What the 71w program's recorder differs in from the polled programs' 68-byte recorder: its
// overload substitutes, the import button that opens the max/min window once the link is released,
// and a graph viewer with a dotted grid and no sub panels.
#include "series/streaming/SerialRecorder.h"

#include <span>

namespace series::pt71w {

// Volts, amperes and the second volt mode count 6.6 and 2.2 times ten to the exponent, farads 5.5,
// ohms and hertz 9.9; degrees and dBm 1100, the second ohm mode 1000, percent 110. Any other code
// (the amperes without AC among them) gives no sample.
extern const std::span<const streaming::OverloadRow> kOverloads;

// The import button: the link is released, then the max/min window is shown modally. The
// recorder's own samples stay as they are.
void OpenMaxMinWindow(streaming::TGraphicalForm& recorder);

// The recorder's description: the polled programs' 68-byte recorder with the differences above.
streaming::SerialRecorder Recorder();

} // namespace series::pt71w
