// Long seeded sequences of the program's edits over all shapes and
// rotations (placements and removals through the edit history, runs of undo
// and redo, saves), checking after each stretch that the model's grid, block
// lists and draw orders agree with a plain record of every state, and after
// each step that the modified flag does.
#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "model/draw_order.h"
#include "model/edit_history.h"
#include "model/placement.h"
#include "model_fixture.h"

namespace {

struct Rect {
    int x0, x1, y0, y1;
};

Rect RectOf(Block b) {
    const CellExtents e = BlockExtents(b);
    return Rect{b.X(), b.X() + e.x, b.Y(), b.Y() + e.y};
}

// For rectangles that do not overlap: b has to be painted before a when it
// reaches farther from the camera than a's near corner along both axes.
bool Behind(int quadrant, const Rect& a, const Rect& b) {
    const bool fartherX = quadrant < 2 ? b.x1 > a.x0 : b.x0 < a.x1;
    const bool fartherY = quadrant == 0 || quadrant == 3 ? b.y1 > a.y0 : b.y0 < a.y1;
    return fartherX && fartherY;
}

class ModelInvariantsTest : public ModelTest {
protected:
    void CheckLevel(int level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const ModelLayer& layer = model.layers[level];
        const std::vector<Block>& expected = Expected()[level];
        ASSERT_EQ(layer.count, static_cast<int>(expected.size()));

        std::uint16_t grid[GridSize][GridSize] = {};
        for (int k = 1; k <= layer.count; ++k) {
            const Block b = layer.blocks[k - 1];
            ASSERT_EQ(b, expected[k - 1]) << "block " << k;
            ASSERT_EQ(b.Level(), level);
            const Rect r = RectOf(b);
            ASSERT_TRUE(r.x1 <= GridSize && r.y1 <= GridSize) << "block " << k;
            bool supported = level == 0;
            for (int x = r.x0; x < r.x1; ++x) {
                for (int y = r.y0; y < r.y1; ++y) {
                    ASSERT_EQ(grid[x][y], 0) << "blocks overlap at " << x << "," << y;
                    grid[x][y] = static_cast<std::uint16_t>(k);
                    if (level > 0 && CellAt(model.layers[level - 1], x, y) == 'o') supported = true;
                }
            }
            EXPECT_TRUE(supported) << "block " << k << " stands over no stud";
        }
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) ASSERT_EQ(layer.grid[x][y], grid[x][y]) << x << "," << y;
        }

        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE("quadrant " + std::to_string(q));
            std::vector<bool> seen(layer.count + 1, false);
            for (int p = 0; p < layer.count; ++p) {
                const int k = layer.drawOrders[q][p];
                ASSERT_TRUE(k >= 1 && k <= layer.count && !seen[k]) << "place " << p << " holds " << k;
                seen[k] = true;
            }
            for (int p = 0; p < layer.count; ++p) {
                const Rect a = RectOf(layer.blocks[layer.drawOrders[q][p] - 1]);
                for (int later = p + 1; later < layer.count; ++later) {
                    const Rect b = RectOf(layer.blocks[layer.drawOrders[q][later] - 1]);
                    ASSERT_FALSE(Behind(q, a, b)) << "place " << later << " must come before place " << p;
                }
            }
        }
    }

    void CheckModel() {
        for (int level = 0; level < LevelCount; ++level) CheckLevel(level);
    }

    // The reference: each level's blocks in list order for every state the
    // history can reach, the one the model stands at, and the saved one
    // (none once a new step has cut it off).
    using Levels = std::array<std::vector<Block>, LevelCount>;
    std::vector<Levels> states;
    std::size_t current = 0;
    std::ptrdiff_t saved = 0;

    void Start() {
        ClearModel();
        states.assign(1, Levels{});
        current = 0;
        saved = 0;
    }

    const Levels& Expected() const { return states[current]; }

    // A new step from the current state: what could have been redone goes.
    void Stepped(const Levels& next) {
        states.resize(current + 1);
        if (saved > static_cast<std::ptrdiff_t>(current)) saved = -1;
        states.push_back(next);
        current += 1;
    }

    // A click with a shape where the build cursor would put the block.
    void TryPlace(std::mt19937& random) {
        const int shape = static_cast<int>(random() % ShapeCount);
        const int rotation = static_cast<int>(random() % 4);
        const int colour = static_cast<int>(random() % 5);
        const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
        const int x = static_cast<int>(random() % (GridSize - e.x + 1));
        const int y = static_cast<int>(random() % (GridSize - e.y + 1));
        // Mostly on top of the stack, sometimes at any level (usually refused).
        const int level = random() % 8 == 0 ? static_cast<int>(random() % LevelCount) : StackHeightOver(x, y, e.x, e.y);
        if (level >= LevelCount) return;  // the cursor's level over a full column packs into no block
        const Block b = Block::Make(shape, rotation, colour, x, y, level);
        const bool allowed = CanPlace(x, y, level, e.x, e.y);
        ASSERT_EQ(history.PlaceAndRecord(b), allowed);
        if (!allowed) return;
        Levels next = Expected();
        next[level].push_back(b);
        Stepped(next);
    }

    // A click without a shape: the topmost block under a random cell.
    void TryRemove(std::mt19937& random) {
        const int x = static_cast<int>(random() % GridSize);
        const int y = static_cast<int>(random() % GridSize);
        Block top{};
        if (!TopmostBlockAt(x, y, top)) return;
        const CellExtents e = BlockExtents(top);
        const bool allowed = CanRemove(top.X(), top.Y(), top.Level(), e.x, e.y);
        ASSERT_EQ(history.RemoveAndRecord(top.X(), top.Y(), top.Level(), e.x, e.y), allowed);
        if (!allowed) return;
        Levels next = Expected();
        std::vector<Block>& list = next[top.Level()];
        const auto it = std::find(list.begin(), list.end(), top);
        ASSERT_TRUE(it != list.end());
        list.erase(it);
        Stepped(next);
    }

    // A run of Undo or Redo; each is refused only where the run meets an end.
    void Walk(std::mt19937& random, bool back) {
        for (int n = static_cast<int>(random() % 8) + 1; n > 0; --n) {
            const bool possible = back ? current > 0 : current + 1 < states.size();
            ASSERT_EQ(back ? history.Undo() : history.Redo(), possible);
            if (!possible) return;
            current = back ? current - 1 : current + 1;
        }
    }
};

