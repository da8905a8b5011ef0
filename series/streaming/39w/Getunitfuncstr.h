#pragma once
// The unit texts of the 39w program: the serial generation's, with code 4 (volts with neither AC
// nor DC) as a volt code, so that its millivolt ranges show "m" and its unit is "V"; code 20 is no
// code of this meter.
#include "link/UnitTextTables.h"

namespace series::pt39w {

extern const UnitTextTables kUnitTexts;

} // namespace series::pt39w
