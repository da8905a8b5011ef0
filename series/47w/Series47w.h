#pragma once
// The 47w program's description: the shared windows with the 47w differences of the units beside
// this one. The program has no import window, so the meter memory is never read or decoded.
#include "shell/SeriesDescription.h"

namespace series::pt47w {

const TSeriesDescription& Series();

} // namespace series::pt47w
