// The desktop services of the program's logic, over the window manager and
// the common dialogs.
#pragma once

#include "app/desktop.h"

struct Win32Desktop final : Desktop {
    void Invalidate(WindowHandle window, const gfx::Rect* rect) override;
    void Beep(std::uint32_t type) override;
    int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, std::uint32_t style) override;
    int RunFileDialog(const FileDialogRequest& request) override;
    void SetTitle(WindowHandle window, const char* text) override;
    void PostQuit(int exitCode) override;
    void TrackMouseLeave(WindowHandle window) override;
    void PositionChildren(const ChildPlacement& first, const ChildPlacement& second) override;
    std::int32_t EdgeWidth() override;
    std::int32_t EdgeHeight() override;
    bool IsMinimised(WindowHandle window) override;
    void DestroyChild(WindowHandle window) override;
    void RunAboutBox(InstanceHandle instance, WindowHandle owner) override;
};
