// Decoding one display frame of each serial meter, as its link does once a tick.
#include "series/streaming/39w/FrameDecode39w.h"
#include "tests/support/HexBytes.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Frames in turn, so that the branches of the decode vary as on a live line.
template <typename Decode>
void DecodeFrames(benchmark::State& state, const std::vector<std::vector<uint8_t>>& frames, Decode decode) {
    size_t i = 0;
    for (auto _ : state) {
        auto reading = decode(frames[i++ % frames.size()]);
        benchmark::DoNotOptimize(reading);
    }
    state.SetItemsProcessed(state.iterations());
}

void Decode39w(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> frames = {
        HexBytes("02 14 20 30 4A 5B 6D 78 8F 94 AE B0 C0 D0 E4"), // 1.234 V DC
        HexBytes("E4 D0 C0 B0 AE 94 8F 78 6D 5B 4A 31 20 14 02"), // -1.234, any order
        HexBytes("02 10 20 30 4A 5A 6D 77 81 94 AE B0 C4 D0 E0"), // O.L ohms
        HexBytes("02 10 20 30 40 5A 6D 7D 87 9E A1 B1 C0 D0 E0"), // 25 degrees C
    };
    DecodeFrames(state, frames, [](const std::vector<uint8_t>& f) { return series::pt39w::DecodeFrame(f); });
}
BENCHMARK(Decode39w);

} // namespace
