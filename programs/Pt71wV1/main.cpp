// The 71w program.
#include "series/polled/71w/Program71w.h"
#include "series/streaming/SerialStartup.h"

// Starts the shared RunProgram with the 71w description; returns its result.
int main(int argc, char** argv) {
    return series::streaming::RunProgram(argc, argv, series::pt71w::Description());
}
