// The shared test models, built straight into the global model store.
#include "test_models.h"

#include <cstdint>
#include <random>

#include "model/draw_order.h"
#include "model/model.h"
#include "model/placement.h"

namespace {

std::uint32_t Next(std::mt19937& random, std::uint32_t bound) { return random() % bound; }

}  // namespace

void BuildUnitBoxModel() {
    ClearModel();
    for (int level = 0; level < LevelCount; ++level) {
        for (int k = 0; k < MaxLevelBlocks; ++k) {
            const int x = k % GridSize, y = k / GridSize;
            AppendBlock(model.layers[level], Block::Make(0, k % 4, (x + y + level) % 5, x, y, level), 1, 1);
        }
    }
    RebuildAllDrawOrders();
}

void BuildTypicalModel() {
    ClearModel();
    std::mt19937 random(2024);
    int placed = 0;
    for (int level = 0; level < LevelCount && placed < 2000; ++level) {
        for (int attempt = 0; attempt < 2000 && placed < 2000; ++attempt) {
            const int shape = static_cast<int>(Next(random, ShapeCount));
            const int rotation = static_cast<int>(Next(random, 4));
            const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
            const int x = static_cast<int>(Next(random, GridSize - e.x + 1));
            const int y = static_cast<int>(Next(random, GridSize - e.y + 1));
            if (!CanPlace(x, y, level, e.x, e.y)) continue;
            PlaceBlock(Block::Make(shape, rotation, static_cast<int>(Next(random, 5)), x, y, level));
            ++placed;
        }
    }
}

namespace {

// Unit boxes through all levels on the cells that stand is true for.
template <typename Stands>
void BuildPillars(Stands stands) {
    ClearModel();
    for (int level = 0; level < LevelCount; ++level) {
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                if (!stands(x, y)) continue;
                AppendBlock(model.layers[level], Block::Make(0, (x + level) % 4, (x + 2 * y + level) % 5, x, y, level),
                            1, 1);
            }
        }
    }
    RebuildAllDrawOrders();
}

}  // namespace

void BuildCheckerPillarModel() {
    BuildPillars([](int x, int y) { return (x + y) % 2 == 0; });
}

void BuildGridPillarModel() {
    BuildPillars([](int x, int y) { return x % 2 == 0 && y % 2 == 0; });
}

void BuildSteppedPyramidModel() {
    ClearModel();
    constexpr int Box2x2 = 2;
    for (int level = 0; level < LevelCount; ++level) {
        for (int x = level; x + 2 <= GridSize - level; x += 2) {
            for (int y = level; y + 2 <= GridSize - level; y += 2) {
                AppendBlock(model.layers[level], Block::Make(Box2x2, 0, (level + x / 2 + y / 2) % 5, x, y, level), 2,
                            2);
            }
        }
    }
    RebuildAllDrawOrders();
}

void BuildRandomMixedModel() {
    ClearModel();
    std::mt19937 random(1312);
    for (int level = 0; level < LevelCount; ++level) {
        for (int attempt = 0; attempt < 3000; ++attempt) {
            const int shape = static_cast<int>(Next(random, ShapeCount));
            const int rotation = static_cast<int>(Next(random, 4));
            const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
            const int x = static_cast<int>(Next(random, GridSize - e.x + 1));
            const int y = static_cast<int>(Next(random, GridSize - e.y + 1));
            if (!CanPlace(x, y, level, e.x, e.y)) continue;
            const Block block = Block::Make(shape, rotation, static_cast<int>(Next(random, 5)), x, y, level);
            AppendBlock(model.layers[level], block, e.x, e.y);
        }
    }
    RebuildAllDrawOrders();
}
