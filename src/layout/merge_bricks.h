// Merge Bricks: the boxes of a group (those on shown levels) become the
// layout of the cells they hold, in the same cells and colours, as one
// step of the edit history it is given; every other block stays as it is, and the
// blocks that rest on the boxes keep resting on the same studs.
//
// Each level's new bricks are the weighed layout's (brick_layout.h) on the
// model without the boxes, never more of them than the level's boxes were
// (those are among the tilings weighed), so the merge holds every cell.
// Then, as the import does, levels are tiled again where that joins the
// pieces around them into fewer (piece_joining.h: a wall stacked brick on
// brick is bonded), spending at most the bricks that the layout saved, so
// that the merge is never more bricks than the boxes were.
#pragma once

#include <cstdint>

#include "layout/brick_layout.h"
#include "layout/piece_joining.h"
#include "model/block_group.h"
#include "model/edit_history.h"
#include "model/placement.h"

inline constexpr char NoBoxesToMerge[] = "The selection holds no boxes that can merge.";

enum class MergeOutcome : std::uint8_t {
    Merged,
    NothingToMerge,  // no boxes on shown levels, or their layout is the boxes themselves
    Refused,         // the placing rules refuse the step (refusal says which and where)
};

struct MergeResult {
    MergeOutcome outcome;
    Refusal refusal;
    std::int32_t count;  // the new bricks, in result
};

// The work of a merge: a copy of the model without the boxes, the cells to
// lay, their layout and the joining of its pieces. About 1.5 MB: keep it in
// static storage.
struct BrickMerge {
    Model base;
    LayoutTarget target;
    BrickLayout layout;
    PieceJoining joining;
    Block boxes[MaxGroupBlocks];
    Block added[MaxGroupBlocks];

    // Merges the boxes among group's blocks (as the model holds them) on
    // levels 0 to shownLevels - 1, as one step of history; on success
    // result (room for count blocks) holds the new bricks, so that a
    // selection can follow them.
    MergeResult Merge(EditHistory& history, const Block* group, std::int32_t count, std::int32_t shownLevels,
                      Block* result);
};

// A box: a shape whose cells all have studs and whose faces are its box's.
bool IsBox(Block block);
