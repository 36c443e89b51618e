// How many blocks of each shape and colour a model, or one of its levels, holds.
#pragma once

#include <cstdint>

#include "catalogue/block_shapes.h"
#include "model/block.h"
#include "model/model.h"

struct PartsCount {
    std::int32_t counts[ShapeCount][BlockColourCount];

    // Clears the counts, then counts the blocks of levels first to last.
    void CountLevels(const Model& counted, int first, int last);
    void CountModel(const Model& counted) { CountLevels(counted, 0, LevelCount - 1); }
    // Clears the counts, then counts count blocks.
    void CountBlocks(const Block* blocks, std::int32_t count);
    std::int32_t Total() const;
    // How many different shape and colour pairs are in use.
    std::int32_t Kinds() const;
};
