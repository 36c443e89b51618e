// The desktop services of the program's logic, over the window manager and
// the common dialogs.
#pragma once

#include "app/desktop.h"

struct Win32Desktop final : Desktop {
    void Invalidate(WindowHandle window, const gfx::Rect* rect) override;
    void Beep() override;
    BoxAnswer ShowMessageBox(WindowHandle owner, const char* text, const char* caption, BoxButtons buttons,
                             BoxIcon icon) override;
    int RunFileDialog(const FileDialogRequest& request) override;
    void SetTitle(WindowHandle window, const char* text) override;
    void PostQuit(int exitCode) override;
    void TrackMouseLeave(WindowHandle window) override;
    void CaptureMouse(WindowHandle window) override;
    void ReleaseMouse() override;
    void PositionChildren(const ChildPlacement& first, const ChildPlacement& second) override;
    void DestroyChild(WindowHandle window) override;
    void RunAboutBox(InstanceHandle instance, WindowHandle owner) override;
};
