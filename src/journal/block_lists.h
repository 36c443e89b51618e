// The model's blocks as plain lists, level by level, without grids or draw
// orders: what a journal writes as its base, and what reading one replays
// the steps on before the model is built from it.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "model/step_change.h"

struct BlockLists {
    Block blocks[LevelCount][MaxLevelBlocks];
    std::int32_t counts[LevelCount];

    void Clear();
    void TakeFromModel();
    std::int32_t Total() const;
    // Adds a block at the end of its level's list; false for a full level or
    // a number that is no block.
    bool Append(Block block);
    // Takes the block from its place, where it must stand; puts a block at
    // its place, moving those from there on one up.
    bool TakeAt(const PlacedBlock& placed);
    bool PutAt(const PlacedBlock& placed);
    // Does the change as the step did it, or takes it back; false, with the
    // lists as they were, when it does not fit them.
    bool Apply(const StepChange& change);
    bool Undo(const StepChange& change);
    // Replaces the model with these blocks, level 0 first, under the placing
    // rules; returns how many of them the rules refused.
    std::int32_t PutIntoModel() const;
};
