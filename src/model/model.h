// The one model: 16 levels of a 32 x 32 baseplate, each with its block list,
// a grid of block numbers and four back-to-front draw orders.
#pragma once

#include <cstdint>

#include "catalogue/block_shapes.h"
#include "model/block.h"

constexpr int GridSize = 32;
constexpr int LevelCount = 16;
constexpr int MaxLevelBlocks = 1024;

struct ModelLayer {
    std::uint16_t grid[GridSize][GridSize];  // [x][y]: block number, 0 for a free cell
    std::uint16_t drawOrders[4][MaxLevelBlocks];
    Block blocks[MaxLevelBlocks];
    std::int32_t count;
};

// Told when the model is emptied (ClearModel): the edit history, whose
// steps belong to the model that is gone.
struct ModelObserver {
    virtual void OnModelCleared() = 0;

protected:
    ~ModelObserver() = default;
};

// Whether the model has changed since it was opened or saved is not kept
// here: the edit history answers it (EditHistory::IsModified).
struct Model {
    ModelLayer layers[LevelCount];
    ModelObserver* observer;  // kept by ClearModel; the edit history's owner makes it that history
};

extern Model model;

// Empties every level and tells the observer (the edit history starts afresh:
// the empty model counts as saved).
void ClearModel();
std::int32_t TotalBlockCount();
CellExtents BlockExtents(Block block);
std::int32_t BlockExtentX(Block block);
std::int32_t BlockExtentY(Block block);
char BlockCellAt(Block block, int x, int y);
char CellAt(const ModelLayer& layer, int x, int y);
void AppendBlock(ModelLayer& layer, Block block, int ex, int ey);
