// Reading an LDraw model (.ldr, .mpd with its submodels, or .dat) back into
// blocks. Every part line whose part is one of those that Vimo's LDraw
// export writes (without regard to case or to the part's mould letter:
// 3040, 3040a and 3040b alike), turned by quarter turns about the vertical
// and standing on the grid that most of the model's parts stand on, becomes
// that block, in the nearest of Vimo's colours (import/ldraw_colours.h).
// The meta line "0 !VIMO SHAPE <n>" that the export writes before a block
// whose part stands for two shapes names the shape of the next part line.
// A model that fits the baseplate keeps its places; one that does not is
// moved by whole cells to the middle of it; its lowest blocks stand on the
// baseplate. The blocks are placed level by level, in the order the file
// gives them, under the placing rules; the rest are left out and counted.
//
// The format is LDraw's File Format 1.0.2
// (https://www.ldraw.org/article/218.html): lines of type 0 (comments and
// meta commands), 1 (a part or submodel, with its colour, place and 3 x 3
// matrix) and 2 to 5 (lines, triangles, quads, optional lines), and the
// Multi-Part Document's "0 FILE" and "0 NOFILE" lines
// (https://www.ldraw.org/article/47.html); colour 16 is the colour of the
// line that uses the submodel (https://www.ldraw.org/article/299.html).
// Submodels are taken from the file alone, never from other files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file/file_io.h"

// What an import did with the part lines that the file places; a
// submodel's parts count once for each place the model uses it.
struct LdrawImportReport {
    std::int32_t partsRead;
    std::int32_t placed;
    std::int32_t otherParts;  // none of the parts that Vimo writes
    std::int32_t otherTurns;  // not turned by quarter turns about the vertical
    std::int32_t offGrid;     // off the grid of cells and levels
    std::int32_t refused;     // refused by the placing rules
    // Whole cells and levels by which the model was moved.
    std::int32_t movedX;
    std::int32_t movedY;
    std::int32_t movedLevels;

    std::int32_t LeftOut() const { return otherParts + otherTurns + offGrid + refused; }
};

constexpr std::uint32_t MaxLdrawFileBytes = 32u * 1024 * 1024;
constexpr int MaxLdrawSubmodels = 8192;
constexpr int MaxSubmodelDepth = 32;
constexpr std::int32_t MaxLdrawParts = 1000000;
constexpr std::int64_t MaxLdrawLinesRead = 50000000;  // lines of submodels counted at each use

namespace ldraw {

constexpr int MaxCandidates = 65536;
constexpr int SectionTableSize = 16384;

// A run of the file's bytes.
struct Text {
    const char* begin;
    std::size_t length;
};

// A Multi-Part Document section: a submodel, or the main model.
struct Section {
    Text name;
    std::size_t begin;  // offset of its first line
    std::size_t end;    // offset past its last line
    std::int32_t firstLine;
    std::int32_t hash;
    bool active;  // being walked now, by a line of its own or of a model it uses
};

// A part that becomes a block if it stands on the model's grid.
struct Candidate {
    std::int8_t shape;
    std::int8_t rotation;
    std::int8_t colour;
    double x;    // the lowest corner, LDraw X
    double z;    // the lowest corner, LDraw Z
    double top;  // -Y of the top
    bool onGrid;
    std::int32_t cellX;
    std::int32_t cellY;
    std::int32_t level;
};

}  // namespace ldraw

// Everything one import holds while it reads: the file's bytes, its
// sections, the candidates and the reason of a refusal, and the message
// that a refused file gets. About 37 MB: it lives in static storage, held
// by whoever imports (vimo-tool, a test).
struct LdrawImportRoom {
    char bytes[MaxLdrawFileBytes];
    std::size_t length;
    ldraw::Section sections[MaxLdrawSubmodels];
    int sectionCount;
    std::int16_t table[ldraw::SectionTableSize];  // section + 1 by name hash, 0 for none
    ldraw::Candidate candidates[ldraw::MaxCandidates];
    int candidateCount;
    std::int64_t linesRead;
    LdrawImportReport report;
    char why[256];
    bool failed;
    char message[400];
};

// Whether path names an LDraw file: .ldr, .mpd or .dat, in any case.
bool IsLdrawModelPath(const char* path);

// Reads the LDraw model in the open file into the model, in room: on
// success the model holds the blocks placed (it was cleared first, with its
// edit history) and the result is null. Otherwise the result is a message
// (which the room holds until its next import), the model is as it was,
// and report is left with zeros: "That is not an LDraw model Vimo can read:
// <why>." for a file that is not one, or CannotReadLdrawFile when the
// system could not read it.
const char* ImportLdrawModel(File& file, LdrawImportReport& report, LdrawImportRoom& room);
// The same for the file at path; CannotOpenForReading when it cannot be opened.
const char* ImportLdrawFile(const char* path, LdrawImportReport& report, LdrawImportRoom& room);

inline constexpr char CannotReadLdrawFile[] = "Cannot read the file";

// The report as one line: "312 parts read, 290 placed; 22 left out: 14
// other parts, 8 off the grid." (only the reasons that left parts out).
// Writes at most capacity bytes, NUL included; returns the length.
std::size_t DescribeLdrawImport(const LdrawImportReport& report, char* text, std::size_t capacity);
