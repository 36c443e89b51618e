// Owners of the shell's and the screen's objects that the desktop ways in
// use: the files of a drop, given back with DragFinish, and the screen's
// device context, given back with ReleaseDC.
#pragma once

#include "win32_include.h"

#include <shellapi.h>

// The HDROP of WM_DROPFILES.
class DroppedFiles {
public:
    explicit DroppedFiles(HDROP drop) : drop_(drop) {}
    ~DroppedFiles() {
        if (drop_ != nullptr) {
            DragFinish(drop_);
        }
    }
    DroppedFiles(const DroppedFiles&) = delete;
    DroppedFiles& operator=(const DroppedFiles&) = delete;

    // The full path of the first file, NUL-closed, into buffer; false when
    // there is none or it does not fit into capacity bytes.
    bool First(char* buffer, UINT capacity) const {
        if (drop_ == nullptr || DragQueryFileA(drop_, 0xFFFFFFFF, nullptr, 0) == 0) {
            return false;
        }
        const UINT length = DragQueryFileA(drop_, 0, nullptr, 0);
        if (length == 0 || length >= capacity) {
            return false;
        }
        return DragQueryFileA(drop_, 0, buffer, capacity) == length;
    }

private:
    HDROP drop_;
};

// GetDC(null) ... ReleaseDC.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (dc_ != nullptr) {
            ReleaseDC(nullptr, dc_);
        }
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;

    HDC Dc() const { return dc_; }

private:
    HDC dc_;
};
