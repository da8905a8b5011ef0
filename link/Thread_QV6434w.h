#pragma once
// The 6434w program's acquisition thread: the shared thread with the link as link/ describes it
// (request 0x82 0x66, failures counted in a row, the 6434w LCD map).
#include "link/AcquisitionThread.h"

class T6434wThread final : public TAcquisitionThread {
public:
    // Starts polling at once.
    T6434wThread() : TAcquisitionThread(TLinkDescription{}) { Start(); }
};
