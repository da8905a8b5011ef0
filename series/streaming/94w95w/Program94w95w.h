#pragma once
// The 94w/95w program as the serial generation's windows take it: the streaming frame reader, the
// port list of COM1 to COM127, the poll timer reading frames back to back, the frequency sub
// display and the LoZ and VFD modes.
#include "series/streaming/SerialProgram.h"

namespace series::pt94w95w {

// The two builds differ in the model name: string 57 ("Pt94w-Pt95w") or 58 ("GVLN-1U").
constexpr int kModelPt94wPt95w = 57;
constexpr int kModelGvln1u = 58;

streaming::SerialProgram Description(int modelStringId);

} // namespace series::pt94w95w
