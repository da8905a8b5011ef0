#pragma once
// Readings and what the serial recorder plots for them under a program's overload substitutes.
#include "series/streaming/SerialSample.h"

#include <gtest/gtest.h>
#include <optional>
#include <span>

struct SampleCase {
    const char* value;
    const char* exponent;
    FunctionCode code;
    std::optional<float> plotted; // none: no sample
};

inline void ExpectSamples(std::span<const SampleCase> cases,
                          std::span<const series::streaming::OverloadRow> overloads) {
    for (const auto& c : cases) {
        const auto plotted = series::streaming::SampleValue(c.value, c.exponent, c.code, overloads);
        EXPECT_EQ(plotted.has_value(), c.plotted.has_value()) << c.value << "E" << c.exponent << " " << c.code;
        if (plotted && c.plotted) {
            EXPECT_FLOAT_EQ(*plotted, *c.plotted) << c.value << "E" << c.exponent << " " << c.code;
        }
    }
}
