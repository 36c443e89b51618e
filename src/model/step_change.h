// What one step of the edit history did to the model, told to whoever keeps
// a record of the model's changes (the edit journal).
//
// A step takes blocks away and adds blocks, each at a place (0-based) in its
// level's block list: first the taken blocks, in their order, each from the
// place it had when its turn came, then the added blocks, in their order,
// each put at its place. A placement adds one block, a removal takes one
// away; undoing a step tells the opposite change, and a step over many
// blocks tells them all in one change.
#pragma once

#include <cstdint>

#include "model/block.h"

struct PlacedBlock {
    Block block;
    std::uint16_t position;
};

struct StepChange {
    const PlacedBlock* taken;
    std::int32_t takenCount;
    const PlacedBlock* added;
    std::int32_t addedCount;
    bool atSavedState;  // the model is now the one last opened or saved
};

// Told of every step once it is done, before the history returns.
struct EditObserver {
    virtual void OnStepApplied(const StepChange& change) = 0;

protected:
    ~EditObserver() = default;
};
