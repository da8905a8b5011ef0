// The 6434w program; the build chooses the model name its title shows. Its series is the shared
// code as the shared units describe it, so it hands the default description.
#include "shell/Startup.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv, DMM_MODEL_STRING_ID, TSeriesDescription{});
}
