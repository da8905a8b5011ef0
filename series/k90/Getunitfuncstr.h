#pragma once
// The unit texts of the k90 program: the exponent a range stands for (the power codes take "k"
// from exponents 3 to 6, hertz counts its prefix from exponent 3), its prefixes ("k" in lower
// case) and its units, the power quantities among them.
#include "link/UnitTextTables.h"

namespace series::k90 {

extern const UnitTextTables kUnitTexts;

} // namespace series::k90
