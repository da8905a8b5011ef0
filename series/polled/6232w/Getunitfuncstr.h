#pragma once
// The unit texts of the 6232w program: the exponent a range stands for, prefixes ("K" in upper
// case, "dB" for decibels at -3) and units.
#include "link/UnitTextTables.h"

namespace series::pt6232w {

extern const UnitTextTables kUnitTexts;

} // namespace series::pt6232w
