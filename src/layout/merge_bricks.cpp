// Merge Bricks: the boxes taken out of a copy of the model, their cells laid
// out on what is left, and the change made as one step.
#include "layout/merge_bricks.h"

#include <algorithm>

#include "model/edit_history.h"

bool IsBox(Block block) {
    if (block.Shape() >= ShapeCount) return false;
    const BlockShape& shape = blockShapes[block.Shape()];
    return shape.isPlainBox && !shape.hasStudlessCells;
}

MergeResult BrickMerge::Merge(EditHistory& history, const Block* group, std::int32_t count, std::int32_t shownLevels,
                              Block* result) {
    std::int32_t n = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        if (IsBox(group[k]) && group[k].Level() < shownLevels) boxes[n++] = group[k];
    }
    const MergeResult nothing{MergeOutcome::NothingToMerge, NoRefusal, 0};
    if (n == 0) return nothing;

    // The model without the boxes, each taken out from the back of its
    // level's list so that the others keep their numbers until their turn.
    base = model;
    target.Clear();
    std::sort(boxes, boxes + n, [](Block a, Block b) {
        return model.layers[a.Level()].grid[a.X()][a.Y()] > model.layers[b.Level()].grid[b.X()][b.Y()];
    });
    for (std::int32_t k = 0; k < n; ++k) {
        const Block b = boxes[k];
        ModelLayer& layer = base.layers[b.Level()];
        DeleteBlock(layer, layer.grid[b.X()][b.Y()]);
        const CellExtents e = BlockExtents(b);
        for (int i = 0; i < e.x; ++i) {
            for (int j = 0; j < e.y; ++j) target.SetCell(b.Level(), b.X() + i, b.Y() + j, b.Colour());
        }
    }

    // The same cells in the same colours: no supports, no fill, and every
    // cell seen (the target's cells all count as seen until FindInside).
    LayoutOptions options;
    options.supports = false;
    options.insideFreedom = false;
    options.replaced = boxes;
    options.replacedCount = n;
    layout.work.greedyPlans = false;
    layout.work.freeTilings = false;
    layout.Lay(target, options, &base);
    if (layout.leftOut > 0) {
        // Not reached: each level's own boxes are a tiling that holds all.
        return MergeResult{MergeOutcome::Refused, Refusal{PlacingRule::NoSupport, 0, 0, 0}, 0};
    }
    if (layout.count < n) joining.Join(layout, target, n - layout.count);
    for (std::int32_t k = 0; k < layout.count; ++k) added[k] = layout.bricks[k].block;
    const std::int32_t m = layout.count;

    // Nothing to merge when the layout is the boxes themselves.
    std::sort(added, added + m, [](Block a, Block b) { return a.bits < b.bits; });
    std::sort(boxes, boxes + n, [](Block a, Block b) { return a.bits < b.bits; });
    if (m == n && std::equal(added, added + m, boxes)) return nothing;

    if (!history.RecordStep(boxes, n, added, m)) {
        return MergeResult{MergeOutcome::Refused, history.refusal, 0};
    }
    std::copy(added, added + m, result);
    return MergeResult{MergeOutcome::Merged, NoRefusal, m};
}
