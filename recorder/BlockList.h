#pragma once
// An ordered list of recorded items, index 0 the oldest. The items live in fixed blocks, so an item
// costs little more than itself, appending never moves the items already held, and a million items
// need no single large allocation. Used from the GUI thread only.
#include <cstddef>
#include <memory>
#include <vector>

template <typename Item> class TBlockList {
public:
    static constexpr int kBlockItems = 256;

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // index must lie within 0 .. Count() - 1.
    const Item& operator[](int index) const { return blocks_[Block(index)][Slot(index)]; }
    Item& operator[](int index) { return blocks_[Block(index)][Slot(index)]; }
    // Appends a copy of item and returns its index.
    int Add(const Item& item) {
        if (Slot(count_) == 0 && Block(count_) == blocks_.size())
            blocks_.push_back(std::make_unique_for_overwrite<Item[]>(kBlockItems));
        blocks_[Block(count_)][Slot(count_)] = item;
        return count_++;
    }
    // Releases every item.
    void Clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        count_ = 0;
    }

private:
    static std::size_t Block(int index) { return static_cast<std::size_t>(index) / kBlockItems; }
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index) % kBlockItems; }

    std::vector<std::unique_ptr<Item[]>> blocks_;
    int count_ = 0;
};
