// Cutting the levels into steps: the blocks of a level grouped by the
// blocks they touch, the groups and the blocks within each in the order of
// a Hilbert curve over the baseplate, and the steps cut from that order.
#include "steps/step_plan.h"

#include <algorithm>

#include "base/assert.h"

namespace {

// The cells x0 <= x < x1, y0 <= y < y1 of a block.
struct Footprint {
    std::int32_t x0, y0, x1, y1;
};

Footprint FootprintOf(Block block) {
    const CellExtents extents = BlockExtents(block);
    return Footprint{block.X(), block.Y(), block.X() + extents.x, block.Y() + extents.y};
}

// The cells between two footprints, the larger of the two ways: 0 when
// they touch (along a side or at a corner).
std::int32_t Gap(const Footprint& a, const Footprint& b) {
    std::int32_t dx = b.x0 - a.x1 > a.x0 - b.x1 ? b.x0 - a.x1 : a.x0 - b.x1;
    std::int32_t dy = b.y0 - a.y1 > a.y0 - b.y1 ? b.y0 - a.y1 : a.y0 - b.y1;
    dx = dx > 0 ? dx : 0;
    dy = dy > 0 ? dy : 0;
    return dx > dy ? dx : dy;
}

// The place of cell (x, y) on the Hilbert curve that runs through the 32 x
// 32 cells from cell 0, 0 to cell 31, 0, each cell next to the one before
// (the curve's usual construction, as in "Hilbert curve", Wikipedia: the
// conversion of (x, y) to d).
std::uint32_t HilbertPlace(std::uint32_t x, std::uint32_t y) {
    std::uint32_t d = 0;
    for (std::uint32_t s = GridSize / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) != 0 ? 1 : 0;
        const std::uint32_t ry = (y & s) != 0 ? 1 : 0;
        d += s * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = s - 1 - (x & (s - 1));
                y = s - 1 - (y & (s - 1));
            }
            const std::uint32_t t = x;
            x = y;
            y = t;
        }
        x &= s - 1;
        y &= s - 1;
    }
    return d;
}

constexpr std::uint32_t CurvePlaces = GridSize * GridSize;

// One level cut into steps.
struct LevelCutter {
    const ModelLayer& layer;
    StepPlan& plan;
    Footprint feet[MaxLevelBlocks];
    std::int32_t group[MaxLevelBlocks];      // the group of touching blocks of each block
    std::int32_t groupSize[MaxLevelBlocks];  // by the group's first block
    std::uint32_t groupPlace[MaxLevelBlocks];
    std::uint32_t place[MaxLevelBlocks];  // on the curve, or its reverse
    std::uint16_t order[MaxLevelBlocks];  // the level's blocks by group, then by place
    bool taken[MaxLevelBlocks];           // by place in the order: in a step

    LevelCutter(const ModelLayer& l, StepPlan& p, bool reversed) : layer(l), plan(p) {
        for (std::int32_t k = 0; k < layer.count; ++k) {
            feet[k] = FootprintOf(layer.blocks[k]);
            // A cell of the block's own, near its middle.
            const std::uint32_t h = HilbertPlace(static_cast<std::uint32_t>(feet[k].x0 + feet[k].x1) / 2,
                                                 static_cast<std::uint32_t>(feet[k].y0 + feet[k].y1) / 2);
            place[k] = reversed ? CurvePlaces - 1 - h : h;
            group[k] = k;
        }
        GroupTouching();
        for (std::int32_t k = 0; k < layer.count; ++k) {
            groupSize[k] = 0;
            groupPlace[k] = CurvePlaces;
        }
        for (std::int32_t k = 0; k < layer.count; ++k) {
            const std::int32_t g = Root(k);
            group[k] = g;
            ++groupSize[g];
            groupPlace[g] = place[k] < groupPlace[g] ? place[k] : groupPlace[g];
        }
        for (std::int32_t k = 0; k < layer.count; ++k) order[k] = static_cast<std::uint16_t>(k);
        std::sort(order, order + layer.count, [this](std::uint16_t a, std::uint16_t b) {
            const std::uint32_t ga = groupPlace[group[a]], gb = groupPlace[group[b]];
            return ga != gb ? ga < gb : place[a] < place[b];
        });
    }

    std::int32_t Root(std::int32_t k) {
        while (group[k] != k) k = group[k] = group[group[k]];
        return k;
    }

    // Joins each block with those whose cells lie next to its own, through
    // the level's grid of block numbers.
    void GroupTouching() {
        for (std::int32_t k = 0; k < layer.count; ++k) {
            const Footprint& f = feet[k];
            for (std::int32_t x = f.x0 - 1; x <= f.x1; ++x) {
                for (std::int32_t y = f.y0 - 1; y <= f.y1; ++y) {
                    if (x < 0 || y < 0 || x >= GridSize || y >= GridSize) continue;
                    const std::int32_t number = layer.grid[x][y];
                    if (number == 0 || number - 1 == k) continue;
                    const std::int32_t a = Root(k), b = Root(number - 1);
                    if (a != b) group[a < b ? b : a] = a < b ? a : b;
                }
            }
        }
    }

