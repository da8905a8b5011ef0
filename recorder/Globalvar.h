#pragma once
// The sample lists that the recorder and the import share: one array of 1000 lists, slot 999 the
// recorder's DataBuffer, slots 0 to 998 the imported sessions. Used from the GUI thread only.
#include "recorder/BlockList.h"
#include "recorder/RecordedSamples.h"
#include "records/FixedText.h"
#include "records/SampleNode.h"

#include <array>

// An ordered list of samples, index 0 the oldest.
using TSampleList = TBlockList<SampleNode>;

// What the recorder shows of a sample: its main record.
inline TShownSample ShownSampleOf(const SampleNode& node) {
    const TBRecord& main = node.Main;
    return {FixedText(main.TimeStr), FixedText(main.DisplayStr),       FixedText(main.PrefixStr),
            FixedText(main.UnitStr), static_cast<uint32_t>(main.Code), main.Value};
}

constexpr int kListSlots = 1000;
constexpr int kDataBufferSlot = 999;
constexpr int kMaxSessions = kDataBufferSlot; // slots 0 to 998

extern std::array<TSampleList, kListSlots> SampleLists;
extern TSampleList& DataBuffer; // SampleLists[kDataBufferSlot]: the recorder's samples
