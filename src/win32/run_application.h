// Start-up, the message loop and shutdown of the program.
#pragma once

#include "win32_include.h"

struct Application;

// Runs the program to its end and returns the process exit code. When the
// windows or the accelerators cannot be made, a box says so and the run ends
// at once.
int RunApplication(HINSTANCE instance, int showCommand);

// Builds the shapes, registers the two window classes, creates the frame
// and both children and shows the frame; returns the frame, or null when a
// class or a window could not be made (the frame, if made, stays hidden).
HWND CreateMainWindows(Application& app, int showCommand);

// The end of a run after its loop, or at the end of the session: destroys
// the frame (and so the children) and releases the Application's resources.
void FinishRun(Application& app);
