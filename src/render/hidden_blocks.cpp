// Which blocks the blocks drawn after them cover wholly.
#include "render/hidden_blocks.h"

#include <cmath>

#include "base/assert.h"
#include "catalogue/block_shapes.h"

namespace {

// Pixels between a hidden block's picture and the outline of what covers
// it: half a pixel for rounding each corner, an edge's width, and one more.
constexpr double MinimumMargin = 2.0;
// A component of the view direction smaller than this counts as edge-on.
constexpr double EdgeOn = 1e-6;

double Cross(WindowPosition o, WindowPosition a, WindowPosition b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counterclockwise in a y-up sense or
// clockwise on the screen; its corner count.
int ConvexHull(WindowPosition* points, int count, WindowPosition* hull) {
    for (int i = 1; i < count; ++i) {  // by x, then y
        const WindowPosition p = points[i];
        int j = i - 1;
        while (j >= 0 && (points[j].x > p.x || (points[j].x == p.x && points[j].y > p.y))) {
            points[j + 1] = points[j];
            --j;
        }
        points[j + 1] = p;
    }
    int k = 0;
    for (int i = 0; i < count; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (int i = count - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    return k - 1;
}

// The distance of p inside the convex hull's outline (negative outside).
double DepthInside(const WindowPosition* hull, int corners, WindowPosition p) {
    double depth = 1e300;
    for (int i = 0; i < corners; ++i) {
        const WindowPosition a = hull[i];
        const WindowPosition b = hull[(i + 1) % corners];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0.0) continue;
        const double d = Cross(a, b, p) / length;
        if (d < depth) depth = d;
    }
    return depth;
}

// Whether a block of extents ex x ey at the origin lies, with its studs, at
// least MinimumMargin pixels inside the picture of its covering box.
bool LeavesMargin(const Projection& p, int ex, int ey, int frontX, int frontY) {
    const double x0 = frontX > 0 ? 0.0 : -1.0;
    const double y0 = frontY > 0 ? 0.0 : -1.0;
    WindowPosition cover[8];
    int n = 0;
    for (int c = 0; c < 8; ++c) {
        cover[n++] = ProjectExactly(
            p, Vector{(c & 1) != 0 ? x0 + ex + 1 : x0, (c & 2) != 0 ? y0 + ey + 1 : y0, (c & 4) != 0 ? 2.0 : 0.0});
    }
    WindowPosition hull[9];
    const int corners = ConvexHull(cover, 8, hull);
    if (corners < 3) return false;
    for (int c = 0; c < 8; ++c) {
        const WindowPosition corner =
            ProjectExactly(p, Vector{(c & 1) != 0 ? ex : 0.0, (c & 2) != 0 ? ey : 0.0, (c & 4) != 0 ? 1.0 : 0.0});
        if (!(DepthInside(hull, corners, corner) >= MinimumMargin)) return false;
    }
    // The studs' boxes, as DrawStud makes them, from every cell of the top.
    const double halfWidth = p.studWidth * 0.5 + 1.0;
    const double halfHeight = (p.studHeight <= 1 ? 1.0 : p.studHeight * 0.5) + 1.0;
    for (int i = 0; i < ex; ++i) {
        for (int j = 0; j < ey; ++j) {
            const WindowPosition centre = ProjectExactly(p, Vector{i + 0.5, j + 0.5, 1.0});
            for (int c = 0; c < 4; ++c) {
                const WindowPosition corner{centre.x + ((c & 1) != 0 ? halfWidth : -halfWidth),
                                            centre.y + ((c & 2) != 0 ? halfHeight : -halfHeight)};
                if (!(DepthInside(hull, corners, corner) >= MinimumMargin)) return false;
            }
        }
    }
    return true;
}

// The quadrant's draw orders put later what lies further toward these sides.
void FrontOfQuadrant(int quadrant, std::int32_t& frontX, std::int32_t& frontY) {
    frontX = quadrant == 2 || quadrant == 3 ? 1 : -1;
    frontY = quadrant == 1 || quadrant == 2 ? 1 : -1;
}

}  // namespace

void HiddenBlocks::Prepare(const Model& store, const Projection& projection, std::int32_t drawnLevels) {
    VIMO_ASSERT(projection.quadrant >= 0 && projection.quadrant < 4);
    VIMO_ASSERT(drawnLevels >= 0 && drawnLevels <= LevelCount);
    active = false;
    levels = drawnLevels;
    const int quadrant = projection.quadrant;
    FrontOfQuadrant(quadrant, frontX, frontY);
    // Toward the viewer, who looks from above the baseplate whichever way
    // the window map turns.
    const Vector view = ViewDirection(projection);
    const Vector toViewer = view.z < 0.0 ? -view : view;
    if (!(toViewer.z > EdgeOn) || !(std::fabs(toViewer.x) > EdgeOn) || !(std::fabs(toViewer.y) > EdgeOn)) return;
    if ((toViewer.x > 0.0 ? 1 : -1) != frontX || (toViewer.y > 0.0 ? 1 : -1) != frontY)
        return;  // not the draw orders' view

    for (int ex = 1; ex <= MaxExtent; ++ex) {
        for (int ey = 1; ey <= MaxExtent; ++ey) {
            marginOk[ex][ey] = LeavesMargin(projection, ex, ey, frontX, frontY);
            active = active || marginOk[ex][ey];
        }
    }
    if (!active) return;
    for (int level = 0; level < levels; ++level) {
        const ModelLayer& layer = store.layers[level];
        const std::uint16_t* order = layer.drawOrders[quadrant];
        for (int k = 0; k < layer.count; ++k) {
            const int number = order[k];
            VIMO_ASSERT(number >= 1 && number <= layer.count);
            rank[level][number] = static_cast<std::uint16_t>(k + 1);
        }
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                const int number = layer.grid[x][y];
                VIMO_ASSERT(number <= layer.count);
                if (number == 0) {
                    boxRank[level][x][y] = 0;
                    continue;
                }
                const Block block = layer.blocks[number - 1];
                VIMO_ASSERT(block.Shape() < ShapeCount);
                boxRank[level][x][y] = blockShapes[block.Shape()].isPlainBox ? rank[level][number] : 0;
            }
        }
    }
}

