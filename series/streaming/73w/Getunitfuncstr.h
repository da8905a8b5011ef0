#pragma once
// The unit texts of the 73w program: the serial generation's, with volts as the codes 4, 5, 7 and
// 67584 (code 6 is no volt code here: no prefix exponent, no unit), the power codes as there.
#include "link/UnitTextTables.h"

namespace series::pt73w {

extern const UnitTextTables kUnitTexts;

} // namespace series::pt73w
