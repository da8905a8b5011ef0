#pragma once
// The 6232w version-4 program as the serial generation's windows take it: the command/echo link,
// RTS raised when the link goes up and never lowered, the poll timer's own 750 ms, a start-up
// probe and a port dialog of COM1 to COM6, a single display formatted by its own table, and Help
// with Contents and Index.
#include "series/streaming/SerialProgram.h"

namespace series::pt6232w {

// The three builds differ in the model name and in the about box's first notice line.
struct Build {
    int ModelStringId;
    int NoticeStringId;
};
constexpr Build kBuildY3{22, 8};
constexpr Build kBuildPt6232w{20, 4};
constexpr Build kBuildRvln6p{21, 4};

streaming::SerialProgram Description(const Build& build);

} // namespace series::pt6232w
