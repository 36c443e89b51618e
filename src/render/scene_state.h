// What the scene drawing keeps for one view from picture to picture: which
// blocks later ones cover, and the copy of a level with the landed ghost
// block among its blocks. The drawing keeps nothing anywhere else; each
// owner of a view (the model view, the file writer, a tool, a benchmark or a
// test) holds its own. At about 83 KB it is a member of its owner, or a
// local of a function that draws one picture, and never a copy.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "render/hidden_blocks.h"

struct SceneState {
    HiddenBlocks hiddenBlocks;
    // The level with the ghost block appended as if it were placed, and its
    // draw order for the view's quadrant.
    ModelLayer ghostLayer;
    std::uint16_t ghostOrder[MaxLevelBlocks];

    SceneState() = default;
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;
};
