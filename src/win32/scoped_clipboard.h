// Owners of the clipboard's objects: the clipboard opened for a window,
// closed again; a block of global memory, freed unless the clipboard took
// it; and the lock on one, undone.
#pragma once

#include <cstddef>

#include "win32_include.h"

// OpenClipboard ... CloseClipboard. Another program may hold the clipboard
// for a moment, so the opening is tried a few times.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : open_(false) {
        for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_) {
                Sleep(10);
            }
        }
    }
    ~OpenedClipboard() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// GlobalAlloc ... GlobalFree, unless Release hands the block over (to
// SetClipboardData, which then owns it).
class GlobalBlock {
public:
    explicit GlobalBlock(std::size_t size) : handle_(GlobalAlloc(GMEM_MOVEABLE, size)) {}
    ~GlobalBlock() {
        if (handle_ != nullptr) {
            GlobalFree(handle_);
        }
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    HGLOBAL Handle() const { return handle_; }
    void Release() { handle_ = nullptr; }

private:
    HGLOBAL handle_;
};

// GlobalLock ... GlobalUnlock.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL handle) : handle_(handle), data_(handle != nullptr ? GlobalLock(handle) : nullptr) {}
    ~LockedGlobal() {
        if (data_ != nullptr) {
            GlobalUnlock(handle_);
        }
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;

    void* Data() const { return data_; }

private:
    HGLOBAL handle_;
    void* data_;
};
