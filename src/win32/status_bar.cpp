// The status bar: the common control's window, its parts and their texts
// (UTF-8 in, wide characters to the control), and its font at the DPI.
#include "status_bar.h"

#include <commctrl.h>

#include "scoped_shell.h"

namespace {

constexpr int MaxParts = 16;
// A part's text or the note, as long as a document's path and a few words,
// in UTF-16 units (at most one for each byte of UTF-8).
constexpr int TextCapacity = 1100;

}  // namespace

StatusBar::~StatusBar() {
    if (font_ != nullptr) {
        if (window_ != nullptr && IsWindow(window_) != FALSE) {
            SendMessageW(window_, WM_SETFONT, 0, FALSE);
        }
        DeleteObject(font_);
    }
}

void StatusBar::Show(HWND frame, bool shown) {
    if (window_ != nullptr && IsWindow(window_) == FALSE) {
        window_ = nullptr;  // went with the frame
    }
    if (window_ == nullptr && shown) {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
        // Placed by the layout, not at the parent's bottom by itself.
        window_ =
            CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE, 0, 0, 0, 0, frame,
                            nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(frame, GWLP_HINSTANCE)), nullptr);
    }
    if (window_ != nullptr) {
        ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
    }
}

void StatusBar::UseFontFor(std::int32_t dpi) {
    if (dpi == fontDpi_ || window_ == nullptr) {
        return;
    }
    // The system's status font, made at the frame's DPI rather than the
    // screen's.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) {
        return;
    }
    ScreenDc screen;
    const int screenDpi = screen.Dc() != nullptr ? GetDeviceCaps(screen.Dc(), LOGPIXELSY) : 96;
    metrics.lfStatusFont.lfHeight = MulDiv(metrics.lfStatusFont.lfHeight, dpi, screenDpi > 0 ? screenDpi : 96);
    const HFONT made = CreateFontIndirectW(&metrics.lfStatusFont);
    if (made == nullptr) {
        return;
    }
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    font_ = made;
    fontDpi_ = dpi;
}

void StatusBar::Place(int x, int y, int width, int height, const std::int32_t* partRights, int parts,
                      std::int32_t dpi) {
    if (window_ == nullptr) {
        return;
    }
    UseFontFor(dpi);
    MoveWindow(window_, x, y, width, height, TRUE);
    int rights[MaxParts];
    const int count = parts < MaxParts ? parts : MaxParts;
    for (int part = 0; part < count; ++part) {
        rights[part] = partRights[part];
    }
    SendMessageW(window_, SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rights));
}

void StatusBar::ShowNote(const char* utf8) {
    if (window_ == nullptr) {
        return;
    }
    if (utf8 == nullptr) {
        SendMessageW(window_, SB_SIMPLE, FALSE, 0);
        return;
    }
    wchar_t text[TextCapacity];
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, TextCapacity) == 0) {
        text[0] = L'\0';
    }
    SendMessageW(window_, SB_SIMPLE, TRUE, 0);
    SendMessageW(window_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text));
}

void StatusBar::SetText(int part, const char* utf8) {
    if (window_ == nullptr) {
        return;
    }
    wchar_t text[TextCapacity];
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, TextCapacity) == 0) {
        text[0] = L'\0';
    }
    SendMessageW(window_, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}
