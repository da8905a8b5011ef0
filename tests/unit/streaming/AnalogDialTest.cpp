/*
 * Runs a table of function codes and exponents through ScaleOf with kSerialDial and compares the
 * dial scale chosen for each.
 */
#include "series/streaming/AnalogDial.h"

#include <gtest/gtest.h>

namespace series::streaming {
namespace {

TEST(SerialDial, ScaleByCodeFirstRowFirst) {
    struct Case {
        FunctionCode code;
        int32_t exponent;
        int scale;
    };
    // The exponent can decide as well as the code: code 8 gives 0 to 10 at exponent 3 but 0 to 6
    // at 2 and -1. Combined bits matter too: 4 alone gives 0 to 6, while 516, which is 512 + 4,
    // gives 0 to 10.
    const Case cases[] = {
        {1024, 2, scale::k0To10},   {2048, 1, scale::k0To10},   {8192, 2, scale::k0To6},
        {5, 2, scale::k0To6},       {6, 2, scale::k0To6},       {7, 0, scale::k0To6},
        {32, 2, scale::k0To20},     {64, 2, scale::k0To20},     {8, 3, scale::k0To10},
        {8, 2, scale::k0To6},       {8, -1, scale::k0To6},      {262144, 1, scale::k0To10},
        {516, 1, scale::k0To10},    {131588, 1, scale::k0To10}, {67584, 2, scale::k0To10},
        {128, 1, scale::k0To6},     {384, 1, scale::k0To6},     {20, 1, scale::k0To10},
        {4, 1, scale::k0To6},       {0x201, 1, scale::k0To6},   {0, 0, scale::k0To6},
        {0x80000400, 2, scale::k0To10}, // a low battery changes no scale
    };
    for (const auto& c : cases) EXPECT_EQ(ScaleOf(kSerialDial, c.code, c.exponent), c.scale) << c.code;
    EXPECT_EQ(kSerialDial.RestFullScale, 6000);
}

} // namespace
} // namespace series::streaming
