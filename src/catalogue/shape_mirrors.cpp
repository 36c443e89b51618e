// The mirror table. Each shape's image is the shape itself in another turn:
// boxes and ridges are symmetric both ways and keep their turn; the slopes,
// the ridge end, the ridge junction and the box with a ridged front are
// symmetric across their own y axis (turn 0), and the three corner pieces
// across their diagonal, so a mirror turns them. The tests check every entry
// against the faces of the reflected shape.
#include "catalogue/shape_mirrors.h"

namespace {

// How a mirror changes the turn of one kind of shape: the new turn for each
// old one, along x and along y.
struct TurnMaps {
    std::int8_t alongX[4];
    std::int8_t alongY[4];
};

constexpr TurnMaps Symmetric{{0, 1, 2, 3}, {0, 1, 2, 3}};
constexpr TurnMaps AcrossYAxis{{0, 3, 2, 1}, {2, 1, 0, 3}};
constexpr TurnMaps AcrossDiagonal{{3, 2, 1, 0}, {1, 0, 3, 2}};

constexpr TurnMaps shapeTurnMaps[ShapeCount] = {
    Symmetric,       // box 1 x 1
    Symmetric,       // box 1 x 2
    Symmetric,       // box 2 x 2
    Symmetric,       // box 3 x 2
    Symmetric,       // box 4 x 2
    AcrossYAxis,     // slope 1 x 2
    AcrossYAxis,     // slope 2 x 2
    AcrossYAxis,     // slope 4 x 2
    Symmetric,       // ridge 1 x 2
    Symmetric,       // ridge 2 x 2
    Symmetric,       // ridge 4 x 2
    AcrossYAxis,     // ridge end 2 x 1
    AcrossYAxis,     // ridge junction 2 x 2
    AcrossDiagonal,  // ridge corner 2 x 2
    AcrossYAxis,     // box 2 x 2 with a ridged front
    AcrossDiagonal,  // box 2 x 2 with a sloped corner
    AcrossDiagonal,  // slope corner 2 x 2
};

constexpr MirrorTable BuildMirrorTable() {
    MirrorTable table{};
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            const auto s = static_cast<std::int8_t>(shape);
            table.images[0][shape][rotation] = ShapeTurn{s, shapeTurnMaps[shape].alongX[rotation]};
            table.images[1][shape][rotation] = ShapeTurn{s, shapeTurnMaps[shape].alongY[rotation]};
        }
    }
    return table;
}

}  // namespace

const MirrorTable shapeMirrors = BuildMirrorTable();
