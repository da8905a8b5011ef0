#pragma once
// Compares the fields of a reading record one by one, the value as a float, so that a failure
// names the field.
#include "series/polled/RecordFields.h"

#include <gtest/gtest.h>
#include <string>

namespace polledtest {

inline void ExpectFields(const series::polled::RecordFields& actual, const series::polled::RecordFields& expected,
                         const std::string& name) {
    EXPECT_EQ(actual.ValueText, expected.ValueText) << name;
    EXPECT_EQ(actual.ExponentText, expected.ExponentText) << name;
    EXPECT_EQ(actual.Code, expected.Code) << name;
    EXPECT_EQ(actual.TimeText, expected.TimeText) << name;
    EXPECT_EQ(actual.DisplayText, expected.DisplayText) << name;
    EXPECT_EQ(actual.Prefix, expected.Prefix) << name;
    EXPECT_EQ(actual.Unit, expected.Unit) << name;
    EXPECT_FLOAT_EQ(actual.Value, expected.Value) << name;
}

} // namespace polledtest
