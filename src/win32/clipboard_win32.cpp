// The clipboard: each format's bytes copied into a block of global memory
// that the clipboard then owns, and copied out of it again.
#include "clipboard_win32.h"

#include <cstring>

#include "scoped_clipboard.h"

namespace {

// The same name gives every program the same format number.
UINT GroupFormat() {
    static const UINT format = RegisterClipboardFormatA("Vimo Block Group");
    return format;
}

// One format's bytes onto the opened clipboard; false, leaving nothing
// behind, when the memory or the clipboard refuses.
bool PutFormat(UINT format, const std::uint8_t* bytes, std::size_t size) {
    GlobalBlock block(size);
    if (block.Handle() == nullptr) {
        return false;
    }
    {
        const LockedGlobal locked(block.Handle());
        if (locked.Data() == nullptr) {
            return false;
        }
        std::memcpy(locked.Data(), bytes, size);
    }
    if (SetClipboardData(format, block.Handle()) == nullptr) {
        return false;
    }
    block.Release();
    return true;
}

}  // namespace

bool PutGroupOnClipboard(HWND owner, const std::uint8_t* group, std::size_t groupBytes, const std::uint8_t* picture,
                         std::size_t pictureBytes) {
    if (GroupFormat() == 0 || groupBytes == 0) {
        return false;
    }
    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen() || EmptyClipboard() == FALSE) {
        return false;
    }
    if (!PutFormat(GroupFormat(), group, groupBytes)) {
        return false;
    }
    // Without the picture other programs paste nothing, but Vimo still can.
    if (picture != nullptr && pictureBytes > 0) {
        PutFormat(CF_DIB, picture, pictureBytes);
    }
    return true;
}

std::size_t ReadGroupFromClipboard(HWND owner, std::uint8_t* bytes, std::size_t capacity) {
    if (GroupFormat() == 0 || IsClipboardFormatAvailable(GroupFormat()) == FALSE) {
        return 0;
    }
    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen()) {
        return 0;
    }
    const HANDLE data = GetClipboardData(GroupFormat());
    if (data == nullptr) {
        return 0;
    }
    const std::size_t size = GlobalSize(data);
    const LockedGlobal locked(data);
    if (locked.Data() == nullptr) {
        return 0;
    }
    const std::size_t taken = size < capacity ? size : capacity;
    std::memcpy(bytes, locked.Data(), taken);
    return taken;
}

bool ClipboardHasGroup() { return GroupFormat() != 0 && IsClipboardFormatAvailable(GroupFormat()) != FALSE; }
