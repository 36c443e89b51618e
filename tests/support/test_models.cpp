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

namespace {

// The house's outline, cells x 10 to 17 and y 10 to 15.
constexpr int HouseX0 = 10, HouseX1 = 17, HouseY0 = 10, HouseY1 = 15;
constexpr int White = 1, Red = 0;
constexpr int UnitBox = 0, Box1x2 = 1, Slope4x2 = 7, Ridge4x2 = 10;

// Whether (x, y) is wall on level: the outline, but for the door (front,
// the two lowest levels) and the windows (the sides, the third level).
bool IsWall(int x, int y, int level) {
    const bool outline = x == HouseX0 || x == HouseX1 || y == HouseY0 || y == HouseY1;
    const bool door = y == HouseY0 && (x == 13 || x == 14) && level < 2;
    const bool window = (x == HouseX0 || x == HouseX1) && (y == 12 || y == 13) && level == 2;
    return outline && !door && !window;
}

void PlaceHouseBlock(int shape, int rotation, int colour, int x, int y, int level) {
    const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
    if (CanPlace(x, y, level, e.x, e.y)) PlaceBlock(Block::Make(shape, rotation, colour, x, y, level));
}

// One course of a wall from (x, y) on, step (dx, dy), for count cells: two
// cells at a time where both are wall, else one.
void Course(int x, int y, int dx, int dy, int count, int level) {
    for (int k = 0; k < count;) {
        const int cx = x + k * dx, cy = y + k * dy;
        if (!IsWall(cx, cy, level)) {
            ++k;
            continue;
        }
        if (k + 1 < count && IsWall(cx + dx, cy + dy, level)) {
            PlaceHouseBlock(Box1x2, dx != 0 ? 1 : 0, White, cx, cy, level);  // turned to lie along x
            k += 2;
        } else {
            PlaceHouseBlock(UnitBox, 0, White, cx, cy, level);
            ++k;
        }
    }
}

}  // namespace

void BuildSmallHouseModel() {
    ClearModel();
    const int width = HouseX1 - HouseX0 + 1, depth = HouseY1 - HouseY0 + 1;
    for (int level = 0; level < 4; ++level) {
        // The front and back walls run the whole width on even levels, the
        // sides the whole depth on odd ones, so that the courses overlap.
        const bool even = level % 2 == 0;
        const int inX = even ? 0 : 1, inY = even ? 1 : 0;
        Course(HouseX0 + inX, HouseY0, 1, 0, width - 2 * inX, level);
        Course(HouseX0 + inX, HouseY1, 1, 0, width - 2 * inX, level);
        Course(HouseX0, HouseY0 + inY, 0, 1, depth - 2 * inY, level);
        Course(HouseX1, HouseY0 + inY, 0, 1, depth - 2 * inY, level);
    }
    // The roof: slopes falling to the front and to the back, then a ridge.
    for (int x = HouseX0; x <= HouseX1; x += 4) {
        PlaceHouseBlock(Slope4x2, 0, Red, x, HouseY0, 4);
        PlaceHouseBlock(Slope4x2, 2, Red, x, HouseY1 - 1, 4);
        PlaceHouseBlock(Slope4x2, 0, Red, x, HouseY0 + 1, 5);
        PlaceHouseBlock(Slope4x2, 2, Red, x, HouseY1 - 2, 5);
        PlaceHouseBlock(Ridge4x2, 0, Red, x, HouseY0 + 2, 6);
    }
}
