#pragma once
// The start and the end of a serial program: its windows are created once, the main window first,
// then the others in the order its description gives, and freed in reverse order at the end.
#include "series/streaming/SerialProgram.h"

namespace series::streaming {

void CreateProgramWindows(const SerialProgram& program);
void DestroyProgramWindows();

// A serial program from its start to its end, with the description its build hands.
int RunProgram(int argc, char** argv, const SerialProgram& program);

} // namespace series::streaming
