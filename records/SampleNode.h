#pragma once
// One recorded sample: the main and the sub reading record of one frame, and whether the frame had a
// sub display. Its layout (HasSub, then the main and the sub TBRecord) is the element of the
// temporary ".TMP" files and of the data-logger ".g53" files after their count: 169 bytes with the
// records of records/Records.h, SampleNodeSize() bytes with a program's own.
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

// The node in the layout of modeRecord; out holds at least SampleNodeSize(modeRecord) bytes.
void WriteSampleNode(const TRecordLayout& modeRecord, const SampleNode& node, std::span<uint8_t> out);
// A node from the first SampleNodeSize(modeRecord) bytes; none when the span is shorter. HasSub keeps
// the byte as stored; the record texts are cut to their fields as the layout says.
std::optional<SampleNode> ReadSampleNode(const TRecordLayout& modeRecord, std::span<const uint8_t> bytes);

using SampleNodeBytes = std::array<uint8_t, kSampleNodeSize>;

// The same with the records of records/Records.h.
SampleNodeBytes SerialiseSampleNode(const SampleNode& node);
std::optional<SampleNode> ParseSampleNode(std::span<const uint8_t> bytes);
