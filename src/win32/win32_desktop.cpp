// Each desktop service is one call, or a few, of the window manager.
#include "win32_desktop.h"

#include "clipboard_win32.h"
#include "file_dialog.h"
#include "keyboard_and_mouse_box.h"
#include "resource_ids.h"
#include "scoped_win.h"
#include "win32_include.h"
#include "window_procedures.h"

namespace {

UINT ButtonsStyle(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::YesNoCancel:
        return MB_YESNOCANCEL;
    case BoxButtons::RetryCancel:
        return MB_RETRYCANCEL;
    case BoxButtons::YesNo:
        return MB_YESNO;
    default:
        return MB_OK;
    }
}

UINT IconStyle(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Question:
        return MB_ICONQUESTION;
    case BoxIcon::Information:
        return MB_ICONINFORMATION;
    default:
        return MB_ICONWARNING;
    }
}

}  // namespace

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
    const UINT style = ButtonsStyle(buttons) | IconStyle(icon);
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

int Win32Desktop::RunFileDialog(const FileDialogRequest& request) { return ::RunFileDialog(request); }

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

void Win32Desktop::RunKeyboardAndMouseBox(InstanceHandle instance, WindowHandle owner) {
    DialogBoxParamA(ToHinstance(instance), MAKEINTRESOURCEA(KeyboardAndMouseDialogResource), ToHwnd(owner),
                    KeyboardAndMouseDialogProc, 0);
}

bool Win32Desktop::PutGroupOnClipboard(WindowHandle owner, const std::uint8_t* group, std::size_t groupBytes,
                                       const std::uint8_t* picture, std::size_t pictureBytes) {
    return ::PutGroupOnClipboard(ToHwnd(owner), group, groupBytes, picture, pictureBytes);
}

std::size_t Win32Desktop::ReadGroupFromClipboard(WindowHandle owner, std::uint8_t* bytes, std::size_t capacity) {
    return ::ReadGroupFromClipboard(ToHwnd(owner), bytes, capacity);
}

bool Win32Desktop::ClipboardHasGroup() { return ::ClipboardHasGroup(); }

void Win32Desktop::ShowStatusBar(WindowHandle frame, bool shown) { statusBar.Show(ToHwnd(frame), shown); }

void Win32Desktop::PlaceStatusBar(const ChildPlacement& placement, const std::int32_t* partRights, int parts,
                                  std::int32_t dpi) {
    statusBar.Place(placement.x, placement.y, placement.width, placement.height, partRights, parts, dpi);
}

void Win32Desktop::SetStatusText(int part, const char* text) { statusBar.SetText(part, text); }

void Win32Desktop::ShowStatusNote(const char* note) { statusBar.ShowNote(note); }
