// The box of Help > Keyboard and Mouse (dialog 105 of vimo.rc). Its text is
// resource 106, which the build makes from the README's list of the
// controls (cmake/help_text.cmake), so that the box and the README never
// differ; it is UTF-8 with Windows line ends, as the text control shows it
// under the program's UTF-8 code page.
#include "keyboard_and_mouse_box.h"

#include <cstring>

#include "resource_ids.h"

namespace {

// The readme test keeps the text shorter than this.
constexpr DWORD TextCapacity = 16384;

// The text resource into buffer, closed by a NUL (a resource has none of
// its own); empty when the program has none. A loaded resource is the
// module's and is not released.
void LoadText(HINSTANCE instance, char* buffer, DWORD capacity) {
    buffer[0] = '\0';
    const HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(KeyboardAndMouseTextResource), RT_RCDATA);
    const HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return;
    }
    DWORD size = SizeofResource(instance, found);
    if (size >= capacity) {
        size = capacity - 1;
    }
    std::memcpy(buffer, bytes, size);
    buffer[size] = '\0';
}

// The text goes into its control, and the focus to OK: Return closes the
// box, and the text shows no caret until Tab takes the focus there.
INT_PTR OnInitDialog(HWND dialog) {
    char text[TextCapacity];
    LoadText(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), text, sizeof text);
    SetDlgItemTextA(dialog, KeyboardAndMouseTextControl, text);
    SetFocus(GetDlgItem(dialog, IDOK));
    return FALSE;  // the focus is set
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, static_cast<INT_PTR>(LOWORD(wParam)));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK KeyboardAndMouseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog);
    case WM_COMMAND:
        return OnCommand(dialog, wParam);
    case WM_CLOSE:
        return EndDialog(dialog, IDCANCEL);
    default:
        return FALSE;
    }
}
