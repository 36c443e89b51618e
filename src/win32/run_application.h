// Start-up, the message loop and shutdown of the program.
#pragma once

#include "win32_include.h"

struct Application;

// Runs the program to its end and returns the process exit code.
int RunApplication(HINSTANCE instance, int showCommand);

// Builds the shapes, registers the two window classes, creates the frame
// and both children and shows the frame; returns the frame, or null when it
// could not be created.
HWND CreateMainWindows(Application& app, int showCommand);

// The end of a run after its loop, or at the end of the session: destroys
// the frame (and so the children) and releases the Application's resources.
void FinishRun(Application& app);
