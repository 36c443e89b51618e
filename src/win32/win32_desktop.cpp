// Each desktop service is one call, or a few, of the window manager.
#include "win32_desktop.h"

#include "resource_ids.h"
#include "scoped_win.h"
#include "win32_include.h"
#include "window_procedures.h"

void Win32Desktop::Invalidate(WindowHandle window, const gfx::Rect* rect) {
    if (rect == nullptr) {
        InvalidateRect(ToHwnd(window), nullptr, FALSE);
        return;
    }
    const RECT area{rect->left, rect->top, rect->right, rect->bottom};
    InvalidateRect(ToHwnd(window), &area, FALSE);
}

void Win32Desktop::Beep() { MessageBeep(MB_ICONWARNING); }

BoxAnswer Win32Desktop::ShowMessageBox(WindowHandle owner, const char* text, const char* caption, BoxButtons buttons,
                                       BoxIcon icon) {
    UINT style = icon == BoxIcon::Question ? MB_ICONQUESTION : MB_ICONWARNING;
    switch (buttons) {
    case BoxButtons::YesNoCancel:
        style |= MB_YESNOCANCEL;
        break;
    case BoxButtons::RetryCancel:
        style |= MB_RETRYCANCEL;
        break;
    case BoxButtons::YesNo:
        style |= MB_YESNO;
        break;
    }
    switch (MessageBoxA(ToHwnd(owner), text, caption, style)) {
    case IDOK:
        return BoxAnswer::Ok;
    case IDRETRY:
        return BoxAnswer::Retry;
    case IDYES:
        return BoxAnswer::Yes;
    case IDNO:
        return BoxAnswer::No;
    default:
        return BoxAnswer::Cancel;  // also a box that could not be shown
    }
}

int Win32Desktop::RunFileDialog(const FileDialogRequest& request) {
    OPENFILENAMEA dialog{};
    // The layout without the fields added after the 4.0 shell (76 bytes in
    // a 32-bit program, 136 in a 64-bit one), which every version accepts.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = ToHwnd(request.owner);
    dialog.lpstrFilter = request.filter;
    dialog.lpstrFile = request.path;
    dialog.nMaxFile = request.pathCapacity;
    dialog.lpstrDefExt = request.defaultExtension;
    const bool forSave = request.kind == FileDialogKind::Save;
    dialog.Flags = forSave ? OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT
                           : OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    const BOOL chosen = forSave ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (chosen == 0) {
        return -1;
    }
    return dialog.nFileOffset;
}

void Win32Desktop::SetTitle(WindowHandle window, const char* text) { SetWindowTextA(ToHwnd(window), text); }

void Win32Desktop::PostQuit(int exitCode) { PostQuitMessage(exitCode); }

void Win32Desktop::TrackMouseLeave(WindowHandle window) {
    TRACKMOUSEEVENT request{};
    request.cbSize = sizeof request;  // 16 bytes in a 32-bit program, 24 in a 64-bit one
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = ToHwnd(window);
    request.dwHoverTime = 0;
    TrackMouseEvent(&request);
}

void Win32Desktop::CaptureMouse(WindowHandle window) { SetCapture(ToHwnd(window)); }

void Win32Desktop::ReleaseMouse() { ReleaseCapture(); }

void Win32Desktop::PositionChildren(const ChildPlacement& first, const ChildPlacement& second) {
    DeferredPositions positions(2);
    positions.Move(ToHwnd(first.window), first.x, first.y, first.width, first.height, SWP_NOZORDER | SWP_SHOWWINDOW);
    positions.Move(ToHwnd(second.window), second.x, second.y, second.width, second.height,
                   SWP_NOZORDER | SWP_SHOWWINDOW);
}

void Win32Desktop::DestroyChild(WindowHandle window) { DestroyWindow(ToHwnd(window)); }

void Win32Desktop::RunAboutBox(InstanceHandle instance, WindowHandle owner) {
    DialogBoxParamA(ToHinstance(instance), MAKEINTRESOURCEA(AboutDialogResource), ToHwnd(owner), AboutDialogProc, 0);
}
