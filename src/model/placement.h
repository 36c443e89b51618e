// The rules of the block world: where a block may stand, when it may go,
// and the changes that placing and removing make to the model.
#pragma once

#include <cstdint>

#include "model/model.h"

bool CanPlace(int x, int y, int level, int ex, int ey);
bool HasStudsBelow(const ModelLayer& layer, int x, int y, int ex, int ey, int needed);
bool CanRemove(int x, int y, int level, int ex, int ey);
void PlaceBlock(Block block);
void PlaceLoadedBlock(Block block);
bool RemoveBlockAt(int x, int y, int level);  // false, changing nothing, for a free cell
void DeleteBlock(ModelLayer& layer, int k);
void DropFromDrawOrder(std::uint16_t* order, int n, int k);
bool TopmostBlockAt(int x, int y, Block& found);  // false when no block covers the cell
int StackHeightOver(int x, int y, int ex, int ey);
