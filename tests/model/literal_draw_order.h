// The draw-order selection in its plain pairwise form, kept as the reference
// for the fast selection: scan the window from the front for the first block
// that no other remaining block has to precede, exchange it with the first
// window entry, and start again on the smaller window.
#pragma once

#include <cstdint>

#include "model/model.h"

namespace literal {

struct Rect {
    int x0, x1, y0, y1;  // ends exclusive
};

inline Rect RectOf(Block block) {
    return Rect{block.X(), block.X() + BlockExtentX(block), block.Y(), block.Y() + BlockExtentY(block)};
}

// True when b has to be painted before a in the quadrant: two tests in turn,
// the first that holds decides by its own comparison.
inline bool MustDrawFirst(int quadrant, const Rect& a, const Rect& b) {
    switch (quadrant) {
    case 0:
        if (a.x1 <= b.x0) return a.y0 < b.y1;
        if (a.y1 <= b.y0) return a.x0 < b.x1;
        return false;
    case 1:
        if (a.x1 <= b.x0) return b.y0 < a.y1;
        if (b.y1 <= a.y0) return a.x0 < b.x1;
        return false;
    case 2:
        if (b.x1 <= a.x0) return b.y0 < a.y1;
        if (b.y1 <= a.y0) return b.x0 < a.x1;
        return false;
    case 3:
        if (b.x1 <= a.x0) return a.y0 < b.y1;
        if (a.y1 <= b.y0) return b.x0 < a.x1;
        return false;
    default:
        return false;
    }
}

inline void BuildDrawOrder(const ModelLayer& layer, std::uint16_t* order, int quadrant) {
    const int n = layer.count;
    if (n < 1) return;
    static Rect rects[MaxLevelBlocks];
    for (int i = 0; i < n; ++i) {
        rects[i] = RectOf(layer.blocks[i]);
        order[i] = static_cast<std::uint16_t>(i);
    }
    int s = 0;
    int m = n;
    int j = 0;
    while (j < m) {
        const Rect& candidate = rects[order[s + j]];
        int k = 0;
        while (k < m && !MustDrawFirst(quadrant, candidate, rects[order[s + k]])) ++k;
        if (k < m) {
            ++j;
            continue;
        }
        if (j > 0) {
            const std::uint16_t first = order[s];
            order[s] = order[s + j];
            order[s + j] = first;
        }
        order[s] = static_cast<std::uint16_t>(order[s] + 1);
        ++s;
        --m;
        j = 0;
    }
    for (int i = s; i < n; ++i) order[i] = static_cast<std::uint16_t>(order[i] + 1);
}

inline void RebuildDrawOrders(ModelLayer& layer) {
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        literal::BuildDrawOrder(layer, layer.drawOrders[quadrant], quadrant);
}

}  // namespace literal
