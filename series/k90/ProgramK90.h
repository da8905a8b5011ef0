#pragma once
// The k90 program as the serial generation's windows take it: the RTS-pulse link, the radio-button
// port dialog, a poll every 750 ms, the power and phase readings with their state panels, the
// refused energy modes, the data grid and the tiling that puts the recorder under the meters.
#include "series/streaming/SerialProgram.h"

namespace series::k90 {

// The model name of the title and the about box: string 52 ("Ptk90").
constexpr int kModelPtk90 = 52;

streaming::SerialProgram Description();

} // namespace series::k90
