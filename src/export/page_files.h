// The files of a web page, saved as browsers save a page: the page, and
// beside it a folder of its own for the files that it shows, named after
// the page without its extension and "_files" ("house steps.html" and
// "house steps_files/"). The page names them there by relative links, and
// nothing else beside the page is written.
//
// The page and its files are written together as one set (output_set.h):
// into a folder that is there, only the files that the page names are
// written, over those of the same names; a folder that the write made is
// removed again when the write fails.
#pragma once

#include <cstdint>

#include "export/output_set.h"
#include "export/output_stream.h"
#include "platform/path_limits.h"

// The page's path and the names of its folder's files, with the contents
// of all: about 0.7 MB, a member of the exporter's room. Each file's path
// is made as the set takes it, which keeps the path from then on.
struct PageFiles {
    // The files' names one after another: 31 bytes a name on average when
    // the set is full.
    static constexpr std::uint32_t NameBytes = 512u << 10;

    const ExportContent* contents[MaxOutputFiles];  // the page first, then its files
    std::uint32_t nameAt[MaxOutputFiles];           // where each file's name begins in names (not the page's)
    char names[NameBytes];
    std::uint32_t namesUsed;
    char pageFile[MaxPathBytes];  // the page's path
    char folder[MaxPathBytes];    // where the page's files go
    char link[MaxPathBytes];      // that folder as the page links to it: its name, percent-encoded, and "/"
    std::int32_t count;
    bool complete;  // every file found its place

    // Starts the set with the page at pagePath; false when no folder can be
    // named after it (a path without a file name, or one too long).
    bool Begin(const char* pagePath, const ExportContent& page);
    // A file of the page's folder, under name (a plain file name that needs
    // no escaping in a link).
    void Add(const char* name, const ExportContent& content);
    // The link from the page to the folder's file of that name.
    void PutLink(OutputStream& out, const char* name) const;
    // The path of file k (the page for 0); false when it does not fit.
    bool PathOf(std::int32_t k, char (&path)[MaxPathBytes]) const;
    // Writes the page and its files in set, the page last: null on success, or one fixed
    // message text (or the set's text naming an old file kept aside).
    const char* Write(SafeSaveSet& set);
};
