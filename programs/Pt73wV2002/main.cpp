// The 73w program.
#include "series/streaming/73w/Program73w.h"
#include "series/streaming/SerialStartup.h"

// Gives RunProgram the 73w description; its result becomes the exit code.
int main(int argc, char** argv) {
    return series::streaming::RunProgram(argc, argv, series::pt73w::Description());
}
