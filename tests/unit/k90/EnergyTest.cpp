// The recorder's energy integration: the span each sample stands for, the kilowatt-hours of watt
// samples and the text that goes into the record.
#include "series/k90/Energy.h"
#include "series/k90/FrameDecodeK90.h"

#include <gtest/gtest.h>

namespace {

using namespace series::k90;

constexpr int32_t kInterval = 1000;

// 1.5 kW for one second is 1.5 / 3600 = 0.000417 kWh, which prints as 0.000. The second sample
// doubles it to 0.000833, which rounds to 0.001. The first sample already counts one interval
// although nothing came before it.
TEST(Energy, TwoSamplesOfOneAndAHalfKilowattsASecondApartAddUpToAWattHourAndAHalf) {
    TEnergy energy;
    EXPECT_EQ(TakeEnergySample(energy, codes::kWatt, 1500.0, 20000, kInterval), "0.000");
    EXPECT_EQ(TakeEnergySample(energy, codes::kWatt, 1500.0, 21000, kInterval), "0.001");
    EXPECT_DOUBLE_EQ(energy.EnergyTotal, 2 * 1.5 * 1 / 3600);
    EXPECT_EQ(energy.LastSampleTick, 21000u);
}

// The limit is inclusive: 3000 ms count whole, 3001 ms fall back to 1000. Unsigned subtraction
// carries the span over the wrap: 0x100 - 0xFFFFFF00 gives 0x200, or 512 ms.
TEST(Energy, SpanOfASample) {
    struct Case {
        const char* what;
        uint32_t now, last;
        int64_t span;
    };
    const Case cases[] = {
        {"the first sample stands for one interval", 5000, 0, kInterval},
        {"the time since the last sample", 5000, 4250, 750},
        {"three intervals still count whole", 5000, 2000, 3 * kInterval},
        {"a longer pause counts one interval", 5001, 2000, kInterval},
        {"across the wrap of the tick count", 0x100, 0xFFFFFF00u, 0x200},
    };
    for (const Case& c : cases) EXPECT_EQ(SampleSpanMs(c.now, c.last, kInterval), c.span) << c.what;
}

TEST(Energy, APauseOfMoreThanThreeIntervalsAddsTheEnergyOfOneInterval) {
    TEnergy energy{.EnergyTotal = 0, .LastSampleTick = 1000};
    // The 59 seconds since tick 1000 exceed three intervals, so 3600 kW count for 1000 ms: 3600 /
    // 3600 = 1 kWh.
    TakeEnergySample(energy, codes::kWatt3Ph, 3600000.0, 60000, kInterval); // 3.6 MW, a minute later
    EXPECT_DOUBLE_EQ(energy.EnergyTotal, 1.0);                              // one second of it
}

// The tick moves on even without energy. A watt sample at 2000 would then count 500 ms, and not
// the time the other reading already covered.
TEST(Energy, OtherReadingsCarryDashesAndLeaveTheTotalButTheirTimeCounts) {
    for (const FunctionCode code : {codes::kVoltAmpere, codes::kVoltAmpere3Ph, codes::kVoltAmpereReactive,
                                    codes::kVoltAmpereReactive3Ph, fc::kAcVolt}) {
        TEnergy energy{.EnergyTotal = 0.25, .LastSampleTick = 1000};
        EXPECT_EQ(TakeEnergySample(energy, code, 1500.0, 1500, kInterval), "----") << code;
        EXPECT_EQ(energy.EnergyTotal, 0.25) << code;
        EXPECT_EQ(energy.LastSampleTick, 1500u) << code;
    }
}

// Written out with three decimals, 1e300 would need over 300 characters. The field has room for 31
// and its closing zero. Zero watts leave the total as set, so the text shows just that total.
TEST(Energy, TheTextFitsItsFieldWhateverTheTotal) {
    TEnergy energy{.EnergyTotal = 1e300, .LastSampleTick = 0};
    EXPECT_LE(TakeEnergySample(energy, codes::kWatt, 0.0, 1, kInterval).size(), 31u);
    energy.EnergyTotal = -0.0125;
    EXPECT_EQ(TakeEnergySample(energy, codes::kWatt, 0.0, 2, kInterval), "-0.013");
}

} // namespace
