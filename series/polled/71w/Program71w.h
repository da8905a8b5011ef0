#pragma once
// The 71w program as the serial generation's windows take it: the RTS-pulse link, RTS lowered at
// every link, the probe and dialog of eight ports, a poll every 750 ms, a single display formatted
// by its own table, its dial, and the max/min window among its windows.
#include "series/streaming/SerialProgram.h"

namespace series::pt71w {

// The model name: string 50 ("PT71w").
constexpr int kModelPt71w = 50;

streaming::SerialProgram Description();

} // namespace series::pt71w
