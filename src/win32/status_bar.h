// The status bar under the frame's children: a common control made the
// first time it is shown, placed and sized by the layout (it does not place
// itself), with its text in a font made for the frame's DPI.
#pragma once

#include <cstdint>

#include "win32_include.h"

class StatusBar {
public:
    StatusBar() = default;
    ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    void Show(HWND frame, bool shown);
    void Place(int x, int y, int width, int height, const std::int32_t* partRights, int parts, std::int32_t dpi);
    void SetText(int part, const char* utf8);
    // The note alone across the bar, over its parts; null: the parts again.
    void ShowNote(const char* utf8);

private:
    void UseFontFor(std::int32_t dpi);

    HWND window_ = nullptr;  // a child of the frame, destroyed with it
    HFONT font_ = nullptr;
    std::int32_t fontDpi_ = 0;
};
