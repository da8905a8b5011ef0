// The polled meters' decoding as the programs run it: one 6232w display frame a poll, a full 6232w
// logging memory unpacked and converted into reading-record fields, and the pairs of the largest
// 71w max/min dump decoded.
#include "series/polled/6232w/FrameDecode6232w.h"
#include "series/polled/6232w/LoggerMemory.h"

#include "Dump71w.h"
#include "Frame6232w.h"
#include "LoggerImage6232w.h"
#include "series/polled/71w/MaxMinPairs.h"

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

// Four full pages (S = 32764 on page 3): 512 blocks, 43651 records of changing counts, intervals
// and overloads, as the import converts them after the last block.
void ConvertFullLoggerMemory(benchmark::State& state) {
    using namespace logger6232w;
    Image image(32764, 3, 0, 3);
    image.Blocks(512);
    const series::pt6232w::LoggerHeader header = series::pt6232w::DecodeLoggerHeader(image.Block0());
    for (int page = 0; page <= 3; ++page) {
        const int32_t count = page == 3 ? 10922 : series::pt6232w::PageBase(page + 1) - series::pt6232w::PageBase(page);
        for (int32_t i = 0; i < count; ++i)
            image.At(page, i, Rec(static_cast<uint8_t>(i % 2), static_cast<uint8_t>(i % 9),
                                  static_cast<uint32_t>(i % 16384), i % 97 == 0 ? kOverload : 0));
    }
    std::size_t converted = 0;
    for (auto _ : state) {
        const auto records = series::pt6232w::UnpackLoggerMemory(header, image.Bytes());
        series::pt6232w::LoggerRecordConverter converter(header);
        converted = 0;
        for (std::size_t k = 0; k < static_cast<std::size_t>(header.RecordCount); ++k) {
            auto fields = converter.Convert(std::span<const uint8_t, 6>(records->data() + 6 * k, 6));
            benchmark::DoNotOptimize(fields);
            converted += fields.has_value();
        }
    }
    state.counters["records"] = static_cast<double>(converted);
    state.SetItemsProcessed(state.iterations() * header.RecordCount);
}
BENCHMARK(ConvertFullLoggerMemory)->Unit(benchmark::kMillisecond);

// L = 65535: 10910 pairs of volt readings, some of them overloads.
void DecodeLargestMaxMinDump(benchmark::State& state) {
    dump71w::Bytes data;
    for (uint32_t i = 0; i < 10910; ++i) {
        const auto pair = dump71w::Pair({i % 10000 + 1, 0, i % 50 == 0}, {i % 5000 + 1, 0, false, i % 3 == 0});
        data.insert(data.end(), pair.begin(), pair.end());
    }
    const dump71w::Bytes dump = dump71w::Dump(1, 0, 0, data);
    const auto header = series::pt71w::DecodeDumpHeader(std::span<const uint8_t, 19>(dump.data(), 19));
    for (auto _ : state) {
        for (std::size_t i = 0; i < series::pt71w::PairCount(header); ++i) {
            auto record = series::pt71w::DecodePair(header, i, std::span<const uint8_t, 6>(data.data() + 6 * i, 6));
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(series::pt71w::PairCount(header)));
}
BENCHMARK(DecodeLargestMaxMinDump)->Unit(benchmark::kMillisecond);

} // namespace
