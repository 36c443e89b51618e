// The window box that the corners of a model's blocks take through a
// projection: what a framing of the model is judged by.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/model.h"
#include "render/projection.h"

// The window box of every corner of every block of m: its high corner, and
// its low one in low.
inline WindowPosition CornerBounds(const Model& m, const Projection& p, WindowPosition& low) {
    WindowPosition high{-HUGE_VAL, -HUGE_VAL};
    low = WindowPosition{HUGE_VAL, HUGE_VAL};
    for (const ModelLayer& layer : m.layers) {
        for (std::int32_t k = 0; k < layer.count; ++k) {
            const Block b = layer.blocks[k];
            const CellExtents e = BlockExtents(b);
            for (int c = 0; c < 8; ++c) {
                const WindowPosition w =
                    ProjectExactly(p, Vector{b.X() + ((c & 1) != 0 ? e.x : 0.0), b.Y() + ((c & 2) != 0 ? e.y : 0.0),
                                             b.Level() + ((c & 4) != 0 ? 1.0 : 0.0)});
                low = WindowPosition{std::fmin(low.x, w.x), std::fmin(low.y, w.y)};
                high = WindowPosition{std::fmax(high.x, w.x), std::fmax(high.y, w.y)};
            }
        }
    }
    return high;
}
