// Decoding live replies as the acquisition thread does for every poll: pack the 27 reply bytes
// into the LCD bytes, then fill the live reading.
#include "link/Decode6434w.h"
#include "link/Hid_ctrl_001.h"
#include "link/LiveReading.h"
#include "series/47w/FrameDecode47w.h"
#include "tests/emulators/cable/FrameBuilder47w.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <span>
#include <vector>

namespace {

// Replies encodes four sample readings for the chosen series into raw replies, and Decode cycles
// through them in its timed loop. The two benchmarks differ only in the series and the LCD map
// they pass, which must belong together.
std::vector<LiveReply> Replies(emulator::Series series) {
    const emulator::FrameReading k6434w[] = {
        {{"1.234", -3, 6}, {"60.00", 0, 1024}, false},
        {{"-12.34", 0, 5}, {}, false},
        {{"0.L  ", 3, 128}, {}, true},
        {{"25.0C", 0, 0x8000}, {"77.0F", 0, 0x4000}, false},
    };
    const emulator::FrameReading k47w[] = {
        {{"1.23456", -3, 6}, {"60.00", 0, 1024}, false},
        {{"-123.456", 0, 5}, {}, false},
        {{" 0.L   ", 3, 128}, {}, true},
        {{" 025.0C", 0, 0x8000}, {"77.00", 0, 0x4000}, false},
    };
    std::vector<LiveReply> replies;
    // Both spans take their length from their array, so the two tables must keep the same number
    // of entries: with different lengths the two arms would have no common type and this would not
    // compile.
    for (const auto& reading : series == emulator::Series::k47w ? std::span(k47w) : std::span(k6434w)) {
        const auto built = emulator::BuildReply(emulator::BuildLcd(series, reading));
        // Zeroed first, so bytes that the built reply does not cover are 0.
        LiveReply reply{};
        std::copy(built.begin(), built.end(), reply.begin());
        replies.push_back(reply);
    }
    return replies;
}

void Decode(benchmark::State& state, emulator::Series series, const TLcdMap& map) {
    const auto replies = Replies(series);
    // One reading is reused throughout, so each fill starts from what the previous reply left in
    // it.
    TLiveReading reading;
    size_t i = 0;
    for (auto _ : state) {
        // With four replies, i = 5 takes reply 1, so successive iterations decode different
        // readings.
        const LiveReply& reply = replies[i++ % replies.size()];
        FillLiveReading(reading, reply, PackLcdBytes(reply), map);
        benchmark::DoNotOptimize(reading);
    }
    state.SetItemsProcessed(state.iterations());
}

void DecodeLiveReply(benchmark::State& state) {
    Decode(state, emulator::Series::k6434w, decode6434w::kLcdMap);
}
BENCHMARK(DecodeLiveReply);

void DecodeLiveReply47w(benchmark::State& state) {
    Decode(state, emulator::Series::k47w, series::pt47w::kLcdMap);
}
BENCHMARK(DecodeLiveReply47w);

} // namespace
