// Groups apart from the model: taking blocks in, and turning them.
#include "model/block_group.h"

#include "model/draw_order.h"
#include "model/selection.h"

CellExtents GroupBlock::Extents() const { return TurnedExtents(blockShapes[shape], rotation); }

GroupBlock GroupBlock::TurnedIn(std::int32_t sizeX) const {
    // The point (u, v) of the footprint goes to (v, sizeX - u), as a block's
    // own corners go at each quarter turn, so the block's far end along x
    // becomes its lowest cell along y.
    const CellExtents e = Extents();
    GroupBlock turned = *this;
    turned.rotation = static_cast<std::int8_t>((rotation + 1) % 4);
    turned.x = y;
    turned.y = static_cast<std::int8_t>(sizeX - (x + e.x));
    return turned;
}

GroupBlock GroupBlock::MirroredIn(MirrorAxis axis, std::int32_t size, const MirrorTable& mirrors) const {
    const CellExtents e = Extents();
    const ShapeTurn image = mirrors.ImageOf(axis, shape, rotation);
    GroupBlock mirrored = *this;
    mirrored.shape = image.shape;
    mirrored.rotation = image.rotation;
    // Cells u0 to u1 of a footprint of cells 0 to size - 1 go to
    // size - 1 - u1 to size - 1 - u0.
    if (axis == MirrorAxis::X) {
        mirrored.x = static_cast<std::int8_t>(size - (x + e.x));
    } else {
        mirrored.y = static_cast<std::int8_t>(size - (y + e.y));
    }
    return mirrored;
}

GroupBlock RelativeBlock(Block block, std::int32_t x, std::int32_t y, std::int32_t level) {
    return GroupBlock{static_cast<std::int8_t>(block.Shape()),  static_cast<std::int8_t>(block.Rotation()),
                      static_cast<std::int8_t>(block.Colour()), static_cast<std::int8_t>(block.X() - x),
                      static_cast<std::int8_t>(block.Y() - y),  static_cast<std::int8_t>(block.Level() - level)};
}

Block AbsoluteBlock(const GroupBlock& block, std::int32_t x, std::int32_t y, std::int32_t level) {
    return Block::Make(block.shape, block.rotation, block.colour, block.x + x, block.y + y, block.level + level);
}

void BlockGroup::TakeBlocks(const Block* from, std::int32_t n) {
    count = n;
    sizeX = sizeY = levels = 0;
    if (n == 0) return;
    const GroupBounds bounds = BoundsOf(from, n);
    for (std::int32_t k = 0; k < n; ++k) blocks[k] = RelativeBlock(from[k], bounds.x0, bounds.y0, bounds.level0);
    sizeX = bounds.SizeX();
    sizeY = bounds.SizeY();
    levels = bounds.Levels();
    BuildDrawOrders();
}

void BlockGroup::Turn() {
    for (std::int32_t k = 0; k < count; ++k) blocks[k] = blocks[k].TurnedIn(sizeX);
    const std::int32_t oldSizeX = sizeX;
    sizeX = sizeY;
    sizeY = oldSizeX;
    BuildDrawOrders();
}

void BlockGroup::BuildDrawOrders() {
    // Each level of the group as a level of blocks of its own, so that its
    // draw orders are those the model's levels get.
    static ModelLayer layer;
    static std::uint16_t places[MaxLevelBlocks];  // the group's place of each block of layer
    static std::uint16_t order[MaxLevelBlocks];
    std::int32_t done[4] = {0, 0, 0, 0};
    for (std::int32_t level = 0; level < levels; ++level) {
        layer.count = 0;
        for (std::int32_t k = 0; k < count && layer.count < MaxLevelBlocks; ++k) {
            if (blocks[k].level != level) continue;
            places[layer.count] = static_cast<std::uint16_t>(k);
            layer.blocks[layer.count++] = AbsoluteBlock(blocks[k], 0, 0, -level);
        }
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            BuildDrawOrder(layer, order, quadrant);
            for (std::int32_t n = 0; n < layer.count; ++n)
                drawOrders[quadrant][done[quadrant]++] = places[order[n] - 1];
        }
    }
}
