// The fast draw-order selection against the pairwise scan, order for order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "model/compile_shapes.h"
#include "model/draw_order.h"
#include "model/draw_order_selection.h"
#include "model/model.h"

namespace {

class DrawOrderEquivalence : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CompileShapes(); }

    void SetUp() override { std::memset(&layer, 0, sizeof layer); }

    // Appends the block when its rectangle lies on the baseplate on free cells.
    bool TryAppend(Block block) {
        const CellExtents e = BlockExtents(block);
        if (block.X() + e.x > GridSize || block.Y() + e.y > GridSize) return false;
        if (layer.count >= MaxLevelBlocks) return false;
        for (int i = 0; i < e.x; ++i) {
            for (int j = 0; j < e.y; ++j) {
                if (layer.grid[block.X() + i][block.Y() + j] != 0) return false;
            }
        }
        AppendBlock(layer, block, e.x, e.y);
        return true;
    }

    // Takes block place k out of the list, keeping the others' order.
    void RemoveAt(int k) {
        for (int i = k; i + 1 < layer.count; ++i) layer.blocks[i] = layer.blocks[i + 1];
        layer.count -= 1;
        std::memset(layer.grid, 0, sizeof layer.grid);
        for (int i = 0; i < layer.count; ++i) {
            const Block b = layer.blocks[i];
            const CellExtents e = BlockExtents(b);
            for (int x = 0; x < e.x; ++x) {
                for (int y = 0; y < e.y; ++y) layer.grid[b.X() + x][b.Y() + y] = static_cast<std::uint16_t>(i + 1);
            }
        }
    }

    // Compares both the selection and BuildDrawOrder with the pairwise scan
    // in all four quadrants; each order must also hold every number once.
    void ExpectSameOrders(const std::string& label) {
        const int n = layer.count;
        for (int q = 0; q < 4; ++q) {
            static std::uint16_t expected[MaxLevelBlocks];
            static std::uint16_t selected[MaxLevelBlocks];
            static std::uint16_t built[MaxLevelBlocks];
            BuildDrawOrderPairwise(layer, expected, q);
            ASSERT_TRUE(SelectDrawOrder(layer, selected, q)) << label << " quadrant " << q;
            BuildDrawOrder(layer, built, q);
            bool seen[MaxLevelBlocks + 1] = {};
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(selected[i], expected[i]) << label << " quadrant " << q << " place " << i;
                ASSERT_EQ(built[i], expected[i]) << label << " quadrant " << q << " place " << i;
                ASSERT_GE(expected[i], 1);
                ASSERT_LE(expected[i], n);
                ASSERT_FALSE(seen[expected[i]]) << label << " quadrant " << q << " repeats " << expected[i];
                seen[expected[i]] = true;
            }
        }
    }

    void FillWithUnitBoxes(const int* cellOrder) {
        for (int i = 0; i < MaxLevelBlocks; ++i) {
            const int cell = cellOrder[i];
            ASSERT_TRUE(TryAppend(Block::Make(0, 0, 0, cell % GridSize, cell / GridSize, 0)));
        }
    }

    static ModelLayer layer;
};

ModelLayer DrawOrderEquivalence::layer;

std::uint32_t Next(std::mt19937& random, std::uint32_t bound) { return random() % bound; }

Block RandomBlock(std::mt19937& random, int maxCoordinate) {
    return Block::Make(static_cast<int>(Next(random, ShapeCount)), static_cast<int>(Next(random, 4)),
                       static_cast<int>(Next(random, 5)), static_cast<int>(Next(random, maxCoordinate)),
                       static_cast<int>(Next(random, maxCoordinate)), 3);
}

TEST_F(DrawOrderEquivalence, SmallLevelsGiveTheirKnownOrders) {
    struct Placed {
        int shape, rotation, x, y;
    };
    struct Case {
        const char* name;
        Placed blocks[4];
        int count;
        std::uint16_t orders[4][4];
    };
    // Shape 0 is the box 1 x 1, 1 the box 1 x 2 and 2 the box 2 x 2.
    const Case cases[] = {
        {"square and two cubes",
         {{2, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 2}},
         3,
         {{2, 3, 1}, {2, 1, 3}, {1, 2, 3}, {3, 1, 2}}},
        {"row of three", {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 0}}, 3, {{3, 2, 1}, {3, 2, 1}, {1, 2, 3}, {1, 2, 3}}},
        {"diagonal pair", {{0, 0, 5, 5}, {0, 0, 0, 0}}, 2, {{1, 2}, {1, 2}, {2, 1}, {1, 2}}},
        {"pinwheel",
         {{1, 1, 0, 0}, {1, 0, 2, 0}, {1, 1, 1, 2}, {1, 0, 0, 1}},
         4,
         {{3, 2, 4, 1}, {2, 1, 3, 4}, {1, 4, 2, 3}, {4, 3, 1, 2}}},
        {"single block", {{0, 0, 7, 9}}, 1, {{1}, {1}, {1}, {1}}},
    };
    for (const Case& c : cases) {
        std::memset(&layer, 0, sizeof layer);
        for (int i = 0; i < c.count; ++i) {
            const Placed& p = c.blocks[i];
            ASSERT_TRUE(TryAppend(Block::Make(p.shape, p.rotation, 0, p.x, p.y, 0))) << c.name;
        }
        for (int q = 0; q < 4; ++q) {
            std::uint16_t order[4] = {};
            ASSERT_TRUE(SelectDrawOrder(layer, order, q)) << c.name;
            for (int i = 0; i < c.count; ++i) EXPECT_EQ(order[i], c.orders[q][i]) << c.name << " quadrant " << q;
        }
        ExpectSameOrders(c.name);
    }
}

