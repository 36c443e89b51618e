// The group's picture: its blocks put into a model of their own and drawn
// level by level, then written as a BMP file whose bitmap the clipboard
// takes.
#include "file/group_picture.h"

#include <cstring>

#include "gfx/gfx.h"
#include "model/draw_order.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/scene.h"

namespace {

// Makes picture (GroupPictureWidth x GroupPictureHeight) and draws the
// group into it from camera, lit by light, its blocks put into levels
// first; false when it cannot be made.
bool DrawGroupPicture(const BlockGroup& group, Model& levels, OffscreenBitmap& picture, const ViewAngles& camera,
                      const ViewAngles& light) {
    picture.Create(nullptr, GroupPictureWidth, GroupPictureHeight);
    if (picture.bitmap == nullptr) {
        return false;
    }
    // The group's own levels, from its lowest corner.
    std::memset(&levels, 0, sizeof levels);
    for (std::int32_t k = 0; k < group.count; ++k) {
        const GroupBlock& b = group.blocks[k];
        const CellExtents e = b.Extents();
        AppendBlock(levels.layers[b.level], AbsoluteBlock(b, 0, 0, 0), e.x, e.y);
    }
    for (ModelLayer& layer : levels.layers) RebuildDrawOrders(layer);

    ColourScheme scheme{};
    RebuildColourScheme(scheme, light);
    const Projection projection = BuildProjection(
        camera,
        Vector{static_cast<double>(group.sizeX), static_cast<double>(group.sizeY), static_cast<double>(group.levels)},
        GroupPictureWidth, GroupPictureHeight);
    DrawTarget target;
    picture.BeginDrawing(nullptr, target);
    gfx::FillRect(target.dc, gfx::Rect{0, 0, GroupPictureWidth, GroupPictureHeight}, scheme.backgroundBrush.handle);
    for (const ModelLayer& layer : levels.layers) DrawLayer(projection, target, scheme, layer);
    picture.EndDrawing(target);
    return true;
}

}  // namespace

bool GroupPicture::Make(const BlockGroup& group, const ViewAngles& camera, const ViewAngles& light) {
    if (group.count == 0 || gfx::Bmp24FileSize(GroupPictureWidth, GroupPictureHeight) != GroupPictureFileBytes) {
        return false;
    }
    OffscreenBitmap picture;
    return DrawGroupPicture(group, levels, picture, camera, light) &&
           gfx::EncodeBmp24(picture.bitmap, file, sizeof file);
}
