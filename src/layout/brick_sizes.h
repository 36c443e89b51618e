// The boxes that layouts build with, each by its cells along x and y and
// the shape and turn that give it, in the orders the scans try them; and
// the box of a rectangle of cells and back.
#pragma once

#include <cstdint>

#include "layout/brick_layout.h"
#include "model/model.h"

struct BrickSize {
    std::int8_t w, h, shape, rotation;
};

inline constexpr BrickSize longAlongXFirst[] = {{4, 2, 4, 0}, {2, 4, 4, 1}, {3, 2, 3, 0}, {2, 3, 3, 1},
                                                {2, 2, 2, 0}, {2, 1, 1, 1}, {1, 2, 1, 0}, {1, 1, 0, 0}};
inline constexpr BrickSize longAlongYFirst[] = {{2, 4, 4, 1}, {4, 2, 4, 0}, {2, 3, 3, 1}, {3, 2, 3, 0},
                                                {2, 2, 2, 0}, {1, 2, 1, 0}, {2, 1, 1, 1}, {1, 1, 0, 0}};
// The smallest first, for supports, which add cells that were free.
inline constexpr BrickSize smallestFirst[] = {{1, 2, 1, 0}, {2, 1, 1, 1}, {2, 2, 2, 0}, {3, 2, 3, 0},
                                              {2, 3, 3, 1}, {4, 2, 4, 0}, {2, 4, 4, 1}};
inline constexpr int SizeCount = 8;

// The box that covers rectangle r of a level, in colour.
inline Block BrickBlock(const CellRect& r, int colour, int level) {
    for (const BrickSize& s : longAlongXFirst) {
        if (s.w == r.w && s.h == r.h) return Block::Make(s.shape, s.rotation, colour, r.x, r.y, level);
    }
    return Block::Make(0, 0, colour, r.x, r.y, level);
}

inline CellRect RectOf(Block b) {
    const CellExtents e = BlockExtents(b);
    return CellRect{static_cast<std::int8_t>(b.X()), static_cast<std::int8_t>(b.Y()), static_cast<std::int8_t>(e.x),
                    static_cast<std::int8_t>(e.y)};
}

// A scan of a level's cells from a corner of the grid (bit 0: from the high
// x, bit 1: from the high y), line by line along y or along x.
struct CornerScan {
    bool highX;
    bool highY;
    bool alongY;

    CornerScan(int corner, bool lineAlongY) : highX((corner & 1) != 0), highY((corner & 2) != 0), alongY(lineAlongY) {}

    // The cell of step inner on line outer.
    void Cell(int outer, int inner, int& x, int& y) const {
        const int u = alongY ? outer : inner;
        const int v = alongY ? inner : outer;
        x = highX ? GridSize - 1 - u : u;
        y = highY ? GridSize - 1 - v : v;
    }

    // The box of w x h cells from cell (x, y), reaching away from the corner.
    CellRect BoxFrom(int x, int y, std::int8_t w, std::int8_t h) const {
        return CellRect{static_cast<std::int8_t>(highX ? x - w + 1 : x),
                        static_cast<std::int8_t>(highY ? y - h + 1 : y), w, h};
    }
};

inline bool OnGrid(const CellRect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= GridSize && r.y + r.h <= GridSize; }
