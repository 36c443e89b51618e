// The rules of the block world and the changes that placing and removing make
// to the model: support by studs below, free rectangles on the baseplate, and
// removal with renumbering of the grid, the block list and the draw orders,
// and putting a block back at, or taking it from, a given place in the list.
#include "model/placement.h"

#include "base/assert.h"
#include "model/draw_order.h"

namespace {

// Compared without adding to x or y, which may be anywhere in their range.
bool OnBaseplate(int x, int y, int ex, int ey) { return x >= 0 && ex <= GridSize - x && y >= 0 && ey <= GridSize - y; }

bool IsLevel(int level) { return level >= 0 && level < LevelCount; }

// Takes block number k out of the level's block list and grid, leaving the
// draw orders alone: the blocks after it move down one place in the list and
// keep their order, and every number above k goes down by one in the grid.
void RemoveFromList(ModelLayer& layer, int k) {
    const int n = layer.count;
    for (int m = k; m <= n; ++m) {
        const Block b = layer.blocks[m - 1];
        const CellExtents e = BlockExtents(b);
        const auto number = static_cast<std::uint16_t>(m == k ? 0 : m - 1);
        for (int i = 0; i < e.x; ++i) {
            for (int j = 0; j < e.y; ++j) layer.grid[b.X() + i][b.Y() + j] = number;
        }
        if (m < n) layer.blocks[m - 1] = layer.blocks[m];
    }
    layer.count = n - 1;
}

}  // namespace

bool HasStudsBelow(const ModelLayer& layer, int x, int y, int ex, int ey, int needed) {
    for (int i = 0; i < ex; ++i) {
        for (int j = 0; j < ey; ++j) {
            if (CellAt(layer, x + i, y + j) == 'o') {
                needed -= 1;
                if (needed <= 0) return true;
            }
        }
    }
    return false;
}

Refusal WhyNotPlace(int x, int y, int level, int ex, int ey) {
    if (!OnBaseplate(x, y, ex, ey)) return Refusal{PlacingRule::OutsideBaseplate, x, y, level};
    if (level < 0) return Refusal{PlacingRule::BelowBaseplate, x, y, level};
    if (level >= LevelCount) return Refusal{PlacingRule::AboveTopLevel, x, y, level};
    const ModelLayer& layer = model.layers[level];
    if (layer.count >= MaxLevelBlocks) return Refusal{PlacingRule::LevelFull, x, y, level};
    for (int i = 0; i < ex; ++i) {
        for (int j = 0; j < ey; ++j) {
            if (CellAt(layer, x + i, y + j) != ' ') return Refusal{PlacingRule::CellTaken, x + i, y + j, level};
        }
    }
    if (level == 0 || HasStudsBelow(model.layers[level - 1], x, y, ex, ey, 1)) return NoRefusal;
    return Refusal{PlacingRule::NoSupport, x, y, level};
}

bool CanPlace(int x, int y, int level, int ex, int ey) { return !WhyNotPlace(x, y, level, ex, ey).Refused(); }

bool BlockWithFootprint(int x, int y, int level, int ex, int ey, Block& found) {
    if (!IsLevel(level) || !OnBaseplate(x, y, 1, 1)) return false;
    const ModelLayer& layer = model.layers[level];
    const int k = layer.grid[x][y];
    if (k == 0) return false;
    const Block b = layer.blocks[k - 1];
    // The footprint is matched cell by cell from the block's own lowest cell.
    const CellExtents e = BlockExtents(b);
    if (b.X() != x || b.Y() != y || e.x != ex || e.y != ey) return false;
    found = b;
    return true;
}

Refusal WhyNotRemove(int x, int y, int level, int ex, int ey) {
    Block b{0};
    if (!BlockWithFootprint(x, y, level, ex, ey, b)) return Refusal{PlacingRule::NoBlock, x, y, level};
    if (level >= LevelCount - 1) return NoRefusal;

    const std::int32_t* footprint = blockShapes[b.Shape()].footprint[b.Rotation()];
    const ModelLayer& above = model.layers[level + 1];
    for (int i = 0; i < ex; ++i) {
        for (int j = 0; j < ey; ++j) {
            if (footprint[4 * i + j] == 'o' && CellAt(above, x + i, y + j) != ' ') {
                return Refusal{PlacingRule::RestsOnStuds, x + i, y + j, level + 1};
            }
        }
    }
    return NoRefusal;
}

bool CanRemove(int x, int y, int level, int ex, int ey) { return !WhyNotRemove(x, y, level, ex, ey).Refused(); }

void PlaceBlock(Block block) {
    const CellExtents e = BlockExtents(block);
    ModelLayer& layer = model.layers[block.Level()];
    AppendBlock(layer, block, e.x, e.y);
    RebuildDrawOrders(layer);
}

