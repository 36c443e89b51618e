// The parts of a path as the file layer reads them: '/', '\' and a drive's
// ':' end a folder.
#pragma once

bool IsPathSeparator(char c);
// Where the file-name part of path begins, after its last separator.
const char* FileNameOf(const char* path);
// Whether path's file name ends in extension (with its dot, in lower
// case), in any case, after at least one character of its own.
bool HasExtension(const char* path, const char* extension);
