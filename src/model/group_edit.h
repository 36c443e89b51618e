// Operations on a group of the model's blocks, each one step of the edit
// history it is given, made whole or not at all: deleting, moving, turning, mirroring
// and repainting the group, and placing a group held apart from the model
// (a paste). Each takes the group's blocks as the model holds them and
// returns NoRefusal when it was done, or the placing rule that refused it
// and where, having changed nothing. On success, result[k] (room for count
// blocks) holds group[k] as it now stands, so that a selection can follow
// the group.
//
// Levels from shownLevels up are hidden: no block may come to stand there.
#pragma once

#include <cstdint>

#include "catalogue/shape_mirrors.h"
#include "model/block_group.h"
#include "model/edit_history.h"
#include "model/placement.h"

Refusal DeleteGroup(EditHistory& history, const Block* group, std::int32_t count);
// By dx, dy cells and dlevel levels.
Refusal MoveGroup(EditHistory& history, const Block* group, std::int32_t count, std::int32_t dx, std::int32_t dy,
                  std::int32_t dlevel, std::int32_t shownLevels, Block* result);
// A quarter turn within the group's footprint, keeping its lowest corner.
Refusal TurnGroup(EditHistory& history, const Block* group, std::int32_t count, Block* result);
// Across the middle of the group's footprint; a block whose shape has no
// mirror image in the table refuses it.
Refusal MirrorGroup(EditHistory& history, const Block* group, std::int32_t count, MirrorAxis axis, Block* result,
                    const MirrorTable& mirrors = shapeMirrors);
// Every block takes the colour; a group already in it is left alone, and
// that is no step.
Refusal PaintGroup(EditHistory& history, const Block* group, std::int32_t count, std::int32_t colour, Block* result);
// The group with its lowest corner at cell (x, y) of level (which may lie
// outside the baseplate, and is then refused).
Refusal PlaceGroup(EditHistory& history, const BlockGroup& group, std::int32_t x, std::int32_t y, std::int32_t level,
                   std::int32_t shownLevels, Block* result);

// Whether PlaceGroup would place the group there, judged by the history's
// placing rules, without placing it; result as for PlaceGroup.
Refusal CheckPlaceGroup(EditHistory& history, const BlockGroup& group, std::int32_t x, std::int32_t y,
                        std::int32_t level, std::int32_t shownLevels, Block* result);

// The level at which a group held apart lands with its lowest corner over
// cell (x, y) when it is let down from above: on the highest block under
// any of its blocks, as the build cursor lands on the columns under it,
// counting only the levels below shownLevels.
std::int32_t LandingLevel(const BlockGroup& group, std::int32_t x, std::int32_t y,
                          std::int32_t shownLevels = LevelCount);
