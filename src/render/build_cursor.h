// The block that follows the mouse in the model view.
#pragma once

#include <cstdint>

#include "catalogue/block_shapes.h"
#include "model/block_group.h"

struct BuildCursor {
    const BlockShape* shape = nullptr;  // none: remove mode
    std::int32_t rotation = 0;
    std::int32_t colour = 0;
    std::int32_t hoverX = -1;  // negative: the mouse is not over the view
    std::int32_t hoverY = 0;
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    std::int32_t level = 0;
    std::int32_t extentX = 0;
    std::int32_t extentY = 0;
    bool visible = false;
    // Aiming at the surface, the ghost block is drawn where it lands, in its
    // level's painter's order, rather than floating above the model; seen
    // straight down it is drawn as its outline, so that what lies under it
    // stays in sight.
    bool landed = false;
    bool outlineOnly = false;
    // A pasted group is the cursor instead of the shape: its lowest corner
    // at the cell and level, its footprint the extents.
    const BlockGroup* group = nullptr;
    // The block or group could not stand where the cursor shows it: the
    // ghost is drawn as its outline in a colour of its own.
    bool refused = false;
};
