// The 94w/95w program; the build chooses the model name its title shows.
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/SerialStartup.h"

int main(int argc, char** argv) {
    return series::streaming::RunProgram(argc, argv, series::pt94w95w::Description(DMM_MODEL_STRING_ID));
}
