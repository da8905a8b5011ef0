// The 6434w program; the build chooses the model name its title shows.
#include "shell/Build.h"
#include "shell/Startup.h"

#include <QApplication>
#include <exception>

int main(int argc, char** argv) {
    PreferX11Platform();
    QApplication app(argc, argv);
    ModelStringId = DMM_MODEL_STRING_ID;
    try {
        CreateProgramWindows();
        app.exec();
    } catch (const std::exception& error) {
        qCritical("%s", error.what());
    }
    DestroyProgramWindows();
    return 0;
}
