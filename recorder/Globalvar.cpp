#include "recorder/Globalvar.h"

std::array<TSampleList, kListSlots> SampleLists;
TSampleList& DataBuffer = SampleLists[kDataBufferSlot];

int TSampleList::Add(const SampleNode& node) {
    if (Slot(count_) == 0 && Block(count_) == blocks_.size())
        blocks_.push_back(std::make_unique_for_overwrite<SampleNode[]>(kBlockNodes));
    blocks_[Block(count_)][Slot(count_)] = node;
    return count_++;
}

void TSampleList::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    count_ = 0;
}
