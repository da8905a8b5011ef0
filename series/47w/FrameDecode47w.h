#pragma once
// The 47w meters' display frame: the same 20 LCD bytes L0 to L19 as the 6434w frame, with the 47w
// arrangement, decoded by the shared LCD decoding (link/LcdMap.h). The main display has six
// seven-segment digits (L2 to L7), the sub display four (L9 to L12); bit 0 of a digit byte is no
// segment but the point selector of that digit (the point stands before it), and in L7 and L9 an
// annunciator. The sub display has annunciators of its own (AC, ampere, hertz, volt, percent, T2)
// and no degree digit; both displays carry the low-battery bit of L8.
#include "link/LcdMap.h"

namespace series::pt47w {

extern const TLcdMap kLcdMap;

} // namespace series::pt47w
