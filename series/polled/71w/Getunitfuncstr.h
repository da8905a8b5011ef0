#pragma once
// The unit texts of the 71w program: the exponent a range stands for (hertz counts its
// thousands from 1), prefixes ("K" in upper case) and units (plain volts too).
#include "link/UnitTextTables.h"

namespace series::pt71w {

extern const UnitTextTables kUnitTexts;

} // namespace series::pt71w
