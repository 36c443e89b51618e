// The steps of a model: on the dense and random test models and for a few
// step sizes, each step holds at most its number of parts, all on one
// level, lying together and resting on earlier steps, and the steps hold
// every block of the model once; on small hand-made levels, the steps are
// the areas a builder would take one after the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/compile_shapes.h"
#include "model/model.h"
#include "model/placement.h"
#include "steps/step_plan.h"
#include "support/test_models.h"

namespace {

StepPlan plan;  // 128 KB: out of the stack

struct Cells {
    std::int32_t x0, y0, x1, y1;
};

Cells CellsOf(Block b) {
    const CellExtents e = BlockExtents(b);
    return Cells{b.X(), b.Y(), b.X() + e.x, b.Y() + e.y};
}

// Cells between two footprints, the larger of the two ways (0: touching).
std::int32_t Apart(const Cells& a, const Cells& b) {
    const std::int32_t dx = std::max({0, b.x0 - a.x1, a.x0 - b.x1});
    const std::int32_t dy = std::max({0, b.y0 - a.y1, a.y0 - b.y1});
    return std::max(dx, dy);
}

// Whether the parts form one group when parts within NearbyCells of each
// other count as together.
bool LieTogether(const Block* parts, std::int32_t count) {
    std::vector<bool> reached(static_cast<std::size_t>(count), false);
    std::vector<std::int32_t> queue{0};
    reached[0] = true;
    for (std::size_t at = 0; at < queue.size(); ++at) {
        for (std::int32_t k = 0; k < count; ++k) {
            if (!reached[k] && Apart(CellsOf(parts[queue[at]]), CellsOf(parts[k])) <= NearbyCells) {
                reached[k] = true;
                queue.push_back(k);
            }
        }
    }
    return static_cast<std::int32_t>(queue.size()) == count;
}

std::vector<std::uint32_t> SortedBlocks(const Block* blocks, std::int32_t count) {
    std::vector<std::uint32_t> bits;
    for (std::int32_t k = 0; k < count; ++k) bits.push_back(blocks[k].bits);
    std::sort(bits.begin(), bits.end());
    return bits;
}

// Every rule that the steps of the global model must keep, checked
// against the model and the plan alone.
void ExpectSoundSteps(int parts, const char* name) {
    SCOPED_TRACE(std::string(name) + ", " + std::to_string(parts) + " a step");
    plan.Make(model, parts);
    // Which cells the earlier steps have covered, level by level.
    std::vector<std::vector<bool>> covered(LevelCount, std::vector<bool>(GridSize * GridSize, false));
    int lastLevel = 0;
    for (std::int32_t step = 0; step < plan.stepCount; ++step) {
        const Block* p = plan.Parts(step);
        const std::int32_t size = plan.Size(step);
        ASSERT_GE(size, 1) << "step " << step;
        ASSERT_LE(size, parts) << "step " << step;
        const int level = plan.Level(step);
        ASSERT_GE(level, lastLevel) << "levels go bottom up, step " << step;
        lastLevel = level;
        const ModelLayer& layer = model.layers[level];
        if (layer.count <= parts) {
            EXPECT_EQ(size, layer.count) << "a level that one step holds is one step, step " << step;
        } else {
            EXPECT_TRUE(LieTogether(p, size)) << "step " << step;
        }
        for (std::int32_t k = 0; k < size; ++k) {
            ASSERT_EQ(p[k].Level(), level) << "step " << step;
            const Cells c = CellsOf(p[k]);
            bool rests = level == 0;
            for (std::int32_t x = c.x0; x < c.x1 && !rests; ++x) {
                for (std::int32_t y = c.y0; y < c.y1 && !rests; ++y) rests = covered[level - 1][x * GridSize + y];
            }
            EXPECT_TRUE(rests) << "step " << step << " part " << k << " rests on no earlier step";
        }
        for (std::int32_t k = 0; k < size; ++k) {
            const Cells c = CellsOf(p[k]);
            for (std::int32_t x = c.x0; x < c.x1; ++x) {
                for (std::int32_t y = c.y0; y < c.y1; ++y) covered[level][x * GridSize + y] = true;
            }
        }
    }
    // The steps hold each block of the model once: the parts add up to its parts list.
    std::vector<Block> all;
    for (const ModelLayer& layer : model.layers) all.insert(all.end(), layer.blocks, layer.blocks + layer.count);
    EXPECT_EQ(SortedBlocks(plan.blocks, plan.BlockCount()),
              SortedBlocks(all.data(), static_cast<std::int32_t>(all.size())));
}

class StepPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        CompileShapes();
        ClearModel();
    }
    static void Put(int shape, int rotation, int x, int y, int level) {
        PlaceBlock(Block::Make(shape, rotation, 0, x, y, level));
    }
};

}  // namespace

