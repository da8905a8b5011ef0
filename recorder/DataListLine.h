#pragma once
// The line of one sample in the data list, and how the lines are spread over its sheets.
#include "records/SampleNode.h"

#include <cstdint>
#include <string>

// A sheet holds this many lines; the next sheet opens as soon as a sheet is full.
constexpr int32_t kLinesPerSheet = 32000;

// "index + 1,time,display prefix unit  [mode],display prefix unit  [mode]": the main part shows
// "Ohm" for the resistance codes, the sub part always its stored unit text. The sub part is written
// from the sub record whether or not the sample has a sub reading.
std::string DataListLine(int32_t index, const SampleNode& node);
