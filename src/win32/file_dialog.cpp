// The open and save dialogs, kept from names they cannot take.
//
// A file dialog builds the full path of the name typed in it in buffers of
// its own of MAX_PATH characters, whatever nMaxFile allows. Wine's (seen
// with 8.0) copies a longer one in without looking: about 280 characters
// typed in Save As overran its stack and ended the program, with Wine's
// "serious problem" box. So while a dialog runs, a CBT hook of this thread
// finds the dialog's window as it is made and puts a filter in front of its
// window procedure. Every OK reaches that procedure as WM_COMMAND IDOK (the
// button, Return, a double click on a file); the filter measures the full
// path the dialog would make of the name, and refuses one that is too long
// with a box, leaving the dialog open for another name. The dialog looks as
// it always has: no hook of the dialog's own is asked for, which would give
// the old style of dialog on Windows. Where the dialog does not answer the
// CDM_ messages that tell its name and folder, the filter lets it be.
#include "file_dialog.h"

#include <cstring>

#include "app/path_length.h"
#include "platform/path_limits.h"

namespace {

// The dialog being run: one at a time, on the one thread. A CBT hook has no
// place for data of its own, so the hook and the filter find it here.
struct GuardedDialog {
    const FileDialogRequest* request = nullptr;
    HWND owner = nullptr;
    HWND dialog = nullptr;
    WNDPROC next = nullptr;  // the dialog's own window procedure
};

GuardedDialog guarded;

// A text the dialog gives for a CDM_ message into buffer; false when it
// gives none or it does not fit.
bool DialogText(HWND dialog, UINT message, char* buffer, std::size_t capacity) {
    buffer[0] = '\0';
    const LRESULT size = SendMessageA(dialog, message, capacity, reinterpret_cast<LPARAM>(buffer));
    buffer[capacity - 1] = '\0';
    return size > 0 && static_cast<std::size_t>(size) <= capacity;
}

bool NameTooLong(HWND dialog, const FileDialogRequest& request) {
    char typed[MaxPathBytes];
    char folder[MaxPathBytes];
    const LRESULT typedSize = SendMessageA(dialog, CDM_GETSPEC, 0, 0);
    if (typedSize > static_cast<LRESULT>(sizeof typed)) {
        return true;  // longer than any path
    }
    if (!DialogText(dialog, CDM_GETSPEC, typed, sizeof typed)) {
        return false;
    }
    if (!DialogText(dialog, CDM_GETFOLDERPATH, folder, sizeof folder)) {
        folder[0] = '\0';
    }
    return DialogPathUnits(folder, typed, request.defaultExtension) > request.longestPath;
}

LRESULT CALLBACK FilterDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC next = guarded.next;
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && guarded.request != nullptr &&
        NameTooLong(window, *guarded.request)) {
        MessageBoxA(window, guarded.request->tooLongText, guarded.request->caption, MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
        guarded.dialog = nullptr;
        guarded.next = nullptr;
    }
    return CallWindowProcA(next, window, message, wParam, lParam);
}

bool IsDialogWindow(HWND window) {
    char name[16];
    return GetClassNameA(window, name, sizeof name) != 0 && std::strcmp(name, "#32770") == 0;
}

// The first dialog window made for the owner is the file dialog; the boxes
// it shows itself are its own, not the owner's.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && guarded.dialog == nullptr) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        const CBT_CREATEWNDA* creation = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        if (creation->lpcs->hwndParent == guarded.owner && IsDialogWindow(window)) {
            guarded.dialog = window;
            guarded.next = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FilterDialog)));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The hook for as long as one dialog runs.
class DialogWatch {
public:
    DialogWatch(const FileDialogRequest& request, HWND owner)
        : hook_(SetWindowsHookExA(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId())) {
        guarded = GuardedDialog{&request, owner, nullptr, nullptr};
    }
    ~DialogWatch() {
        if (hook_ != nullptr) {
            UnhookWindowsHookEx(hook_);
        }
        guarded = GuardedDialog{};
    }
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

private:
    HHOOK hook_;
};

}  // namespace

int RunFileDialog(const FileDialogRequest& request) {
    OPENFILENAMEA dialog{};
    // The layout without the fields added after the 4.0 shell (76 bytes in
    // a 32-bit program, 136 in a 64-bit one), which every version accepts.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = ToHwnd(request.owner);
    dialog.lpstrFilter = request.filter;
    dialog.lpstrFile = request.path;
    dialog.nMaxFile = request.pathCapacity;
    dialog.lpstrDefExt = request.defaultExtension;
    dialog.lpstrTitle = request.title;
    const bool forSave = request.kind == FileDialogKind::Save;
    dialog.Flags = forSave ? OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT
                           : OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    BOOL chosen = FALSE;
    {
        const DialogWatch watch(request, dialog.hwndOwner);
        chosen = forSave ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    }
    if (chosen == 0) {
        return -1;
    }
    return dialog.nFileOffset;
}