TEST_F(DrawOrderEquivalence, FullLevelInRowColumnReverseAndShuffledOrders) {
    int cells[MaxLevelBlocks];
    for (int arrangement = 0; arrangement < 4; ++arrangement) {
        for (int i = 0; i < MaxLevelBlocks; ++i) {
            switch (arrangement) {
            case 0:
                cells[i] = i;
                break;  // rows of x
            case 1:
                cells[i] = (i % GridSize) * GridSize + i / GridSize;
                break;  // columns of y
            default:
                cells[i] = MaxLevelBlocks - 1 - i;
                break;  // reversed
            }
        }
        if (arrangement == 3) {
            std::mt19937 random(1234);
            for (int i = MaxLevelBlocks - 1; i > 0; --i) std::swap(cells[i], cells[Next(random, i + 1)]);
        }
        SetUp();
        FillWithUnitBoxes(cells);
        ExpectSameOrders("full level, arrangement " + std::to_string(arrangement));
    }
}

TEST_F(DrawOrderEquivalence, SeededRandomLevelsOfAllShapesAndRotations) {
    for (std::uint32_t seed = 1; seed <= 36; ++seed) {
        std::mt19937 random(seed);
        SetUp();
        // Sparse, medium and dense levels; some confined to a corner so that
        // blocks crowd each other, some topped up with unit boxes to fill gaps.
        const int attempts = seed % 3 == 0 ? 12 : seed % 3 == 1 ? 150 : 4000;
        const int reach = seed % 4 == 0 ? 12 : GridSize;
        for (int a = 0; a < attempts; ++a) TryAppend(RandomBlock(random, reach));
        if (seed % 5 == 0) {
            for (int x = 0; x < GridSize; ++x) {
                for (int y = 0; y < GridSize; ++y) TryAppend(Block::Make(0, 0, 0, x, y, 3));
            }
        }
        ExpectSameOrders("seed " + std::to_string(seed));

        // Removals close gaps in the list; re-placements go to its end.
        for (int round = 0; round < 3 && layer.count > 1; ++round) {
            const int removals = 1 + static_cast<int>(Next(random, layer.count / 2 + 1));
            for (int r = 0; r < removals && layer.count > 1; ++r) RemoveAt(static_cast<int>(Next(random, layer.count)));
            for (int a = 0; a < attempts / 4 + 4; ++a) TryAppend(RandomBlock(random, reach));
            ExpectSameOrders("seed " + std::to_string(seed) + " round " + std::to_string(round));
        }
    }
}

TEST_F(DrawOrderEquivalence, RefusesLevelsItCannotOrderAndLeavesTheOrderAlone) {
    std::uint16_t order[4] = {7, 7, 7, 7};
    EXPECT_FALSE(SelectDrawOrder(layer, order, 0)) << "empty level";

    struct Case {
        const char* name;
        Block blocks[2];
        int count;
    };
    const Case cases[] = {
        {"overlapping boxes", {Block::Make(2, 0, 0, 4, 4, 0), Block::Make(0, 0, 0, 5, 5, 0)}, 2},
        {"same cell twice", {Block::Make(0, 0, 0, 9, 9, 0), Block::Make(0, 0, 0, 9, 9, 0)}, 2},
        {"off the baseplate", {Block::Make(0, 0, 0, 0, 0, 0), Block::Make(2, 0, 0, 31, 3, 0)}, 2},
    };
    for (const Case& c : cases) {
        std::memset(&layer, 0, sizeof layer);
        for (int i = 0; i < c.count; ++i) layer.blocks[i] = c.blocks[i];
        layer.count = c.count;
        for (int q = 0; q < 4; ++q) {
            EXPECT_FALSE(SelectDrawOrder(layer, order, q)) << c.name;
            for (std::uint16_t entry : order) EXPECT_EQ(entry, 7) << c.name;
        }
        // BuildDrawOrder falls back to the pairwise scan for these.
        for (int q = 0; q < 4; ++q) {
            std::uint16_t expected[2];
            std::uint16_t built[2];
            BuildDrawOrderPairwise(layer, expected, q);
            BuildDrawOrder(layer, built, q);
            EXPECT_EQ(built[0], expected[0]) << c.name;
            EXPECT_EQ(built[1], expected[1]) << c.name;
        }
    }
}

}  // namespace