void PlaceLoadedBlock(Block block) {
    // A block from a file may name a shape or colour that does not exist.
    if (block.Shape() < ShapeCount && block.Colour() < BlockColourCount) {
        const CellExtents e = BlockExtents(block);
        if (CanPlace(block.X(), block.Y(), block.Level(), e.x, e.y)) {
            AppendBlock(model.layers[block.Level()], block, e.x, e.y);
        }
    }
}

bool RemoveBlockAt(int x, int y, int level) {
    if (!IsLevel(level) || !OnBaseplate(x, y, 1, 1)) return false;
    ModelLayer& layer = model.layers[level];
    const int k = layer.grid[x][y];
    if (k == 0) return false;
    DeleteBlock(layer, k);
    return true;
}

void DeleteBlock(ModelLayer& layer, int k) {
    const int n = layer.count;
    VIMO_ASSERT(k >= 1 && k <= n);
    for (std::uint16_t* order : layer.drawOrders) DropFromDrawOrder(order, n, k);
    RemoveFromList(layer, k);
}

void DropFromDrawOrder(std::uint16_t* order, int n, int k) {
    int p = 0;
    for (; p < n; ++p) {
        if (order[p] == k) break;
        if (order[p] > k) order[p] = static_cast<std::uint16_t>(order[p] - 1);
    }
    for (; p < n - 1; ++p) {
        const std::uint16_t next = order[p + 1];
        order[p] = static_cast<std::uint16_t>(next > k ? next - 1 : next);
    }
}

bool TopmostBlockAt(int x, int y, Block& found, int levels) {
    if (!OnBaseplate(x, y, 1, 1)) return false;
    for (int level = (levels < LevelCount ? levels : LevelCount) - 1; level >= 0; --level) {
        const ModelLayer& layer = model.layers[level];
        const int k = layer.grid[x][y];
        if (k != 0) {
            found = layer.blocks[k - 1];
            return true;
        }
    }
    return false;
}

int StackHeightOver(int x, int y, int ex, int ey, int levels) {
    if (!OnBaseplate(x, y, ex, ey)) return 0;
    for (int level = (levels < LevelCount ? levels : LevelCount) - 1; level >= 0; --level) {
        for (int i = 0; i < ex; ++i) {
            for (int j = 0; j < ey; ++j) {
                if (CellAt(model.layers[level], x + i, y + j) != ' ') return level + 1;
            }
        }
    }
    return 0;
}

bool InsertIntoList(Block block, int position) {
    if (block.Shape() >= ShapeCount || block.Colour() >= BlockColourCount) return false;
    ModelLayer& layer = model.layers[block.Level()];
    if (position < 0 || position > layer.count || layer.count >= MaxLevelBlocks) return false;
    const CellExtents e = BlockExtents(block);
    if (!OnBaseplate(block.X(), block.Y(), e.x, e.y)) return false;
    for (int i = 0; i < e.x; ++i) {
        for (int j = 0; j < e.y; ++j) {
            if (layer.grid[block.X() + i][block.Y() + j] != 0) return false;
        }
    }

    // Blocks from the place on move one up the list, and their numbers with them.
    for (int m = layer.count; m > position; --m) layer.blocks[m] = layer.blocks[m - 1];
    layer.blocks[position] = block;
    if (position < layer.count) {
        for (auto& column : layer.grid) {
            for (std::uint16_t& number : column) {
                if (number > position) number = static_cast<std::uint16_t>(number + 1);
            }
        }
    }
    layer.count += 1;
    const auto k = static_cast<std::uint16_t>(position + 1);
    for (int i = 0; i < e.x; ++i) {
        for (int j = 0; j < e.y; ++j) layer.grid[block.X() + i][block.Y() + j] = k;
    }
    return true;
}

bool TakeOutOfList(Block block, int position) {
    ModelLayer& layer = model.layers[block.Level()];
    if (position < 0 || position >= layer.count || layer.blocks[position] != block) return false;
    if (layer.grid[block.X()][block.Y()] != position + 1) return false;
    RemoveFromList(layer, position + 1);
    return true;
}

bool InsertBlockAt(Block block, int position) {
    if (block.Shape() >= ShapeCount || block.Colour() >= BlockColourCount) return false;
    const CellExtents e = BlockExtents(block);
    if (!CanPlace(block.X(), block.Y(), block.Level(), e.x, e.y)) return false;
    if (!InsertIntoList(block, position)) return false;
    RebuildDrawOrders(model.layers[block.Level()]);
    return true;
}

bool TakeOutBlockAt(Block block, int position) {
    const CellExtents e = BlockExtents(block);
    if (!CanRemove(block.X(), block.Y(), block.Level(), e.x, e.y)) return false;
    // The orders are rebuilt, not patched: a removal's patched orders need
    // not be the ones that placing the remaining blocks would have left.
    if (!TakeOutOfList(block, position)) return false;
    RebuildDrawOrders(model.layers[block.Level()]);
    return true;
}
