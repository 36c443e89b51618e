// The desktop services of the program's logic, over the window manager and
// the common dialogs.
#pragma once

#include "app/desktop.h"
#include "status_bar.h"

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
    void RunKeyboardAndMouseBox(InstanceHandle instance, WindowHandle owner) override;
    bool PutGroupOnClipboard(WindowHandle owner, const std::uint8_t* group, std::size_t groupBytes,
                             const std::uint8_t* picture, std::size_t pictureBytes) override;
    std::size_t ReadGroupFromClipboard(WindowHandle owner, std::uint8_t* bytes, std::size_t capacity) override;
    bool ClipboardHasGroup() override;
    void ShowStatusBar(WindowHandle frame, bool shown) override;
    void PlaceStatusBar(const ChildPlacement& placement, const std::int32_t* partRights, int parts,
                        std::int32_t dpi) override;
    void SetStatusText(int part, const char* text) override;
    void ShowStatusNote(const char* note) override;

    StatusBar statusBar;
};
