#pragma once
// Creates the windows of the program once, in the order the start-up relies on: the main window
// first (it reads the settings and prepares the link objects), then the others; each with its part
// of the series' description. A series without the meter-memory import has no import window.
#include "shell/SeriesDescription.h"

#include <functional>

void CreateProgramWindows(const TSeriesDescription& series = {});
// Ends the threads, then frees the windows in reverse order.
void DestroyProgramWindows();
// Under a Wayland session the program prefers X11, where windows may place themselves.
void PreferX11Platform();

// A program from its start to its end: create makes its windows, the message loop runs, destroy
// frees them. An exception that escapes is shown in the application's box and ends the program.
int RunApplication(int argc, char** argv, const std::function<void()>& create, const std::function<void()>& destroy);

// A USB program from its start to its end: the build's model-name string and its series' description.
int RunProgram(int argc, char** argv, int modelStringId, const TSeriesDescription& series);
