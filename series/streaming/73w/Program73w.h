#pragma once
// The 73w program: the 39w program with the 73w's link at 2400 baud, a poll every 750 ms, its
// power codes and the code 0 shown as degrees, the power factor under the main value, fonts by
// whole divisions and the analog meter's scales of five.
#include "series/streaming/SerialProgram.h"

namespace series::pt73w {

// The model name: string 51 ("Pt73w").
constexpr int kModelPt73w = 51;

streaming::SerialProgram Description();

// The sub display: " 0.87 PF" while the meter shows a power factor, else one blank.
void ShowPowerFactor(streaming::TFormMain& form);

} // namespace series::pt73w
