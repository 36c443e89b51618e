// The reason of a backend's last failed call, kept as the system keeps its
// own: each Windows backend keeps one, which its LastError answers and the
// file layer's last error takes.
#pragma once

#include <windows.h>

#include <cstdint>

struct FailureRecord {
    DWORD lastError = NO_ERROR;

    // Records why a call failed (the thread's last error unless told), and
    // the value it fails with.
    bool Fail(DWORD error = GetLastError()) {
        lastError = error;
        return false;
    }
    std::intptr_t FailOpen(DWORD error = GetLastError()) {
        Fail(error);
        return -1;
    }
};
