// The building steps of a model: its levels from the bottom up, each in
// steps of a few new parts that lie together, so that a builder works in
// one area at a time and every part rests on the parts of earlier steps or
// on the baseplate. Every output that has steps (the building steps' page,
// the LDraw model) takes them from here.
//
// A level of at most partsPerStep blocks is one step. A larger level is
// cut up by growing each step from a first block: the blocks that touch
// the step come first, the one nearest the step's first block before the
// others; when none touches, the nearest block within NearbyCells cells;
// when none is that near, or the step holds partsPerStep blocks, the step
// ends. The next step begins at the block nearest to the last block of the
// step before (the first step of the model at the block nearest the
// baseplate's corner at cell 0, 0), so that each step starts near where
// the last ended, also from one level to the next. Ties go to the block
// earlier in its level's list: the same model always gets the same steps.
#pragma once

#include <cstdint>

#include "model/block.h"
#include "model/model.h"

constexpr int DefaultPartsPerStep = 8;
constexpr int MinPartsPerStep = 1;
constexpr int MaxPartsPerStep = 64;
// How far, in cells between their footprints, a block may lie from a step
// that it joins without touching it.
constexpr int NearbyCells = 3;
constexpr std::int32_t MaxPlannedBlocks = LevelCount * MaxLevelBlocks;

struct StepPlan {
    // The model's blocks in building order, step after step.
    Block blocks[MaxPlannedBlocks];
    // Where each step's blocks end in blocks; step s begins where s - 1 ends.
    std::int32_t ends[MaxPlannedBlocks];
    std::int32_t stepCount;
    std::int32_t partsPerStep;

    // The steps of built, at most partsPerStep (MinPartsPerStep to
    // MaxPartsPerStep) new parts each.
    void Make(const Model& built, int parts);

    std::int32_t BlockCount() const { return stepCount > 0 ? ends[stepCount - 1] : 0; }
    std::int32_t First(std::int32_t step) const { return step > 0 ? ends[step - 1] : 0; }
    std::int32_t Size(std::int32_t step) const { return ends[step] - First(step); }
    const Block* Parts(std::int32_t step) const { return blocks + First(step); }
    // The level (from 0) that step builds on.
    int Level(std::int32_t step) const { return blocks[First(step)].Level(); }
};
