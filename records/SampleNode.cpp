/*
 * Turns a sample node into bytes and back: a flag byte, then the main and the sub record end to
 * end. The pair that takes a layout does the work; the other pair calls it with the default
 * layout.
 */
#include "records/SampleNode.h"

namespace {
namespace L = sample_node_layout;

static_assert(kSampleNodeSize == 169);
static_assert(L::kMain == L::kHasSub + 1);
static_assert(SampleNodeSize(kRecordLayouts.ModeRecord) == kSampleNodeSize);
} // namespace

void WriteSampleNode(const TRecordLayout& modeRecord, const SampleNode& node, std::span<uint8_t> out) {
    out[L::kHasSub] = node.HasSub;
    WriteRecord(modeRecord, node.Main, out.subspan(L::kMain, modeRecord.Size));
    // The offset follows the given layout: with 76-byte records the sub record starts at 77, not
    // at kSub, which is 85.
    WriteRecord(modeRecord, node.Sub, out.subspan(L::kMain + modeRecord.Size, modeRecord.Size));
}

std::optional<SampleNode> ReadSampleNode(const TRecordLayout& modeRecord, std::span<const uint8_t> bytes) {
    // Checked before the cuts below, since a subspan past the end is undefined; surplus bytes are
    // ignored.
    if (bytes.size() < SampleNodeSize(modeRecord)) return std::nullopt;
    auto main = ReadRecord<TBRecord>(modeRecord, bytes.subspan(L::kMain, modeRecord.Size));
    auto sub = ReadRecord<TBRecord>(modeRecord, bytes.subspan(L::kMain + modeRecord.Size, modeRecord.Size));
    if (!main || !sub) return std::nullopt;
    SampleNode node;
    node.HasSub = bytes[L::kHasSub];
    node.Main = *main;
    node.Sub = *sub;
    return node;
}

SampleNodeBytes SerialiseSampleNode(const SampleNode& node) {
    SampleNodeBytes out{};
    WriteSampleNode(kRecordLayouts.ModeRecord, node, out);
    return out;
}

std::optional<SampleNode> ParseSampleNode(std::span<const uint8_t> bytes) {
    return ReadSampleNode(kRecordLayouts.ModeRecord, bytes);
}