    // Whether block k lies within NearbyCells of a block of the step being made.
    bool NearStep(std::int32_t k) const {
        const std::int32_t first = plan.First(plan.stepCount);
        for (std::int32_t s = first; s < plan.ends[plan.stepCount]; ++s) {
            if (Gap(FootprintOf(plan.blocks[s]), feet[k]) <= NearbyCells) return true;
        }
        return false;
    }

    void Take(std::int32_t k) { plan.blocks[plan.ends[plan.stepCount]++] = layer.blocks[k]; }

    // The level's steps.
    void Cut() {
        if (layer.count <= plan.partsPerStep) {
            // A level that one step holds is one step, however far apart its blocks.
            plan.ends[plan.stepCount] = plan.BlockCount();
            for (std::int32_t at = 0; at < layer.count; ++at) Take(order[at]);
            ++plan.stepCount;
            return;
        }
        for (std::int32_t at = 0; at < layer.count; ++at) taken[at] = false;
        const std::int32_t first = plan.stepCount;
        for (std::int32_t at = 0; at < layer.count;) {
            Step(at);
            while (at < layer.count && taken[at]) ++at;
        }
        JoinSmallSteps(first);
    }

    // Whether a block of step a lies within NearbyCells of one of step b.
    bool StepsNear(std::int32_t a, std::int32_t b) const {
        for (std::int32_t i = plan.First(a); i < plan.ends[a]; ++i) {
            for (std::int32_t j = plan.First(b); j < plan.ends[b]; ++j) {
                if (Gap(FootprintOf(plan.blocks[i]), FootprintOf(plan.blocks[j])) <= NearbyCells) return true;
            }
        }
        return false;
    }

    // Each step of the level from first on that fits into the step before
    // it, and lies near it, joins it: what a group leaves over when its
    // last blocks lie apart from one another.
    void JoinSmallSteps(std::int32_t first) {
        for (std::int32_t step = first + 1; step < plan.stepCount;) {
            if (plan.Size(step - 1) + plan.Size(step) > plan.partsPerStep || !StepsNear(step - 1, step)) {
                ++step;
                continue;
            }
            for (std::int32_t k = step - 1; k + 1 < plan.stepCount; ++k) plan.ends[k] = plan.ends[k + 1];
            --plan.stepCount;
        }
    }

    // The place of the order where group g's blocks end, from at on.
    std::int32_t GroupEnd(std::int32_t at, std::int32_t g) const {
        while (at < layer.count && group[order[at]] == g) ++at;
        return at;
    }

    void TakeAt(std::int32_t at) {
        taken[at] = true;
        Take(order[at]);
    }

    // One step from place at of the order, the first whose block is left.
    void Step(std::int32_t at) {
        const std::int32_t most = plan.partsPerStep;
        plan.ends[plan.stepCount] = plan.BlockCount();
        // A group larger than a step is cut into steps of about the same
        // size, each the group's first block left and those that lie near
        // the step, in the curve's order.
        const std::int32_t g = group[order[at]];
        const std::int32_t end = GroupEnd(at, g);
        std::int32_t rest = 0;
        for (std::int32_t k = at; k < end; ++k) rest += taken[k] ? 0 : 1;
        const std::int32_t steps = (rest + most - 1) / most;
        const std::int32_t size = (rest + steps - 1) / steps;
        TakeAt(at);
        std::int32_t count = 1;
        for (bool found = true; found && count < size;) {
            found = false;
            for (std::int32_t k = at + 1; k < end && !found; ++k) {
                if (taken[k] || !NearStep(order[k])) continue;
                TakeAt(k);
                ++count;
                found = true;
            }
        }
        // Whole groups nearby join the step, once its group is done, while
        // it has room for them.
        std::int32_t next = end;
        if (count == rest) {
            while (next < layer.count && count + groupSize[group[order[next]]] <= most && NearStep(order[next])) {
                const std::int32_t after = GroupEnd(next, group[order[next]]);
                for (; next < after; ++next, ++count) TakeAt(next);
            }
        }
        ++plan.stepCount;
    }
};

}  // namespace

void StepPlan::Make(const Model& built, int parts) {
    VIMO_ASSERT(parts >= MinPartsPerStep && parts <= MaxPartsPerStep);
    partsPerStep = parts;
    stepCount = 0;
    bool reversed = false;
    for (const ModelLayer& layer : built.layers) {
        if (layer.count == 0) continue;
        // About 39 KB: the stack holds it for the one level.
        LevelCutter cutter(layer, *this, reversed);
        cutter.Cut();
        reversed = !reversed;
    }
}
