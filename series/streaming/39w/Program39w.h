#pragma once
// The 39w program as the serial generation's windows take it: the position-tagged frame reader,
// the eight radio buttons of the port dialog, a poll every 500 ms, the format table that shows
// "----" for codes it has no row for, and a sub display that stays blank.
#include "series/streaming/ReadingFormat.h"
#include "series/streaming/SerialProgram.h"

namespace series::pt39w {

// The two builds differ in the model name: string 52 ("Pt39w") or 53 ("RVLN-2U").
constexpr int kModelPt39w = 52;
constexpr int kModelRvln2u = 53;

streaming::SerialProgram Description(int modelStringId);

// Rows of the format table that the 73w program's table shares. A temperature's value text ends in
// its degree letter, which is cut before the number is read.
namespace formats {
using namespace streaming;
inline constexpr FunctionCode kDegreeCodes[] = {fc::kDegreeC, fc::kDegreeF};
inline constexpr FunctionCode kOhmCodes[] = {fc::kOhm, fc::kOhmHigh};
inline constexpr FunctionCode kHertzCodes[] = {fc::kHertz};
inline constexpr FormatRow kDegrees{.Codes = kDegreeCodes,
                                    .Decimals = PlainDecimals,
                                    .Print = PrintWhole,
                                    .ScalesReading = true,
                                    .CutsLastCharacter = true};
inline constexpr FormatRow kOhms{.Codes = kOhmCodes, .Decimals = ThousandsDecimals, .Print = PrintFiveWide};
inline constexpr FormatRow kHertz{.Codes = kHertzCodes, .Decimals = ThousandsDecimals, .Print = PrintFiveWide};
// What the value panel shows for a code without a row.
inline constexpr const char* kNoFormat = "----";
} // namespace formats

// The recorder of the 39w and 73w programs: the 76-byte record with the sub text, its export and
// data list lines, and the program's overload substitutes.
streaming::SerialRecorder SubTextRecorder(std::span<const streaming::OverloadRow> overloads);

// The sub display of a meter that has none: one blank.
void ShowBlankSubDisplay(streaming::TFormMain& form);

} // namespace series::pt39w
