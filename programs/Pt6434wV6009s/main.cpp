// The 6434w program; the build chooses the model name its title shows.
#include "platform/ui/Application.h"
#include "shell/Build.h"
#include "shell/Startup.h"

#include <exception>

int main(int argc, char** argv) {
    PreferX11Platform();
    TApplication app(argc, argv);
    ModelStringId = DMM_MODEL_STRING_ID;
    try {
        CreateProgramWindows();
        app.exec();
    } catch (...) {
        ShowException(std::current_exception());
    }
    DestroyProgramWindows();
    return 0;
}
