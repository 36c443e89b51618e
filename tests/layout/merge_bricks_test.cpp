// Merge Bricks: the boxes of a selection laid out anew in the same cells
// and colours as one step of the edit history, the other blocks as they
// were, and the refusals when there is nothing to merge.
#include <vector>

#include "layout/merge_bricks.h"
#include "layout_fixture.h"
#include "model/edit_history.h"
#include "model/placement.h"
#include "support/same_levels.h"

namespace {

BrickMerge& Merger() {
    static BrickMerge merge;
    return merge;
}

// What covers each cell: its colour and whether it has a stud, per level;
// -1 for a free cell.
std::vector<int> CellsOf(const Model& m) {
    std::vector<int> cells;
    for (const ModelLayer& layer : m.layers) {
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                const int k = layer.grid[x][y];
                cells.push_back(k == 0 ? -1 : layer.blocks[k - 1].Colour() * 2 + (CellAt(layer, x, y) == 'o'));
            }
        }
    }
    return cells;
}

// Pieces of the model: blocks joined where one covers a cell of another on
// the level below or above.
int PiecesOf(const Model& m) {
    std::vector<int> parent;
    std::vector<int> first(LevelCount + 1, 0);
    for (int level = 0; level < LevelCount; ++level) first[level + 1] = first[level] + m.layers[level].count;
    parent.resize(static_cast<std::size_t>(first[LevelCount]));
    for (std::size_t k = 0; k < parent.size(); ++k) parent[k] = static_cast<int>(k);
    const auto root = [&](int n) {
        while (parent[static_cast<std::size_t>(n)] != n) n = parent[static_cast<std::size_t>(n)];
        return n;
    };
    int pieces = first[LevelCount];
    for (int level = 1; level < LevelCount; ++level) {
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                const int above = m.layers[level].grid[x][y];
                const int below = m.layers[level - 1].grid[x][y];
                if (above == 0 || below == 0) continue;
                const int a = root(first[level] + above - 1);
                const int b = root(first[level - 1] + below - 1);
                if (a != b) {
                    parent[static_cast<std::size_t>(a)] = b;
                    --pieces;
                }
            }
        }
    }
    return pieces;
}

class MergeBricksTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        ClearModel();
    }
    void Put(Block b) { ASSERT_TRUE(history.PlaceAndRecord(b)); }
    std::vector<Block> All() {
        std::vector<Block> blocks;
        for (const ModelLayer& layer : model.layers) {
            for (int k = 0; k < layer.count; ++k) blocks.push_back(layer.blocks[k]);
        }
        return blocks;
    }
    std::vector<Block> result = std::vector<Block>(MaxGroupBlocks);
};

TEST_F(MergeBricksTest, BoxesBecomeFewerBricksInTheSameCellsAsOneUndoStep) {
    // Three levels of 1 x 1 boxes over 4 x 4 cells, red and, in one corner,
    // blue; on top a slope that rests on them and a box that is not selected.
    for (int level = 0; level < 3; ++level) {
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) Put(Block::Make(0, 0, x < 2 && y < 2 ? 2 : 0, 10 + x, 10 + y, level));
        }
    }
    const Block slope = Block::Make(6, 0, 3, 10, 10, 3);
    const Block aside = Block::Make(0, 0, 1, 20, 20, 0);
    Put(slope);
    Put(aside);
    static Model before;
    before = model;
    const std::vector<int> cells = CellsOf(model);
    std::vector<Block> group = All();
    const std::int64_t state = history.currentState;

    const MergeResult merged =
        Merger().Merge(history, group.data(), static_cast<std::int32_t>(group.size()), LevelCount, result.data());
    ASSERT_EQ(merged.outcome, MergeOutcome::Merged);
    EXPECT_EQ(CellsOf(model), cells);  // same cells, colours and studs
    // 4 x 4 cells of two colours: at most four bricks a level, not sixteen.
    for (int level = 0; level < 3; ++level) EXPECT_LE(model.layers[level].count, level == 0 ? 5 : 4);
    EXPECT_EQ(merged.count, TotalBlockCount() - 1);
    Block found{0};
    ASSERT_TRUE(BlockWithFootprint(10, 10, 3, 2, 2, found));
    EXPECT_EQ(found, slope);
    for (std::int32_t k = 0; k < merged.count; ++k) EXPECT_TRUE(IsBox(result[k]));

    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(SameLevels(model, before));
    EXPECT_EQ(history.currentState, state);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(CellsOf(model), cells);

    // Merged again, the layout is what stands: nothing to merge.
    group = All();
    EXPECT_EQ(Merger()
                  .Merge(history, group.data(), static_cast<std::int32_t>(group.size()), LevelCount, result.data())
                  .outcome,
              MergeOutcome::NothingToMerge);
}

// A wall of unit boxes stacked course on course, as one builds by hand:
// merged, its courses are bonded into one piece, each course's seams off
// the seams of the course below, in no more bricks than the boxes were;
// merged again, it is its own layout.
TEST_F(MergeBricksTest, AWallStackedBrickOnBrickIsBondedIntoOnePiece) {
    for (int level = 0; level < 3; ++level) {
        for (int x = 0; x < 4; ++x) Put(Block::Make(0, 0, 1, 10 + x, 16, level));
    }
    const std::vector<int> cells = CellsOf(model);
    std::vector<Block> group = All();
    const MergeResult merged =
        Merger().Merge(history, group.data(), static_cast<std::int32_t>(group.size()), LevelCount, result.data());
    ASSERT_EQ(merged.outcome, MergeOutcome::Merged);
    EXPECT_EQ(CellsOf(model), cells);
    EXPECT_EQ(PiecesOf(model), 1);
    EXPECT_LT(TotalBlockCount(), 12);
    EXPECT_EQ(merged.count, TotalBlockCount());
    group = All();
    EXPECT_EQ(Merger()
                  .Merge(history, group.data(), static_cast<std::int32_t>(group.size()), LevelCount, result.data())
                  .outcome,
              MergeOutcome::NothingToMerge);
}

TEST_F(MergeBricksTest, ASelectionWithoutBoxesOfShownLevelsHasNothingToMerge) {
    Put(Block::Make(0, 0, 0, 0, 0, 0));
    Put(Block::Make(0, 0, 0, 1, 0, 0));
    Put(Block::Make(0, 0, 0, 0, 0, 1));
    Put(Block::Make(0, 0, 0, 1, 0, 1));
    Put(Block::Make(6, 0, 1, 0, 0, 2));
    static Model before;
    before = model;
    const std::int64_t state = history.currentState;
    const Block slopes[1] = {Block::Make(6, 0, 1, 0, 0, 2)};
    const std::vector<Block> group = All();
    struct Case {
        const char* what;
        const Block* blocks;
        std::int32_t count;
        std::int32_t shown;
    };
    const Case cases[] = {
        {"nothing", nullptr, 0, LevelCount},
        {"only a slope", slopes, 1, LevelCount},
        {"boxes on hidden levels", group.data() + 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Merger().Merge(history, c.blocks, c.count, c.shown, result.data()).outcome,
                  MergeOutcome::NothingToMerge);
        EXPECT_TRUE(SameLevels(model, before));
        EXPECT_EQ(history.currentState, state);
    }
    // Level 0 alone merges (its two boxes become one); level 1 stays.
    ASSERT_EQ(Merger().Merge(history, group.data(), 4, 1, result.data()).outcome, MergeOutcome::Merged);
    EXPECT_EQ(model.layers[0].count, 1);
    EXPECT_EQ(model.layers[1].count, 2);
}

}  // namespace
