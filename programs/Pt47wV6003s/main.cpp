// The 47w program; the build chooses the model name its title shows.
#include "series/47w/Series47w.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv, DMM_MODEL_STRING_ID, series::pt47w::Series());
}
