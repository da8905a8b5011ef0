// Decoding one display frame of each serial meter, as its link does once a tick.
#include "series/k90/FrameDecodeK90.h"
#include "series/polled/71w/FrameDecode71w.h"
#include "series/streaming/39w/FrameDecode39w.h"
#include "series/streaming/73w/FrameDecode73w.h"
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

void Decode73w(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> frames = {
        HexBytes("00 10 25 35 41 5B 62 7F 80 97 A0 B0 C2 D0 E0 F1"), // 1234 kW
        HexBytes("00 10 25 35 41 5B 6A 7F 8F 97 A1 BF C0 D5 E1 F2"), // 123.4 VA, PF 0.87
        HexBytes("F2 E8 D0 C0 B0 A8 97 7F 6A 5B 41 35 25 12 00 82"), // 0x10805 remapped to AC V
        HexBytes("08 10 25 35 4E 5B 60 78 80 90 A0 B0 C6 D0 E0 F0"), // -O.L kilohms
    };
    DecodeFrames(state, frames, [](const std::vector<uint8_t>& f) { return series::pt73w::DecodeFrame(f); });
}
BENCHMARK(Decode73w);

void DecodeK90(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> frames = {
        HexBytes("00 00 00 00 50 B5 F1 72 00 02 00"), // 1.234 V DC
        HexBytes("D7 F7 51 10 50 B5 F1 72 00 C0 80"), // 1.234 kW, PF 0.87
        HexBytes("00 00 00 00 E3 A6 24 A6 00 00 00"), // Strt
        HexBytes("00 00 00 A1 50 B5 F1 72 0F 80 00"), // three-phase W
    };
    for (auto& frame : frames) frame.resize(series::k90::kFrameBytes);
    DecodeFrames(state, frames, [](const std::vector<uint8_t>& f) { return series::k90::DecodeFrame(f); });
}
BENCHMARK(DecodeK90);

void Decode71w(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> frames = {
        HexBytes("00 00 02 05 05 01 0B 0A 0F 00 07 00 00 00 00 00 02"), // 123.4 V AC
        HexBytes("00 00 00 05 05 01 0B 0A 0F 00 07 00 00 02 00 00 04"), // 123.4 kHz
        HexBytes("00 00 02 05 05 0E 0B 02 08 00 07 00 00 00 00 00 02"), // O.L V AC
        HexBytes("00 00 08 05 05 01 0B 07 0F 00 08 00 00 00 00 00 00"), // 1.23 degrees C, low battery
    };
    DecodeFrames(state, frames, [](const std::vector<uint8_t>& f) { return series::pt71w::DecodeFrame(f); });
}
BENCHMARK(Decode71w);

} // namespace
