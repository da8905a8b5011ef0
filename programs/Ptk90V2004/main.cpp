// The k90 program.
#include "series/k90/ProgramK90.h"
#include "series/streaming/SerialStartup.h"

// Keeps the k90 description in a local until RunProgram returns the exit code.
int main(int argc, char** argv) {
    const auto program = series::k90::Description();
    return series::streaming::RunProgram(argc, argv, program);
}
