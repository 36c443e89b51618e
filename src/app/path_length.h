// How long a path is as the system counts it: in UTF-16 code units, the
// program's paths being UTF-8. And how long the full path is that a file
// dialog makes of a name typed in it, before it checks anything.
#pragma once

#include <cstdint>

// The longest path a document may have, in UTF-16 units: the most that the
// system's file calls and file dialogs take without long-path support (a
// buffer of 260 with its closing NUL). PathCapacity holds any such path.
constexpr std::uint32_t MaxPathUnits = 259;
// The bytes of a document's path with its NUL, as the document, its recent
// files and its dialogs keep it (UTF-8: at most three bytes a unit).
constexpr std::uint32_t PathCapacity = 1024;
static_assert(3 * MaxPathUnits < PathCapacity, "a document's path holds the longest path the system takes");

// The UTF-16 units of UTF-8 text: one for each character, two for one beyond
// U+FFFF. A byte that begins or continues no character counts one, as the
// character that replaces it does.
std::uint32_t Utf16Length(const char* text);

// The units of the path a file dialog builds from the name typed in it and
// the folder it shows: a name with a drive ("C:\a.bmp", "C:a.bmp") as it
// is, one from the root ("\a.bmp", "\\server\share\a.bmp") after the
// folder's drive, any other in the folder, after a separator. A name whose
// last part has no extension gets the default one (without its dot) and a
// dot; a dot followed by a space or a separator is no extension.
std::uint32_t DialogPathUnits(const char* folder, const char* typed, const char* defaultExtension);
