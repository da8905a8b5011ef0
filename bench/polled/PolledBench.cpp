// The polled meters' decoding as the programs run it: one 6232w display frame a poll, and a full
// 6232w logging memory unpacked and converted into reading-record fields.
#include "series/polled/6232w/FrameDecode6232w.h"
#include "series/polled/6232w/LoggerMemory.h"

#include "Frame6232w.h"
#include "LoggerImage6232w.h"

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

} // namespace
