// The levels the model view shows: level 0 and those above it up to the
// highest shown one. The levels above that are cut away, out of the way of
// the blocks inside: they are not drawn, the cursor and the surface ray pass
// through them, and no block lands on them. Their blocks stay in the model,
// in the file and in its picture, and count for the placing rules as always.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/model.h"

struct ShownLevels {
    std::int32_t count = LevelCount;  // levels 0 to count - 1 are shown, 1 to 16 of them

    bool IsShown(std::int32_t level) const { return level >= 0 && level < count; }
    bool AllShown() const { return count >= LevelCount; }

    // Cut Away Above: the highest shown level that holds blocks goes, with
    // everything above it; level 0 always stays. False, changing nothing,
    // when no level above 0 that holds blocks is shown.
    bool CutAway(const Model& store);
    bool CanCutAway(const Model& store) const;
    // Show More Levels: one more level; once every level that holds blocks
    // is shown, all are, the empty ones above them too. False when all are.
    bool ShowMore(const Model& store);
    bool ShowAll();  // false when all are shown already

    // "Levels 0–N shown of 0–15" (N the highest shown level) while levels are
    // hidden, else the empty text; cut off at capacity.
    void DescribeShown(char* text, std::size_t capacity) const;
};

// The highest level that holds a block, or -1 for an empty model.
std::int32_t HighestUsedLevel(const Model& store);
