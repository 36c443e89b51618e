// The files of an export saved as one set.
#include "export/output_set.h"

#include "export/export_messages.h"
#include "file/file_messages.h"
#include "file/safe_save.h"

namespace {

// The file layer's message for a file that cannot be made, in the words
// of an export; every other passes as it is.
const char* ExportMessage(const char* failure) {
    return failure == CannotCreateForWriting ? CannotCreateExport : failure;
}

static_assert(MaxOutputFiles <= SafeSaveSet::MaxFiles, "a set holds every file of an export");

}  // namespace

const char* ExportContent::WriteFailure() const { return CannotWriteExport; }

const char* ExportContent::Saved::WriteTo(File& file) const {
    return content.WriteTo(file) ? nullptr : content.WriteFailure();
}

const char* ExportContent::Saved::LastWriteFailure() const { return content.WriteFailure(); }

const char* AddOutputFile(const char* path, const ExportContent& content, SafeSaveSet& set) {
    return ExportMessage(set.Add(path, content.AsSaved()));
}

const char* CommitOutputSet(SafeSaveSet& set) { return ExportMessage(set.Commit()); }

const char* WriteOutputSet(const OutputFile* files, int count, SafeSaveSet& set) {
    if (count < 0 || count > MaxOutputFiles) {
        return CannotCreateExport;
    }
    for (int k = 0; k < count; ++k) {
        const char* failure = AddOutputFile(files[k].path, *files[k].content, set);
        if (failure != nullptr) {
            return failure;
        }
    }
    return CommitOutputSet(set);
}
