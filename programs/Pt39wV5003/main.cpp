// The 39w program; the build chooses the model name its title shows.
#include "series/streaming/39w/Program39w.h"
#include "series/streaming/SerialStartup.h"

int main(int argc, char** argv) {
    return series::streaming::RunProgram(argc, argv, series::pt39w::Description(DMM_MODEL_STRING_ID));
}
