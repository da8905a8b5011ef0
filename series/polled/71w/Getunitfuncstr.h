#pragma once
// The unit texts of the 71w program: the exponent a range stands for (hertz counts its kilo from
// exponent 4), the 6232w program's prefixes, and its own units.
#include "link/UnitTextTables.h"

namespace series::pt71w {

extern const UnitTextTables kUnitTexts;

} // namespace series::pt71w
