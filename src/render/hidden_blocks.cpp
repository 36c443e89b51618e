// Which blocks the blocks drawn after them cover wholly.
#include "render/hidden_blocks.h"

#include <cmath>

#include "catalogue/block_shapes.h"

namespace {

// Pixels between a hidden block's picture and the outline of what covers
// it: half a pixel for rounding each corner, an edge's width, and one more.
constexpr double MinimumMargin = 2.0;
// A component of the view direction smaller than this counts as edge-on.
constexpr double EdgeOn = 1e-6;

struct ScreenPoint {
    double x;
    double y;
};

ScreenPoint Project(const Projection& p, double x, double y, double z) {
    return ScreenPoint{p.xFromX * x + p.xFromY * y + p.xOrigin, p.yFromX * x + p.yFromY * y + p.yFromZ * z + p.yOrigin};
}

double Cross(ScreenPoint o, ScreenPoint a, ScreenPoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counterclockwise in a y-up sense or
// clockwise on the screen; its corner count.
int ConvexHull(ScreenPoint* points, int count, ScreenPoint* hull) {
    for (int i = 1; i < count; ++i) {  // by x, then y
        const ScreenPoint p = points[i];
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
double DepthInside(const ScreenPoint* hull, int corners, ScreenPoint p) {
    double depth = 1e300;
    for (int i = 0; i < corners; ++i) {
        const ScreenPoint a = hull[i];
        const ScreenPoint b = hull[(i + 1) % corners];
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
    ScreenPoint cover[8];
    int n = 0;
    for (int c = 0; c < 8; ++c) {
        cover[n++] =
            Project(p, (c & 1) != 0 ? x0 + ex + 1 : x0, (c & 2) != 0 ? y0 + ey + 1 : y0, (c & 4) != 0 ? 2.0 : 0.0);
    }
    ScreenPoint hull[9];
    const int corners = ConvexHull(cover, 8, hull);
    if (corners < 3) return false;
    for (int c = 0; c < 8; ++c) {
        const ScreenPoint corner =
            Project(p, (c & 1) != 0 ? ex : 0.0, (c & 2) != 0 ? ey : 0.0, (c & 4) != 0 ? 1.0 : 0.0);
        if (!(DepthInside(hull, corners, corner) >= MinimumMargin)) return false;
    }
    // The studs' boxes, as DrawStud makes them, from every cell of the top.
    const double halfWidth = p.studWidth * 0.5 + 1.0;
    const double halfHeight = (p.studHeight <= 1 ? 1.0 : p.studHeight * 0.5) + 1.0;
    for (int i = 0; i < ex; ++i) {
        for (int j = 0; j < ey; ++j) {
            const ScreenPoint centre = Project(p, i + 0.5, j + 0.5, 1.0);
            for (int c = 0; c < 4; ++c) {
                const ScreenPoint corner{centre.x + ((c & 1) != 0 ? halfWidth : -halfWidth),
                                         centre.y + ((c & 2) != 0 ? halfHeight : -halfHeight)};
                if (!(DepthInside(hull, corners, corner) >= MinimumMargin)) return false;
            }
        }
    }
    return true;
}

// A shape whose picture fills its whole box: its faces lie on the box's sides.
bool IsBox(const BlockShape& shape) {
    if (shape.faceCount != 5) return false;
    for (int f = 0; f < shape.faceCount; ++f) {
        const ShapeFace& face = shape.faces[f];
        for (int v = 0; v < face.vertexCount; ++v) {
            const ShapeVertex& vertex = face.vertices[v];
            if ((vertex.x != 0 && vertex.x != shape.extentX) || (vertex.y != 0 && vertex.y != shape.extentY) ||
                (vertex.z != 0 && vertex.z != 1)) {
                return false;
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

void HiddenBlocks::Prepare(const Projection& projection) {
    active = false;
    const int quadrant = projection.quadrant & 3;
    FrontOfQuadrant(quadrant, frontX, frontY);
    // Toward the viewer: against the kernel of the window map.
    const double kx = -(projection.xFromY * projection.yFromZ);
    const double ky = projection.xFromX * projection.yFromZ;
    const double kz = -(projection.xFromX * projection.yFromY - projection.xFromY * projection.yFromX);
    const double length = std::sqrt(kx * kx + ky * ky + kz * kz);
    if (!(length > 0.0)) return;
    // Either sign of the kernel: the viewer is above the baseplate.
    const double sign = kz > 0.0 ? 1.0 : -1.0;
    const double vx = sign * kx / length;
    const double vy = sign * ky / length;
    const double vz = sign * kz / length;
    if (!(vz > EdgeOn) || !(std::fabs(vx) > EdgeOn) || !(std::fabs(vy) > EdgeOn)) return;
    if ((vx > 0.0 ? 1 : -1) != frontX || (vy > 0.0 ? 1 : -1) != frontY) return;  // not the draw orders' view

    for (int ex = 1; ex <= MaxExtent; ++ex) {
        for (int ey = 1; ey <= MaxExtent; ++ey) {
            marginOk[ex][ey] = LeavesMargin(projection, ex, ey, frontX, frontY);
            active = active || marginOk[ex][ey];
        }
    }
    if (!active) return;
    for (int s = 0; s < ShapeCount; ++s) boxShape[s] = IsBox(blockShapes[s]);
    for (int level = 0; level < LevelCount; ++level) {
        const ModelLayer& layer = model.layers[level];
        const std::uint16_t* order = layer.drawOrders[quadrant];
        for (int k = 0; k < layer.count; ++k) {
            const int number = order[k];
            if (number >= 1 && number <= layer.count) rank[level][number] = static_cast<std::uint16_t>(k + 1);
        }
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) {
                const int number = layer.grid[x][y];
                const bool box =
                    number >= 1 && number <= layer.count && boxShape[layer.blocks[number - 1].Shape() % ShapeCount];
                boxRank[level][x][y] = box ? rank[level][number] : 0;
            }
        }
    }
}

bool HiddenBlocks::MarkLevel(int level) {
    if (!active || level < 0 || level + 1 >= LevelCount) return false;
    const ModelLayer& layer = model.layers[level];
    const ModelLayer& above = model.layers[level + 1];
    if (above.count == 0) return false;
    bool any = false;
    for (int i = 0; i < layer.count; ++i) {
        hidden[i] = false;
        const Block block = layer.blocks[i];
        if (block.Shape() >= ShapeCount) continue;
        const CellExtents e = BlockExtents(block);
        if (e.x < 1 || e.y < 1 || e.x > MaxExtent || e.y > MaxExtent || !marginOk[e.x][e.y]) continue;
        // The covering box's cells: x0..x1, y0..y1 on this level and the next.
        const int x0 = frontX > 0 ? block.X() : block.X() - 1;
        const int y0 = frontY > 0 ? block.Y() : block.Y() - 1;
        const int x1 = x0 + e.x;
        const int y1 = y0 + e.y;
        if (x0 < 0 || y0 < 0 || x1 >= GridSize || y1 >= GridSize) continue;
        const int ownRank = rank[level][i + 1];
        const std::uint16_t(*const boxesAbove)[GridSize] = boxRank[level + 1];
        const std::uint16_t(*const boxesHere)[GridSize] = boxRank[level];
        bool covered = true;
        for (int x = x0; x <= x1 && covered; ++x) {
            for (int y = y0; y <= y1 && covered; ++y) covered = boxesAbove[x][y] != 0;
        }
        // On this level the cells beside the block: a row along x and a row along y.
        const int rowX = frontX > 0 ? x1 : x0;
        const int rowY = frontY > 0 ? y1 : y0;
        for (int y = y0; y <= y1 && covered; ++y) covered = boxesHere[rowX][y] > ownRank;
        for (int x = x0; x <= x1 && covered; ++x) covered = boxesHere[x][rowY] > ownRank;
        hidden[i] = covered;
        any = any || covered;
    }
    return any;
}
