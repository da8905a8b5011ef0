// The 6232w version-4 program; the build chooses the model name and the about box's notice line.
#include "series/polled/6232w/Program6232w.h"
#include "series/streaming/SerialStartup.h"

int main(int argc, char** argv) {
    return series::streaming::RunProgram(argc, argv,
                                         series::pt6232w::Description({DMM_MODEL_STRING_ID, DMM_NOTICE_STRING_ID}));
}
