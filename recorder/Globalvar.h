#pragma once
// The sample lists that the recorder and the import share: one array of 1000 lists, slot 999 the
// recorder's DataBuffer, slots 0 to 998 the imported sessions. Used from the GUI thread only.
#include "records/SampleNode.h"

#include <array>
#include <memory>
#include <vector>

// An ordered list of samples, index 0 the oldest. The nodes live in fixed blocks, so a sample costs
// little more than its node, appending never moves the samples already held, and a million samples
// need no single large allocation.
class TSampleList {
public:
    static constexpr int kBlockNodes = 256;

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // index must lie within 0 .. Count() - 1.
    const SampleNode& operator[](int index) const { return blocks_[Block(index)][Slot(index)]; }
    SampleNode& operator[](int index) { return blocks_[Block(index)][Slot(index)]; }
    // Appends a copy of node and returns its index.
    int Add(const SampleNode& node);
    // Releases every node.
    void Clear();

private:
    static std::size_t Block(int index) { return static_cast<std::size_t>(index) / kBlockNodes; }
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index) % kBlockNodes; }

    std::vector<std::unique_ptr<SampleNode[]>> blocks_;
    int count_ = 0;
};

constexpr int kListSlots = 1000;
constexpr int kDataBufferSlot = 999;
constexpr int kMaxSessions = kDataBufferSlot; // slots 0 to 998

extern std::array<TSampleList, kListSlots> SampleLists;
extern TSampleList& DataBuffer; // SampleLists[kDataBufferSlot]: the recorder's samples
