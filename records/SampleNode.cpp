#include "records/SampleNode.h"

#include <algorithm>

namespace {
namespace L = sample_node_layout;

static_assert(kSampleNodeSize == 169);
static_assert(L::kMain == L::kHasSub + 1);
} // namespace

SampleNodeBytes SerialiseSampleNode(const SampleNode& node) {
    SampleNodeBytes out{};
    out[L::kHasSub] = node.HasSub;
    const auto main = SerialiseTBRecord(node.Main);
    const auto sub = SerialiseTBRecord(node.Sub);
    std::copy(main.begin(), main.end(), out.begin() + L::kMain);
    std::copy(sub.begin(), sub.end(), out.begin() + L::kSub);
    return out;
}

std::optional<SampleNode> ParseSampleNode(std::span<const uint8_t> bytes) {
    if (bytes.size() < kSampleNodeSize) return std::nullopt;
    auto main = ParseTBRecord(bytes.subspan(L::kMain, kTBRecordSize));
    auto sub = ParseTBRecord(bytes.subspan(L::kSub, kTBRecordSize));
    if (!main || !sub) return std::nullopt;
    SampleNode node;
    node.HasSub = bytes[L::kHasSub];
    node.Main = *main;
    node.Sub = *sub;
    return node;
}