TEST_F(StepPlanTest, TheTestModelsStepsKeepEveryRule) {
    for (const DenseModel& dense : denseModels) {
        dense.build();
        for (const int parts : {MinPartsPerStep, 3, DefaultPartsPerStep, MaxPartsPerStep}) {
            ExpectSoundSteps(parts, dense.name);
        }
    }
    BuildTypicalModel();
    ExpectSoundSteps(DefaultPartsPerStep, "typical");
}

TEST_F(StepPlanTest, TheFullModelTakesEightPartsAStep) {
    BuildUnitBoxModel();
    plan.Make(model, DefaultPartsPerStep);
    EXPECT_EQ(plan.stepCount, 2048);
    for (std::int32_t step = 0; step < plan.stepCount; ++step) ASSERT_EQ(plan.Size(step), 8) << step;
}

TEST_F(StepPlanTest, ARowIsBuiltFromOneEndToTheOther) {
    // 20 unit boxes in a row, from the corner: three steps along it, as
    // near the same size as they can be.
    for (int x = 0; x < 20; ++x) Put(0, 0, x, 0, 0);
    plan.Make(model, DefaultPartsPerStep);
    ASSERT_EQ(plan.stepCount, 3);
    const int expectedSizes[3] = {7, 7, 6};
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(plan.Size(step), expectedSizes[step]);
        std::vector<int> xs;
        for (std::int32_t k = 0; k < plan.Size(step); ++k) xs.push_back(plan.Parts(step)[k].X());
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k < xs.size(); ++k) EXPECT_EQ(xs[k], 7 * step + static_cast<int>(k)) << step;
    }
}

TEST_F(StepPlanTest, TheWallsOfAHouseAreTwoStepsALevel) {
    // Each course of the walls, 10 to 12 blocks in one ring with a door or
    // windows in it, is two steps that share it about evenly, none a
    // block or two left over; each level of the roof is one step.
    BuildSmallHouseModel();
    plan.Make(model, DefaultPartsPerStep);
    int steps[LevelCount] = {};
    for (std::int32_t step = 0; step < plan.stepCount; ++step) {
        ++steps[plan.Level(step)];
        if (plan.Level(step) < 4) {
            EXPECT_GE(plan.Size(step), 4) << "step " << step;
        }
    }
    for (int level = 0; level < 7; ++level) EXPECT_EQ(steps[level], level < 4 ? 2 : 1) << "level " << level;
}

TEST_F(StepPlanTest, AreasApartAreStepsOfTheirOwnAndASmallLevelIsOneStep) {
    // Level 0: two groups of five boxes at the two far corners; level 1:
    // two boxes, one on each group.
    for (int k = 0; k < 5; ++k) {
        Put(2, 0, 2 * k, 0, 0);
        Put(2, 0, 30 - 2 * k, 30, 0);
    }
    Put(0, 0, 0, 0, 1);
    Put(0, 0, 31, 31, 1);
    plan.Make(model, DefaultPartsPerStep);
    ASSERT_EQ(plan.stepCount, 3);
    EXPECT_EQ(plan.Size(0), 5);
    EXPECT_EQ(plan.Size(1), 5);
    EXPECT_EQ(plan.Size(2), 2);
    EXPECT_EQ(plan.Parts(0)[0].Y(), 0) << "the first step begins at the corner of cell 0, 0";
    for (std::int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(plan.Parts(0)[k].Y(), 0);
        EXPECT_EQ(plan.Parts(1)[k].Y(), 30);
    }
    EXPECT_EQ(plan.Level(2), 1);
    // The next level begins where the last step ended: at the far corner.
    EXPECT_EQ(plan.Parts(2)[0].X(), 31);

    ClearModel();
    plan.Make(model, DefaultPartsPerStep);
    EXPECT_EQ(plan.stepCount, 0);
    EXPECT_EQ(plan.BlockCount(), 0);
}
