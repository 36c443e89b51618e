// The rules of the block world: where a block may stand, when it may go,
// and the changes that placing and removing make to the model.
#pragma once

#include <cstdint>

#include "model/model.h"

bool CanPlace(int x, int y, int level, int ex, int ey);
bool HasStudsBelow(const ModelLayer& layer, int x, int y, int ex, int ey, int needed);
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
