#pragma once
// The import window's sessions are sample lists of the program's list array (slots 0 to 998). Their
// nodes carry reading records whose mode text stays empty, and a sub record only where HasSub says
// the sample has a sub-display reading.
#include "recorder/Globalvar.h"

#include <vector>

using ImportSessions = std::vector<TSampleList>;

// The sub record of a sample; nullptr when it has no sub-display reading.
inline const TRecord* SubRecordOf(const SampleNode& node) {
    return node.HasSub != 0 ? &node.Sub : nullptr;
}
