// Decoding live replies as the acquisition thread does for every poll: pack the 27 reply bytes
// into the LCD bytes, then fill the live reading.
#include "link/Hid_ctrl_001.h"
#include "link/LiveReading.h"
#include "tests/emulators/cable/FrameBuilder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<LiveReply> Replies() {
    const emulator::FrameReading readings[] = {
        {{"1.234", -3, 6}, {"60.00", 0, 1024}, false},
        {{"-12.34", 0, 5}, {}, false},
        {{"0.L  ", 3, 128}, {}, true},
        {{"25.0C", 0, 0x8000}, {"77.0F", 0, 0x4000}, false},
    };
    std::vector<LiveReply> replies;
    for (const auto& reading : readings) {
        const auto built = emulator::BuildReply(emulator::BuildLcd(reading));
        LiveReply reply{};
        std::copy(built.begin(), built.end(), reply.begin());
        replies.push_back(reply);
    }
    return replies;
}

void DecodeLiveReply(benchmark::State& state) {
    const auto replies = Replies();
    TLiveReading reading;
    size_t i = 0;
    for (auto _ : state) {
        const LiveReply& reply = replies[i++ % replies.size()];
        FillLiveReading(reading, reply, PackLcdBytes(reply));
        benchmark::DoNotOptimize(reading);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeLiveReply);

} // namespace
