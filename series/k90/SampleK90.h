#pragma once
// What a k90 sample plots. The number text is the value text with its exponent unless it already
// holds one; a megahertz reading (hertz at exponent 6) plots in kilohertz. An overload text plots the
// substitute of its code. The meter's state words plot 0: "Strt", "StoP", "PAUS" and "Cont"
// ("CALL" holds an "L" and so takes the overload rule); none of the five moves the maximum or the
// minimum.
#include "series/streaming/SerialSample.h"

namespace series::k90 {

// Volts (codes 4, 5 and 7, not DC volts 6) and amperes count 6.6; the other codes as every
// serial program has them.
extern const std::span<const streaming::OverloadRow> kOverloads;

std::optional<streaming::TakenValue> PlottedValue(std::string_view valueText, std::string_view exponentText,
                                                  FunctionCode code,
                                                  std::span<const streaming::OverloadRow> overloads);

} // namespace series::k90
