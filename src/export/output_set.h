// Writing the files of one export together, by the safe save of the file
// layer: each is written whole under a temporary name beside its place
// first, and only when every one of them is whole are they all put in
// place, all or none: every place is asked first whether it can be
// replaced, and the old files stay aside until every new one is in place,
// to go back should one fail. When any step fails, the temporary files are
// removed again and nothing at the places has changed (but for an old file
// that could not go back: the message names where it is kept).
#pragma once

#include <cstdint>

#include "file/file_io.h"
#include "file/safe_save.h"

// What writes one file of an export into the open file. Each content
// carries its own face for the safe save (AsSaved), so that a set of many
// files needs no room of its own for them.
struct ExportContent {
    ExportContent() : saved(*this) {}
    ExportContent(const ExportContent&) : saved(*this) {}
    ExportContent& operator=(const ExportContent&) { return *this; }
    virtual ~ExportContent() = default;
    // False when something could not be written.
    virtual bool WriteTo(File& file) const = 0;
    // The message when it could not.
    virtual const char* WriteFailure() const;

    // This content as the safe save writes it.
    const FileContent& AsSaved() const { return saved; }

private:
    class Saved : public FileContent {
    public:
        explicit Saved(const ExportContent& of) : content(of) {}
        const char* WriteTo(File& file) const override;
        const char* LastWriteFailure() const override;

    private:
        const ExportContent& content;
    };
    Saved saved;
};

struct OutputFile {
    const char* path;
    const ExportContent* content;
};

// The most files of one export: a page of building steps of one part each
// (up to 16,384 steps), its cover and the pictures of its parts.
constexpr int MaxOutputFiles = SafeSaveSet::MaxFiles;

// Writes the files as one set, in set (the exporter's, in static storage).
// Null on success, or one fixed message text (or the file layer's text
// naming an old file kept aside).
const char* WriteOutputSet(const OutputFile* files, int count, SafeSaveSet& set);
// The same in two steps, for a set whose paths are made one at a time: each
// file added (the set keeps its path from then on; a failure abandons the
// set), then the set committed. Null on success, or the message.
const char* AddOutputFile(const char* path, const ExportContent& content, SafeSaveSet& set);
const char* CommitOutputSet(SafeSaveSet& set);
