#pragma once
// Creates the windows of the program once, in the order the start-up relies on: the main window
// first (it reads the settings and prepares the link objects), then the others.

void CreateProgramWindows();
// Ends the threads, then frees the windows in reverse order.
void DestroyProgramWindows();
// Under a Wayland session the program prefers X11, where windows may place themselves.
void PreferX11Platform();