TEST_F(ModelInvariantsTest, PlacingRemovingUndoingAndRedoingKeepTheModelConsistent) {
    for (const unsigned seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Start();
        std::mt19937 random(seed);
        int removals = 0;
        int walks = 0;
        for (int step = 1; step <= 3000; ++step) {
            // Phases of building up and tearing down, so levels fill and empty.
            const bool building = (step / 500) % 2 == 0;
            const unsigned choice = random() % 40;
            if (choice < 3) {
                Walk(random, choice < 2);
                ++walks;
            } else if (choice == 3) {
                history.MarkSaved();  // a Save
                saved = static_cast<std::ptrdiff_t>(current);
            } else if (random() % 10 < (building ? 8u : 3u)) {
                TryPlace(random);
            } else {
                const int before = TotalBlockCount();
                TryRemove(random);
                removals += before - TotalBlockCount();
            }
            if (HasFatalFailure()) return;
            ASSERT_EQ(history.IsModified(), saved != static_cast<std::ptrdiff_t>(current)) << "step " << step;
            if (step % 100 == 0) {
                CheckModel();
                if (HasFatalFailure()) return;
            }
        }
        EXPECT_GT(removals, 100);
        EXPECT_GT(walks, 100);
        EXPECT_GT(model.layers[2].count + model.layers[3].count, 0);
    }
}

}  // namespace
