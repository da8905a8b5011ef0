/*
 * Checks the arithmetic that turns serial time-outs into the moment a read or write must end.
 * ReadLimitsFor combines the settings with the byte count, and ReadEndsAt adds the start and the
 * time of the last byte, if one has come. The result is an absolute time, or empty when nothing
 * limits the wait.
 */
#include "platform/serial/Deadlines.h"

#include <gtest/gtest.h>

using namespace serial;
using std::chrono::milliseconds;

namespace {

Nanos Ms(int64_t ms) {
    return std::chrono::duration_cast<Nanos>(milliseconds(ms));
}

} // namespace

TEST(Deadlines, ReadEndsByTotalAndByInterval) {
    struct Case {
        const char* what;
        Timeouts timeouts;
        size_t count;
        std::optional<int64_t> lastByteMs;
        std::optional<int64_t> endMs; // from a start at 1000 ms
    };
    const Case cases[] = {
        // The link's time-outs: 1 ms between bytes, 1 ms a byte plus the constant in all.
        {"total before the first byte", {1, 1, 12000, 0, 1000}, 20, std::nullopt, 1000 + 20 + 12000},
        {"gap after a byte", {1, 1, 12000, 0, 1000}, 20, 1500, 1501},
        {"total sooner than the gap", {500, 0, 100, 0, 0}, 4, 1050, 1100},
        {"interval alone waits for the first byte", {30, 0, 0, 0, 0}, 31, std::nullopt, std::nullopt},
        {"interval alone after a byte", {30, 0, 0, 0, 0}, 31, 1200, 1230},
        {"multiplier alone", {0, 2, 0, 0, 0}, 10, std::nullopt, 1020},
        {"nothing set waits for ever", {0, 0, 0, 0, 0}, 5, 1200, std::nullopt},
        {"no wait returns at once", {kNoWait, 0, 0, 0, 0}, 5, std::nullopt, 1000},
        {"no wait with a total is a total", {kNoWait, 0, 40, 0, 0}, 5, 1010, 1040},
    };
    for (const auto& c : cases) {
        std::optional<Nanos> lastByte;
        if (c.lastByteMs) lastByte = Ms(*c.lastByteMs);
        // The earlier limit wins: with a start at 1000, a total of 100 ends at 1100, before the
        // gap end of 1050 + 500 = 1550.
        const auto end = ReadEndsAt(ReadLimitsFor(c.timeouts, c.count), Ms(1000), lastByte);
        ASSERT_EQ(end.has_value(), c.endMs.has_value()) << c.what;
        if (end) {
            EXPECT_EQ(*end, Ms(*c.endMs)) << c.what;
        }
    }
}

TEST(Deadlines, LargeTimeoutsDoNotOverflow) {
    const Timeouts big{0, 0xFFFFFFF0u, 0xFFFFFFF0u, 0, 0};
    const auto end = ReadEndsAt(ReadLimitsFor(big, 1000), Ms(0), std::nullopt);
    ASSERT_TRUE(end);
    // The sum is about 4.3e12 ms or 4.3e18 ns, which still fits a signed 64-bit count; 32-bit
    // arithmetic would wrap.
    EXPECT_EQ(*end, Ms(int64_t{0xFFFFFFF0} * 1000 + 0xFFFFFFF0));
}

TEST(Deadlines, WriteTotal) {
    EXPECT_FALSE(WriteEndsAt({1, 1, 1500, 0, 0}, 8, Ms(0)));
    EXPECT_EQ(WriteEndsAt({1, 1, 1500, 0, 1000}, 8, Ms(5)), Ms(1005));
    // 8 bytes * 3 ms + 10 ms = 34 ms.
    EXPECT_EQ(WriteEndsAt({0, 0, 0, 3, 10}, 8, Ms(0)), Ms(34));
}
