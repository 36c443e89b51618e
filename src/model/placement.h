// The rules of the block world: where a block may stand, when it may go,
// and the changes that placing and removing make to the model.
#pragma once

#include <cstdint>

#include "model/model.h"

// The placing rule that refuses an edit, and where: the cell and level at
// which it is broken (for a block off the baseplate or above the top level,
// the block's own lowest cell and level, which then lie outside the ranges).
enum class PlacingRule : std::uint8_t {
    None,
    OutsideBaseplate,
    BelowBaseplate,
    AboveTopLevel,
    CellTaken,
    NoSupport,
    LevelFull,
    RestsOnStuds,   // a block of the level above covers one of its studs
    NoBlock,        // no block has its lowest cell and extents there
    NoMirrorImage,  // a mirror would need a shape the catalogue lacks
    HiddenLevel,    // the level is hidden in the view
};

struct Refusal {
    PlacingRule rule;
    std::int32_t x;
    std::int32_t y;
    std::int32_t level;

    bool Refused() const { return rule != PlacingRule::None; }
};

constexpr Refusal NoRefusal{PlacingRule::None, 0, 0, 0};

// The rule that refuses a block of extents ex x ey at (x, y) on level, or
// NoRefusal: on the baseplate, below level 16, on free cells of a level that
// has room, over at least one stud unless on level 0. CanPlace asks the same.
Refusal WhyNotPlace(int x, int y, int level, int ex, int ey);
bool CanPlace(int x, int y, int level, int ex, int ey);
bool HasStudsBelow(const ModelLayer& layer, int x, int y, int ex, int ey, int needed);
// The rule that refuses taking away the block whose lowest cell is (x, y)
// on level, with those turned extents: none is there, or a block of the
// level above covers one of its studs. CanRemove asks the same.
// The block on level whose lowest cell is (x, y) and whose extents are
// ex by ey; false when there is none.
bool BlockWithFootprint(int x, int y, int level, int ex, int ey, Block& found);
Refusal WhyNotRemove(int x, int y, int level, int ex, int ey);
bool CanRemove(int x, int y, int level, int ex, int ey);
// Edits past the edit history, which build a model (the file reader, tools,
// tests); the program's own edits are the history's (edit_history.h).
void PlaceBlock(Block block);
void PlaceLoadedBlock(Block block);
bool RemoveBlockAt(int x, int y, int level);  // false, changing nothing, for a free cell
void DeleteBlock(ModelLayer& layer, int k);
void DropFromDrawOrder(std::uint16_t* order, int n, int k);
// Each looks only at the levels below levels (all of them by default).
bool TopmostBlockAt(int x, int y, Block& found, int levels = LevelCount);  // false when no block covers the cell
int StackHeightOver(int x, int y, int ex, int ey, int levels = LevelCount);

// Putting a block at, and taking it from, a given place (0-based) in its
// level's block list, as undo and redo need: the grid is renumbered and the
// level's draw orders rebuilt. Each refuses, changing nothing, when the
// placing rules do not allow it; TakeOutBlockAt also when the block at that
// place is not the one given.
bool InsertBlockAt(Block block, int position);
bool TakeOutBlockAt(Block block, int position);
// The same changes to the block list and the grid alone, without the
// placing rules and without rebuilding the level's draw orders, for a step
// of many blocks whose rules were checked as a whole; the caller rebuilds
// the draw orders of every level it changed. Each refuses, changing
// nothing, where the list and grid cannot take the change: a place outside
// the list, a full level or cells not free (insert), another block at that
// place or not on its cells (take out).
bool InsertIntoList(Block block, int position);
bool TakeOutOfList(Block block, int position);
