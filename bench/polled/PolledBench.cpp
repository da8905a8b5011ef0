// The polled meters' decoding as the programs run it: one 6232w display frame a poll.
#include "series/polled/6232w/FrameDecode6232w.h"

#include "Frame6232w.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace frame6232w;

void DecodeFrame6232w(benchmark::State& state) {
    const std::vector<Frame> frames = {
        Frame().Shows("4.000").Set(kVolt).Set(kDc),
        Frame().Shows("400.0").Set(kMilli).Set(kAmpere).Set(kAc),
        Frame().Shows(" 0.L ").Set(kMinus).Set(kOhm),
        Frame().Shows(" 25C").Set(kLowBattery),
    };
    std::size_t i = 0;
    for (auto _ : state) {
        auto reading = series::pt6232w::DecodeDisplayFrame(frames[i++ % frames.size()].Bytes());
        benchmark::DoNotOptimize(reading);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeFrame6232w);

} // namespace
