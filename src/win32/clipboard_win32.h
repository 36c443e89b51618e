// The clipboard of the window manager: a group of blocks in the program's
// own registered format, which every running copy of the program shares,
// with a picture of it as CF_DIB beside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32_include.h"

bool PutGroupOnClipboard(HWND owner, const std::uint8_t* group, std::size_t groupBytes, const std::uint8_t* picture,
                         std::size_t pictureBytes);
// The group's bytes, at most capacity of them; 0 when the clipboard holds none.
std::size_t ReadGroupFromClipboard(HWND owner, std::uint8_t* bytes, std::size_t capacity);
bool ClipboardHasGroup();
