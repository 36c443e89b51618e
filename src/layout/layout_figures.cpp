// Counting what a layout comes to: bricks by role, pieces by a union-find
// over bricks that overlap from level to level, parts of the target by a
// flood through face-adjacent cells, and the seams that run on.
#include "layout/layout_figures.h"

#include <cstring>

#include "layout/union_find.h"

LayoutFigures LayoutMeasure::Measure(const BrickLayout& layout, const LayoutTarget& target) {
    LayoutFigures f{};
    f.cells = target.CellCount();
    f.bricks = layout.count;
    f.supportedCells = layout.supportedCells;
    f.leftOut = layout.leftOut;
    std::memset(owner, 0, sizeof owner);
    for (std::int32_t k = 0; k < layout.count; ++k) {
        const LaidBrick& laid = layout.bricks[k];
        f.modelBricks += laid.role == BrickRole::Model;
        f.fillBricks += laid.role == BrickRole::Fill;
        f.supportBricks += laid.role == BrickRole::Support;
        const Block b = laid.block;
        const CellExtents e = BlockExtents(b);
        for (int i = 0; i < e.x; ++i) {
            for (int j = 0; j < e.y; ++j) owner[b.Level()][b.X() + i][b.Y() + j] = static_cast<std::uint16_t>(k + 1);
        }
        parent[k] = k;
    }
    f.pieces = layout.count;
    for (int level = 0; level < LevelCount; ++level) {
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                const int here = owner[level][x][y];
                if (here == 0) continue;
                f.heldCells += target.IsModel(level, x, y);
                if (level == 0) continue;
                const int below = owner[level - 1][x][y];
                if (below != 0 && JoinSets(parent, here - 1, below - 1)) f.pieces -= 1;
                const int steps[2][2] = {{1, 0}, {0, 1}};
                for (const auto& step : steps) {
                    const int nx = x + step[0];
                    const int ny = y + step[1];
                    if (nx >= GridSize || ny >= GridSize) continue;
                    const int next = owner[level][nx][ny];
                    const int nextBelow = owner[level - 1][nx][ny];
                    f.continuingSeams +=
                        next != 0 && next != here && below != 0 && nextBelow != 0 && nextBelow != below;
                }
            }
        }
    }
    f.parts = CountParts(target);
    return f;
}

std::int32_t LayoutMeasure::CountParts(const LayoutTarget& target) {
    std::memset(seen, 0, sizeof seen);
    std::int32_t parts = 0;
    static constexpr int steps[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int level = 0; level < LevelCount; ++level) {
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                if (seen[level][x][y] || !target.IsModel(level, x, y)) continue;
                parts += 1;
                std::int32_t head = 0;
                std::int32_t tail = 0;
                seen[level][x][y] = 1;
                queue[tail++] = static_cast<std::uint16_t>((level * GridSize + x) * GridSize + y);
                while (head < tail) {
                    const int n = queue[head++];
                    const int l = n / (GridSize * GridSize);
                    const int cx = n / GridSize % GridSize;
                    const int cy = n % GridSize;
                    for (const auto& step : steps) {
                        const int nx = cx + step[0];
                        const int ny = cy + step[1];
                        const int nl = l + step[2];
                        if (nx < 0 || ny < 0 || nl < 0 || nx >= GridSize || ny >= GridSize || nl >= LevelCount)
                            continue;
                        if (seen[nl][nx][ny] || !target.IsModel(nl, nx, ny)) continue;
                        seen[nl][nx][ny] = 1;
                        queue[tail++] = static_cast<std::uint16_t>((nl * GridSize + nx) * GridSize + ny);
                    }
                }
            }
        }
    }
    return parts;
}

bool NoWorseThan(const LayoutFigures& a, const LayoutFigures& b) {
    return a.pieces <= b.pieces && a.modelBricks <= b.modelBricks && a.supportBricks <= b.supportBricks &&
           a.supportedCells <= b.supportedCells && a.heldCells >= b.heldCells;
}

namespace {

// Whether a cell nobody sees meets a model cell of another colour on its
// level: only then can a brick run through it across colours.
bool HiddenColoursMeet(const LayoutTarget& target) {
    static constexpr int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int level = 0; level < LevelCount; ++level) {
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                if (!target.IsHidden(level, x, y)) continue;
                for (const auto& step : steps) {
                    const int nx = x + step[0];
                    const int ny = y + step[1];
                    if (nx < 0 || ny < 0 || nx >= GridSize || ny >= GridSize) continue;
                    if (target.IsModel(level, nx, ny) && target.Colour(level, nx, ny) != target.Colour(level, x, y)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace

const BrickLayout& ChosenLayout::Lay(const LayoutTarget& target, const LayoutOptions& options) {
    greedy.LayGreedy(target, options);
    greedyFigures = measure.Measure(greedy, target);
    int kept = 0;
    LayoutFigures keptFigures{};
    for (int n = 0; n < 2; ++n) {
        if (n > 0 && NoWorseThan(keptFigures, greedyFigures)) break;
        tries[n].work.greedyPlans = n == 1;
        tries[n].work.freeTilings = false;
        tries[n].Lay(target, options);
        const LayoutFigures f = measure.Measure(tries[n], target);
        if (n == 0 || (!NoWorseThan(keptFigures, greedyFigures) && NoWorseThan(f, greedyFigures))) {
            kept = n;
            keptFigures = f;
        }
    }
    if (options.insideFreedom && keptFigures.pieces > keptFigures.parts && HiddenColoursMeet(target)) {
        BrickLayout& free = tries[2];
        free.work.greedyPlans = tries[kept].work.greedyPlans;
        free.work.freeTilings = true;
        free.Lay(target, options);
        const LayoutFigures f = measure.Measure(free, target);
        const bool fair = NoWorseThan(f, greedyFigures) || !NoWorseThan(keptFigures, greedyFigures);
        const bool joins = f.heldCells > keptFigures.heldCells ||
                           (f.heldCells == keptFigures.heldCells && f.pieces < keptFigures.pieces);
        if (fair && joins) {
            kept = 2;
            keptFigures = f;
        }
    }
    const std::int32_t spare = greedyFigures.modelBricks - keptFigures.modelBricks;
    joining.Join(tries[kept], target, spare > 0 ? spare : 0);
    figures = measure.Measure(tries[kept], target);
    return tries[kept];
}