bool HiddenBlocks::LevelMayHide(const Model& store, int level) const {
    VIMO_ASSERT(level >= 0 && level < LevelCount);
    return active && level < levels - 1 && store.layers[level + 1].count > 0;
}

bool HiddenBlocks::IsHidden(const Model& store, int level, int index) const {
    const Block block = store.layers[level].blocks[index];
    const CellExtents e = BlockExtents(block);
    VIMO_ASSERT(e.x >= 1 && e.y >= 1 && e.x <= MaxExtent && e.y <= MaxExtent);
    if (!marginOk[e.x][e.y]) return false;
    // The covering box's cells: x0..x1, y0..y1 on this level and the next.
    const int x0 = frontX > 0 ? block.X() : block.X() - 1;
    const int y0 = frontY > 0 ? block.Y() : block.Y() - 1;
    const int x1 = x0 + e.x;
    const int y1 = y0 + e.y;
    if (x0 < 0 || y0 < 0 || x1 >= GridSize || y1 >= GridSize) return false;
    const int ownRank = rank[level][index + 1];
    const std::uint16_t(*const boxesAbove)[GridSize] = boxRank[level + 1];
    const std::uint16_t(*const boxesHere)[GridSize] = boxRank[level];
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (boxesAbove[x][y] == 0) return false;
        }
    }
    // On this level the cells beside the block: a row along x and a row along y.
    const int rowX = frontX > 0 ? x1 : x0;
    const int rowY = frontY > 0 ? y1 : y0;
    for (int y = y0; y <= y1; ++y) {
        if (boxesHere[rowX][y] <= ownRank) return false;
    }
    for (int x = x0; x <= x1; ++x) {
        if (boxesHere[x][rowY] <= ownRank) return false;
    }
    return true;
}
