#pragma once
// One recorded sample: the main and the sub reading record of one frame, and whether the frame had a
// sub display. Its 169-byte layout is the element of the temporary ".TMP" files and of the
// data-logger ".g53" files after their count.
#include "records/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sample_node_layout {
constexpr std::size_t kHasSub = 0;
constexpr std::size_t kMain = 1;
constexpr std::size_t kSub = kMain + kTBRecordSize;
} // namespace sample_node_layout

constexpr std::size_t kSampleNodeSize = sample_node_layout::kSub + kTBRecordSize; // 169

struct SampleNode {
    TBRecord Main;
    TBRecord Sub;       // held also when there is no sub display: then empty
    uint8_t HasSub = 0; // 1 when the reading had a sub display
};

using SampleNodeBytes = std::array<uint8_t, kSampleNodeSize>;

SampleNodeBytes SerialiseSampleNode(const SampleNode& node);
// Reads a node from the first kSampleNodeSize bytes; none when the span is shorter. HasSub keeps the
// byte as stored; the record texts are cut to their fields as ParseTBRecord does.
std::optional<SampleNode> ParseSampleNode(std::span<const uint8_t> bytes);
