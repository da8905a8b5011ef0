// The 94w/95w program; the build chooses the model name its title shows.
#include "platform/ui/Application.h"
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/SerialStartup.h"
#include "shell/Startup.h"

#include <exception>

int main(int argc, char** argv) {
    PreferX11Platform();
    TApplication app(argc, argv);
    const auto program = series::pt94w95w::Description(DMM_MODEL_STRING_ID);
    try {
        series::streaming::CreateProgramWindows(program);
        app.exec();
    } catch (...) {
        ShowException(std::current_exception());
    }
    series::streaming::DestroyProgramWindows();
    return 0;
}
