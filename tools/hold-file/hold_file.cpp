// hold-file: a helper of the end-to-end tests, built with the Windows
// programs and not shipped. It plays another program that has a file open
// without sharing it, so that a save over that file meets what a user's
// save would meet.
//
//   hold-file.exe PATH [SECONDS]   opens PATH for reading and writing without
//                                  sharing, prints "held" (or "not held" and
//                                  the reason) and keeps it open for SECONDS
//                                  (default 300) or until it is ended
//   hold-file.exe --describe N     prints the system's words for error number
//                                  N as the failure boxes show them
#include "win32_include.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file/file_io.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--describe") == 0) {
        char text[512];
        const auto error = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
        std::printf("%s\n", DescribeFileError(FileError{error, nullptr}, text, sizeof text) ? text : "");
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: hold-file PATH [SECONDS] | hold-file --describe N\n");
        return 2;
    }
    HANDLE file =
        CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("not held: error %lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    const long seconds = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 300;
    Sleep(static_cast<DWORD>(seconds > 0 ? seconds : 1) * 1000);
    CloseHandle(file);
    return 0;
}
