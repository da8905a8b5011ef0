#pragma once
// The 47w program's acquisition thread: the shared thread (link/AcquisitionThread.h) with the 47w
// link. Its live request is {0x00, 0x00, 0x86, 0x66}; a good poll does not reset the count of
// failed polls, so the third failed poll of the link, good polls between them or not, ends it with
// the "No data received." box; each frame is read through the 47w LCD map.
#include "link/AcquisitionThread.h"

namespace series::pt47w {

class T47wThread final : public TAcquisitionThread {
public:
    // Starts polling at once.
    T47wThread();
};

} // namespace series::pt47w
