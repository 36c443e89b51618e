// Group operations: each block of the group is moved, turned, mirrored or
// repainted relative to the group's footprint; the new places are checked
// against the baseplate and the levels before they are packed into blocks,
// and the edit history then judges and makes the change as one step.
#include "model/group_edit.h"

#include "model/selection.h"

namespace {

// A block's new place, before it is known to lie on the baseplate.
Refusal WhyNotStand(const GroupBlock& block, std::int32_t x, std::int32_t y, std::int32_t level,
                    std::int32_t shownLevels) {
    const std::int32_t bx = block.x + x;
    const std::int32_t by = block.y + y;
    const std::int32_t bl = block.level + level;
    if (block.shape == NoMirrorShape) return Refusal{PlacingRule::NoMirrorImage, bx, by, bl};
    const CellExtents e = block.Extents();
    if (bx < 0 || by < 0 || bx + e.x > GridSize || by + e.y > GridSize) {
        return Refusal{PlacingRule::OutsideBaseplate, bx, by, bl};
    }
    if (bl < 0) return Refusal{PlacingRule::BelowBaseplate, bx, by, bl};
    if (bl >= LevelCount) return Refusal{PlacingRule::AboveTopLevel, bx, by, bl};
    if (bl >= shownLevels) return Refusal{PlacingRule::HiddenLevel, bx, by, bl};
    return NoRefusal;
}

// The group's blocks relative to its lowest corner, changed by change,
// then put back at (x, y, level) and made one step with the old ones taken.
template <typename Change>
Refusal ChangeGroup(EditHistory& history, const Block* group, std::int32_t count, std::int32_t x, std::int32_t y,
                    std::int32_t level, std::int32_t shownLevels, Block* result, const Change& change) {
    if (count == 0) return NoRefusal;
    const GroupBounds bounds = BoundsOf(group, count);
    for (std::int32_t k = 0; k < count; ++k) {
        const GroupBlock moved = change(RelativeBlock(group[k], bounds.x0, bounds.y0, bounds.level0), bounds);
        const Refusal refusal = WhyNotStand(moved, bounds.x0 + x, bounds.y0 + y, bounds.level0 + level, shownLevels);
        if (refusal.Refused()) return refusal;
        result[k] = AbsoluteBlock(moved, bounds.x0 + x, bounds.y0 + y, bounds.level0 + level);
    }
    if (!history.RecordStep(group, count, result, count)) return history.refusal;
    return NoRefusal;
}

}  // namespace

Refusal DeleteGroup(EditHistory& history, const Block* group, std::int32_t count) {
    if (count == 0 || history.RecordStep(group, count, nullptr, 0)) return NoRefusal;
    return history.refusal;
}

Refusal MoveGroup(EditHistory& history, const Block* group, std::int32_t count, std::int32_t dx, std::int32_t dy,
                  std::int32_t dlevel, std::int32_t shownLevels, Block* result) {
    return ChangeGroup(history, group, count, dx, dy, dlevel, shownLevels, result,
                       [](const GroupBlock& b, const GroupBounds&) { return b; });
}

Refusal TurnGroup(EditHistory& history, const Block* group, std::int32_t count, Block* result) {
    return ChangeGroup(history, group, count, 0, 0, 0, LevelCount, result,
                       [](const GroupBlock& b, const GroupBounds& bounds) { return b.TurnedIn(bounds.SizeX()); });
}

Refusal MirrorGroup(EditHistory& history, const Block* group, std::int32_t count, MirrorAxis axis, Block* result,
                    const MirrorTable& mirrors) {
    return ChangeGroup(history, group, count, 0, 0, 0, LevelCount, result,
                       [axis, &mirrors](const GroupBlock& b, const GroupBounds& bounds) {
                           return b.MirroredIn(axis, axis == MirrorAxis::X ? bounds.SizeX() : bounds.SizeY(), mirrors);
                       });
}

Refusal PaintGroup(EditHistory& history, const Block* group, std::int32_t count, std::int32_t colour, Block* result) {
    for (std::int32_t k = 0; k < count; ++k) {
        const Block b = group[k];
        result[k] = Block::Make(b.Shape(), b.Rotation(), colour, b.X(), b.Y(), b.Level());
    }
    // Only the blocks of another colour change; the rest keep their places
    // in the lists. When none changes there is no step and no refusal.
    if (history.RecordChangedBlocks(group, result, count)) return NoRefusal;
    return history.refusal;
}

namespace {

// The group's blocks at (x, y, level) into result, or why one cannot be there.
Refusal PlaceGroupBlocks(const BlockGroup& group, std::int32_t x, std::int32_t y, std::int32_t level,
                         std::int32_t shownLevels, Block* result) {
    for (std::int32_t k = 0; k < group.count; ++k) {
        const Refusal refusal = WhyNotStand(group.blocks[k], x, y, level, shownLevels);
        if (refusal.Refused()) return refusal;
        result[k] = AbsoluteBlock(group.blocks[k], x, y, level);
    }
    return NoRefusal;
}

}  // namespace

Refusal PlaceGroup(EditHistory& history, const BlockGroup& group, std::int32_t x, std::int32_t y, std::int32_t level,
                   std::int32_t shownLevels, Block* result) {
    const Refusal refusal = PlaceGroupBlocks(group, x, y, level, shownLevels, result);
    if (refusal.Refused()) return refusal;
    if (group.count == 0 || history.RecordStep(nullptr, 0, result, group.count)) return NoRefusal;
    return history.refusal;
}

Refusal CheckPlaceGroup(EditHistory& history, const BlockGroup& group, std::int32_t x, std::int32_t y,
                        std::int32_t level, std::int32_t shownLevels, Block* result) {
    const Refusal refusal = PlaceGroupBlocks(group, x, y, level, shownLevels, result);
    if (refusal.Refused() || group.count == 0) return refusal;
    return history.rules.Check(nullptr, 0, result, group.count);
}

std::int32_t LandingLevel(const BlockGroup& group, std::int32_t x, std::int32_t y, std::int32_t shownLevels) {
    std::int32_t landing = 0;
    for (std::int32_t k = 0; k < group.count; ++k) {
        const GroupBlock& b = group.blocks[k];
        const CellExtents e = b.Extents();
        const std::int32_t level = StackHeightOver(x + b.x, y + b.y, e.x, e.y, shownLevels) - b.level;
        if (level > landing) landing = level;
    }
    return landing;
}
