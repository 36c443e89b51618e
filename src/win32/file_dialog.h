// The open and save dialogs of the common dialog library.
#pragma once

#include "app/desktop.h"
#include "win32_include.h"

// Runs the dialog on request.path; returns the offset of the file name in
// the chosen path, or -1 when it was cancelled or failed. A name whose full
// path would be longer than request.longestPath is refused in the dialog,
// with a box of request.tooLongText, and the user chooses again.
int RunFileDialog(const FileDialogRequest& request);
