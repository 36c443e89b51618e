// The blocks of the model that the blocks drawn after them cover wholly, so
// that the scene can leave them out without changing a pixel.
//
// In a parallel projection every ray from a block toward the viewer leaves
// its box through a side that faces the viewer. When the block's box lies
// at the back corner of a larger box (one cell more toward the viewer in x
// and in y, one level higher) and every other cell of that larger box is
// filled by a box-shaped block drawn after it, every such ray enters one of
// those boxes: the block's picture lies inside theirs, studs included. The
// view must also leave a margin of a few pixels between the block's picture
// and the outline of the larger box, for the rounding of corners and the
// width of edges; views seen edge-on have none, and there nothing is left out.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "render/projection.h"

struct HiddenBlocks {
    static constexpr int MaxExtent = 4;

    bool active;                                  // the view leaves margin for some extents
    bool marginOk[MaxExtent + 1][MaxExtent + 1];  // by turned extents x, y
    std::int32_t frontX;                          // +1 or -1: toward the viewer along x
    std::int32_t frontY;
    std::int32_t levels;                                    // the levels drawn, from level 0: nothing above covers
    std::uint16_t rank[LevelCount][MaxLevelBlocks + 1];     // by block number: place in the level's draw order
    std::uint16_t boxRank[LevelCount][GridSize][GridSize];  // [x][y]: the rank of the box there, 0: none

    // Looks at the view and the store's draw orders for the view's quadrant;
    // only the levels below drawnLevels are drawn, so only they cover.
    void Prepare(const Model& store, const Projection& projection, std::int32_t drawnLevels = LevelCount);
    // Whether some block of the store's level may be hidden, and whether the
    // block at place index of its list is: asked of the store given to
    // Prepare, unchanged since. Both only read, so that the bands of one
    // picture ask at once.
    bool LevelMayHide(const Model& store, int level) const;
    bool IsHidden(const Model& store, int level, int index) const;
};
