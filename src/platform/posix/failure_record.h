// The reason of a backend's last failed call, as errno is the system's: each
// POSIX backend keeps one, which its LastError answers and the file layer's
// last error takes.
#pragma once

#include <cstdint>

struct FailureRecord {
    std::uint32_t lastError = 0;

    // Records why a call failed, and the value it fails with.
    bool Fail(int error) {
        lastError = static_cast<std::uint32_t>(error);
        return false;
    }
    std::intptr_t FailOpen(int error) {
        Fail(error);
        return -1;
    }
};
