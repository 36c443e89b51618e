// The two phases of an export of several files (or of one): all written
// under temporary names, then all renamed into place.
#include "export/output_set.h"

#include <cstring>

#include "export/export_messages.h"
#include "platform/path_limits.h"

namespace {

// The temporary name beside path: path with "~" and a digit or none
// appended, the first of them that is free; a file already there is never
// touched.
bool CreateTemporary(const char* path, char (&temporary)[MaxPathBytes], File& file) {
    const std::size_t length = std::strlen(path);
    if (length == 0 || length + 3 > sizeof temporary) {
        return false;
    }
    std::memcpy(temporary, path, length);
    for (int k = -1; k < 10; ++k) {
        temporary[length] = '~';
        temporary[length + 1] = k < 0 ? '\0' : static_cast<char>('0' + k);
        temporary[length + 2] = '\0';
        const ReplacementOutcome outcome = CreateReplacementFile(temporary, path, file);
        if (outcome == ReplacementOutcome::Created) {
            return true;
        }
        if (outcome != ReplacementOutcome::NameTaken) {
            return false;
        }
    }
    return false;
}

}  // namespace

const char* WriteOutputSet(const OutputFile* files, int count) {
    if (count < 0 || count > MaxOutputFiles) {
        return CannotCreateExport;
    }
    static char temporaries[MaxOutputFiles][MaxPathBytes];
    const char* failure = nullptr;
    int made = 0;
    for (; made < count && failure == nullptr; ++made) {
        File file;
        if (!CreateTemporary(files[made].path, temporaries[made], file)) {
            failure = CannotCreateExport;
            break;
        }
        const bool written = files[made].content->WriteTo(file) && FlushFile(file);
        if (!file.Close() || !written) {
            failure = CannotWriteExport;
        }
    }
    if (failure == nullptr) {
        for (int k = 0; k < count; ++k) {
            if (!RenameOver(temporaries[k], files[k].path)) {
                // The files before it are in place already; those after it are removed.
                failure = CannotCreateExport;
                for (int rest = k; rest < count; ++rest) {
                    RemoveFile(temporaries[rest]);
                }
                return failure;
            }
        }
        return nullptr;
    }
    for (int k = 0; k < made; ++k) {
        RemoveFile(temporaries[k]);
    }
    return failure;
}
