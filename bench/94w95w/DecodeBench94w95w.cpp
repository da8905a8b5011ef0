// Decoding the 94w/95w display frames as the reader does for every frame: the check, then the
// decode into the reading's texts and codes.
#include "series/streaming/94w95w/FrameDecode94w95w.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using series::pt94w95w::Frame;

const std::vector<Frame> kFrames = {
    // 1.234 V DC
    {0x01, 0x08, 0x14, 0x1A, 0x23, 0x2B, 0x33, 0x38, 0x47, 0x4B, 0x54, 0x5C, 0x63, 0x68, 0x72, 0x78,
     0x80, 0x88, 0x90, 0x98, 0xA0, 0xA8, 0xB0, 0xB8, 0xC0, 0xC8, 0xD0, 0xD8, 0xE0, 0xEC, 0xF0},
    // 12.34 V AC with 16.00 Hz on the sub display, bytes in another order
    {0xF0, 0xEA, 0x08, 0x14, 0x1A, 0x22, 0x2B, 0x33, 0x39, 0x47, 0x4B, 0x54, 0x5C, 0x63, 0x6C, 0x72,
     0x78, 0x86, 0x8F, 0x92, 0x9F, 0xA7, 0xAA, 0xB6, 0xBF, 0xC1, 0xC9, 0xD0, 0xD8, 0xE0, 0x01},
};

void DecodeDisplayFrame(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        const Frame& frame = kFrames[i++ % kFrames.size()];
        bool valid = series::pt94w95w::FrameIsValid(frame);
        benchmark::DoNotOptimize(valid);
        auto reading = series::pt94w95w::DecodeFrame(frame);
        benchmark::DoNotOptimize(reading);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeDisplayFrame);

} // namespace
