// The frame window passes size changes, commands and the close request to
// the Application; the two children paint, from the pictures the
// Application keeps, and tell it when the mouse has left them or their
// capture was taken. Other mouse input reaches the Application through the
// message loop, not through these procedures.
#include "window_procedures.h"

#include "app/application.h"
#include "app/command_ids.h"
#include "desktop_handlers.h"
#include "recent_files_menu.h"
#include "scoped_win.h"

namespace {

LRESULT OnNcCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const CREATESTRUCTA* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, ApplicationSlot, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT OnGetMinMaxInfo(LPARAM lParam) {
    MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMinTrackSize.x = MinimumFrameWidth;
    limits->ptMinTrackSize.y = MinimumFrameHeight;
    return 0;
}

LRESULT OnFrameSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Application* app = ApplicationOf(window)) {
        app->OnFrameSize(FrameSize{LOWORD(lParam), HIWORD(lParam), wParam == SIZE_MINIMIZED});
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT OnFrameCommand(HWND window, WPARAM wParam) {
    if (Application* app = ApplicationOf(window)) {
        // The high word is 0 for a menu item and 1 for an accelerator.
        app->OnCommand(LOWORD(wParam), HIWORD(wParam) == 0 ? CommandSource::Menu : CommandSource::Accelerator);
    }
    return 0;
}

// Before a menu opens, and before an accelerator is turned into a command,
// the File menu lists the recent files, and each item of the menu takes the
// state the Application gives its command.
void UpdateMenuItems(const Application& app, HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU popup = GetSubMenu(menu, i)) {
            UpdateMenuItems(app, popup);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1)) {
            continue;  // a separator
        }
        const CommandState state = app.StateOfCommand(id);
        EnableMenuItem(menu, id, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(menu, id, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

LRESULT OnInitMenu(HWND window, WPARAM wParam) {
    if (Application* app = ApplicationOf(window)) {
        ShowRecentFiles(GetMenu(window), app->document.Recent());
        UpdateMenuItems(*app, reinterpret_cast<HMENU>(wParam));
    }
    return 0;
}

// A click outside an open menu ends its tracking, and on Windows the menu
// eats that click. Wine (seen with 8.0) ends the tracking but leaves the
// button press in the queue, where the message loop would take it as a
// click in the view or the palette: a block placed, a shape chosen. A press
// still waiting when the tracking ends is that click, and it is dropped
// here, so under both the click only closes the menu.
LRESULT OnExitMenuLoop() {
    MSG pending{};
    if (PeekMessageA(&pending, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDOWN, PM_NOREMOVE | PM_NOYIELD) == 0) {
        return 0;
    }
    if (pending.message == WM_LBUTTONDOWN || pending.message == WM_RBUTTONDOWN || pending.message == WM_MBUTTONDOWN) {
        PeekMessageA(&pending, pending.hwnd, pending.message, pending.message, PM_REMOVE | PM_NOYIELD);
    }
    return 0;
}

// Alt released after a click, a drag or the wheel with it held: the
// release belongs to that gesture, and the menu bar that a release of Alt
// alone opens (a keyboard menu command without a character) stays closed.
// The default handling opens it after the wheel (seen with Wine 8.0, which
// forgets Alt's press at a button's press but not at the wheel's turn) and
// after a click or a drag too where a button's press does not reset it.
LRESULT OnFrameSysCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Application* app = ApplicationOf(window);
    if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0 && app != nullptr && app->altUsedByMouse) {
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Closing the frame is the Exit command chosen from the menu; the frame is
// destroyed only after the message loop has ended.
LRESULT OnFrameClose(HWND window) {
    if (Application* app = ApplicationOf(window)) {
        app->OnCommand(CommandExit, CommandSource::Menu);
    }
    return 0;
}

LRESULT OnFrameDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Application* app = ApplicationOf(window)) {
        app->DestroyChildWindows();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A leave notification is dispatched by whichever loop runs, a box's own
// too, so it is taken here rather than in the main loop.
LRESULT OnChildMouseLeave(HWND window) {
    if (Application* app = ApplicationOf(window)) {
        MouseInput leave{};
        leave.window = ToWindowHandle(window);
        leave.kind = MouseEventKind::Leave;
        app->RouteMouseMessage(leave);
    }
    return 0;
}

LRESULT OnChildCaptureChanged(HWND window) {
    if (Application* app = ApplicationOf(window)) {
        app->OnCaptureLost(ToWindowHandle(window));
    }
    return 0;
}

LRESULT OnChildPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE) == FALSE) {
        return 0;
    }
    PaintScope paint(window);
    Application* app = ApplicationOf(window);
    if (paint.Dc() == nullptr || app == nullptr) {
        return 0;
    }
    WrappedDc dc(paint.Dc());
    const RECT& area = paint.Area();
    app->PaintChild(ToWindowHandle(window), dc.Handle(), gfx::Rect{area.left, area.top, area.right, area.bottom});
    return 0;
}

}  // namespace

Application* ApplicationOf(HWND window) {
    return reinterpret_cast<Application*>(GetWindowLongPtrA(window, ApplicationSlot));
}

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return OnNcCreate(window, message, wParam, lParam);
    case WM_GETMINMAXINFO:
        return OnGetMinMaxInfo(lParam);
    case WM_SIZE:
        return OnFrameSize(window, message, wParam, lParam);
    case WM_COMMAND:
        return OnFrameCommand(window, wParam);
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
        return OnInitMenu(window, wParam);
    case WM_EXITMENULOOP:
        return OnExitMenuLoop();
    case WM_SYSCOMMAND:
        return OnFrameSysCommand(window, message, wParam, lParam);
    case WM_CLOSE:
        return OnFrameClose(window);
    case WM_DESTROY:
        return OnFrameDestroy(window, message, wParam, lParam);
    case WM_DROPFILES:
        return OnFrameDropFiles(window, wParam);
    case WM_DPICHANGED:
        return OnFrameDpiChanged(window, wParam, lParam);
    case WM_QUERYENDSESSION:
        return OnFrameQueryEndSession(window);
    case WM_ENDSESSION:
        return OnFrameEndSession(window, wParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return OnNcCreate(window, message, wParam, lParam);
    case WM_PAINT:
        return OnChildPaint(window);
    case WM_MOUSELEAVE:
        return OnChildMouseLeave(window);
    case WM_CAPTURECHANGED:
        return OnChildCaptureChanged(window);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_CLOSE:
        return EndDialog(dialog, IDCANCEL);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, static_cast<INT_PTR>(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
