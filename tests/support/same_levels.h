// Whether two models hold the same levels, for the tests that rebuild one
// model from another (undo and redo, the journal's replay).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/model.h"

// The live part of every level: grid, count, listed blocks and their draw orders.
inline bool SameLevels(const Model& a, const Model& b) {
    for (int level = 0; level < LevelCount; ++level) {
        const ModelLayer& p = a.layers[level];
        const ModelLayer& q = b.layers[level];
        if (p.count != q.count || std::memcmp(p.grid, q.grid, sizeof p.grid) != 0) return false;
        const auto n = static_cast<std::size_t>(p.count);
        if (std::memcmp(p.blocks, q.blocks, n * sizeof(Block)) != 0) return false;
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            if (std::memcmp(p.drawOrders[quadrant], q.drawOrders[quadrant], n * sizeof(std::uint16_t)) != 0) {
                return false;
            }
        }
    }
    return true;
}
