// The whole picture by the painter's method: background, baseplate, the
// levels from the bottom up in their draw orders, studs, and the build cursor.
#pragma once

#include <cstdint>

#include "catalogue/block_shapes.h"
#include "model/model.h"
#include "model/selection.h"
#include "render/build_cursor.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/projection.h"
#include "render/scene_state.h"

constexpr int MaxFacePoints = MaxFaces * MaxFaceVertices;

// The blocks of the model store seen through the projection, with the
// cursor unless it is null; state is the view's own, kept for its next
// picture. Only the levels below shownLevels are drawn: the blocks above
// them are cut away (the cursor is drawn wherever it is). The blocks of the
// selection, unless it is null, are outlined and their studs drawn in the
// highlight colour. Only the target's clip box is drawn (gfx::SetClipRect),
// pixel for pixel as the whole picture has it there. A large picture is
// drawn in bands by the state's threads at once, each band the whole
// painter's order clipped to it, and comes out the same as on one thread.
void DrawScene(const Model& store, const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
               const BuildCursor* cursor, SceneState& state, std::int32_t shownLevels = LevelCount,
               const Selection* marked = nullptr);

// Which block drew each pixel: the picture that DrawScene draws of the
// store without a cursor or marks, pixel for pixel the same shapes, but
// every block (its faces, edges and studs) in the one colour of its
// identity (BlockIdentity), and the background and the baseplate in colour
// 0. Drawn onto a 32-bit target, each pixel then holds the identity of what
// drew it (IdentityOfPixel). The target's pen and brush are left as they were.
void DrawSceneIdentities(const Model& store, const Projection& projection, DrawTarget& target, SceneState& state,
                         std::int32_t shownLevels = LevelCount);
// One block alone, as the scene draws it with its studs, in the colour of
// identity.
void DrawIdentifiedBlock(const Projection& projection, DrawTarget& target, const BlockShape& shape,
                         const Vector& position, int rotation, std::uint32_t identity);
// The identity of the block at place of its level's list; 0 is none.
constexpr std::uint32_t BlockIdentity(int level, int place) {
    return 1u + static_cast<std::uint32_t>(level) * MaxLevelBlocks + static_cast<std::uint32_t>(place);
}
// The colour an identity is drawn in, and the identity that a pixel of a
// 32-bit surface (0x00RRGGBB) drawn in it holds.
constexpr Colour IdentityColour(std::uint32_t identity) { return static_cast<Colour>(identity & 0xFFFFFFu); }
constexpr std::uint32_t IdentityOfPixel(std::uint32_t pixel) {
    return (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
}

// What the cursor shows in the scene: the box of all that its parts draw
// (window coordinates, not held to any surface), and a digest of that
// drawing and of where each part comes in the painter's order. A landed
// ghost's parts include the blocks of its level that it moves in their
// painter's order. The scene outside bounds does not depend on the cursor;
// two cursors of the same picture draw the same pixels everywhere.
struct CursorPicture {
    gfx::Rect bounds;  // empty when the cursor draws nothing
    std::uint64_t digest;

    bool operator==(const CursorPicture& other) const { return bounds == other.bounds && digest == other.digest; }
    bool operator!=(const CursorPicture& other) const { return !(*this == other); }
};
// The cursor's picture as DrawScene would draw it with the same arguments:
// the same parts in the same places, measured rather than drawn.
CursorPicture MeasureCursor(const Model& store, const Projection& projection, const ColourScheme& scheme,
                            const BuildCursor& cursor, SceneState& state, std::int32_t shownLevels = LevelCount);
void DrawBaseplate(const Projection& projection, DrawTarget& target, const Vector& origin, std::int32_t sizeX,
                   std::int32_t sizeY);
void DrawLayer(const Projection& projection, DrawTarget& target, const ColourScheme& scheme, const ModelLayer& layer);
void DrawBlock(const Projection& projection, DrawTarget& target, const ColourScheme& scheme, const BlockShape& shape,
               const Vector& position, int rotation, int colour, bool withStuds);
int CollectVisibleFaces(const Projection& projection, const BlockShape& shape, const Vector& position, int rotation,
                        gfx::Point* points, std::int32_t* cornerCounts, std::int32_t* classes);
void ProjectFace(const Projection& projection, const BlockShape& shape, const ShapeFace& face, const Vector& position,
                 int rotation, gfx::Point* points);
void DrawStud(const Projection& projection, DrawTarget& target, const Vector& centre);
void DrawCursorOutline(const BuildCursor& cursor, const Projection& projection, DrawTarget& target,
                       const ColourScheme& scheme);
// The ghost block with its lowest corner at level z: in the shades of its
// colour with the cursor's pen, or only its outline when the cursor asks.
void DrawGhostAt(const BuildCursor& cursor, const Projection& projection, DrawTarget& target,
                 const ColourScheme& scheme, double z);
// A pasted group's ghost with its lowest level at z: each block as the
// single ghost is drawn, level by level and back to front. A refused
// ghost, single or group, is only its outline, in the refused colour.
void DrawGroupGhostAt(const BuildCursor& cursor, const Projection& projection, DrawTarget& target,
                      const ColourScheme& scheme, double z);
