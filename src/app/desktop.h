// The desktop services the program's logic needs, behind one small interface.
//
// The Win32 shell implements Desktop over the window manager and the common
// dialogs; the tests script it. The logic never reaches a window in any other
// way. The shell pulls input in and calls the logic:
//
// Start-up (the shell's CreateMainWindows), on the Application it constructed:
//   1. app.InitialiseApplication(instance, desktop).
//   2. app.PrepareMainWindows(): builds the shapes and clears the model.
//   3. Register the two classes, create the frame with the Application as
//      creation parameter; if that fails, app.ReleaseResources() and exit 0.
//   4. app.OnFrameCreated(frame): stores the frame, sets the title and the
//      start angles and marks the start-up changes (nothing is invalidated).
//   5. Create the palette child, then app.palette.CreatePaletteWindow(app, it);
//      create the view child, then app.view.CreateModelView(app, it).
//   6. ShowWindow(frame, SW_SHOWMAXIMIZED); its WM_SIZE lays the children out.
// Message loop: for every message with IsRoutedMouseMessage(msg.message),
//   first app.RouteMouseMessage({hwnd, message, wParam, lParam}) (it never
//   consumes the message), then TranslateAcceleratorA, Translate/Dispatch.
// WM_SIZE of the frame: app.OnFrameSize(LOWORD(lParam), HIWORD(lParam)).
//   Sizes that arrive before both children exist are ignored, so the first
//   WM_SIZE after their creation does the first layout.
// WM_PAINT of a child: if the update region is not empty, BeginPaint, wrap
//   the paint DC as a gfx device context, app.PaintChild(hwnd, dc, rcPaint),
//   EndPaint.
// WM_COMMAND of the frame: app.OnCommand(LOWORD(wParam), HIWORD(wParam), lParam).
// WM_CLOSE of the frame: app.OnCommand(CommandExit, FromMenu, 0); the frame
//   is not destroyed there.
// WM_DESTROY of the frame: app.DestroyChildWindows().
// After the loop: DestroyWindow(frame), app.frame = none, app.ReleaseResources().
// Modal boxes and dialogs run their own loops: do not route mouse messages
// from them.
#pragma once

#include <cstdint>

#include "gfx/gfx.h"
#include "gfx/handles.h"

struct NativeInstance;
using InstanceHandle = NativeInstance*;  // an HINSTANCE on Windows

// Message box styles and answers, with the window manager's numbers.
constexpr std::uint32_t BoxYesNoCancel = 0x03;    // MB_YESNOCANCEL
constexpr std::uint32_t BoxRetryCancel = 0x05;    // MB_RETRYCANCEL
constexpr std::uint32_t BoxIconQuestion = 0x20;   // MB_ICONQUESTION
constexpr std::uint32_t BoxIconWarning = 0x30;    // MB_ICONWARNING, also the beep's sound
constexpr int AnswerOk = 1;                       // IDOK
constexpr int AnswerCancel = 2;                   // IDCANCEL
constexpr int AnswerRetry = 4;                    // IDRETRY
constexpr int AnswerYes = 6;                      // IDYES
constexpr int AnswerNo = 7;                       // IDNO

// File dialog flags, with the common dialogs' numbers.
constexpr std::uint32_t OpenDialogFlags = 0x1804;  // OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST
constexpr std::uint32_t SaveDialogFlags = 0x2806;  // OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT |
                                                   // OFN_PATHMUSTEXIST | OFN_CREATEPROMPT

// What the open or save dialog is run with; the shell copies it into an
// OPENFILENAMEA whose other fields are zero.
struct FileDialogRequest {
    WindowHandle owner;
    bool forSave;                  // GetSaveFileNameA, else GetOpenFileNameA
    const char* filter;            // pairs of NUL-closed texts, closed by one more NUL
    char* path;                    // starts the dialog and receives the chosen full path
    std::uint32_t pathCapacity;    // nMaxFile
    const char* defaultExtension;  // without the dot
    std::uint32_t flags;
};

// A child window's place in its parent's client area.
struct ChildPlacement {
    WindowHandle window;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};

struct Desktop {
    virtual ~Desktop() = default;

    // InvalidateRect(window, rect, FALSE); a null rect is the whole client area.
    virtual void Invalidate(WindowHandle window, const gfx::Rect* rect) = 0;
    // MessageBeep(type).
    virtual void Beep(std::uint32_t type) = 0;
    // MessageBoxA(owner, text, caption, style); returns the answer (AnswerYes, ...).
    virtual int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, std::uint32_t style) = 0;
    // Runs the open or save dialog on request.path; returns the offset of the
    // file name in the chosen path (nFileOffset), or -1 when it was cancelled
    // or failed.
    virtual int RunFileDialog(const FileDialogRequest& request) = 0;
    // SetWindowTextA(window, text).
    virtual void SetTitle(WindowHandle window, const char* text) = 0;
    // PostQuitMessage(exitCode).
    virtual void PostQuit(int exitCode) = 0;
    // TrackMouseEvent: one WM_MOUSELEAVE when the mouse leaves window's client area.
    virtual void TrackMouseLeave(WindowHandle window) = 0;
    // BeginDeferWindowPos(2), DeferWindowPos of both children with no
    // insert-after window and SWP_NOZORDER | SWP_SHOWWINDOW, EndDeferWindowPos.
    virtual void PositionChildren(const ChildPlacement& first, const ChildPlacement& second) = 0;
    // GetSystemMetrics(SM_CXEDGE) and GetSystemMetrics(SM_CYEDGE).
    virtual std::int32_t EdgeWidth() = 0;
    virtual std::int32_t EdgeHeight() = 0;
    // IsIconic(window).
    virtual bool IsMinimised(WindowHandle window) = 0;
    // DestroyWindow(window).
    virtual void DestroyChild(WindowHandle window) = 0;
    // DialogBoxParamA(instance, AboutDialogResource, owner, AboutDialogProc, 0).
    virtual void RunAboutBox(InstanceHandle instance, WindowHandle owner) = 0;
};
