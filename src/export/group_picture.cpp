// The group's picture: its blocks put into a model of their own and drawn
// level by level, then written as a device-independent bitmap.
#include "export/group_picture.h"

#include <cstring>

#include "gfx/gfx.h"
#include "model/draw_order.h"
#include "model/model.h"
#include "render/colour_scheme.h"
#include "render/scene.h"

namespace {

constexpr std::size_t BmpFileHeaderBytes = 14;  // before the BITMAPINFOHEADER

}  // namespace

bool DrawGroupPicture(const BlockGroup& group, OffscreenBitmap& picture, const ViewAngles& camera,
                      const ViewAngles& light) {
    picture.Create(nullptr, GroupPictureWidth, GroupPictureHeight);
    if (picture.bitmap == nullptr) {
        return false;
    }
    // The group's own levels, from its lowest corner; large, so not on the stack.
    static Model shown;
    std::memset(&shown, 0, sizeof shown);
    for (std::int32_t k = 0; k < group.count; ++k) {
        const GroupBlock& b = group.blocks[k];
        const CellExtents e = b.Extents();
        AppendBlock(shown.layers[b.level], AbsoluteBlock(b, 0, 0, 0), e.x, e.y);
    }
    for (ModelLayer& layer : shown.layers) RebuildDrawOrders(layer);

    ColourScheme scheme{};
    RebuildColourScheme(scheme, light);
    const Projection projection = BuildProjection(
        camera,
        Vector{static_cast<double>(group.sizeX), static_cast<double>(group.sizeY), static_cast<double>(group.levels)},
        GroupPictureWidth, GroupPictureHeight);
    DrawTarget target;
    picture.BeginDrawing(nullptr, target);
    gfx::FillRect(target.dc, gfx::Rect{0, 0, GroupPictureWidth, GroupPictureHeight}, scheme.backgroundBrush.handle);
    for (const ModelLayer& layer : shown.layers) DrawLayer(projection, target, scheme, layer);
    picture.EndDrawing(target);
    return true;
}

std::size_t GroupPictureBytes() {
    return gfx::Bmp24FileSize(GroupPictureWidth, GroupPictureHeight) - BmpFileHeaderBytes;
}

std::size_t EncodeGroupPicture(const BlockGroup& group, const ViewAngles& camera, const ViewAngles& light,
                               std::uint8_t* out, std::size_t size) {
    const std::size_t fileBytes = gfx::Bmp24FileSize(GroupPictureWidth, GroupPictureHeight);
    static std::uint8_t file[3 * GroupPictureWidth * GroupPictureHeight + 4 * GroupPictureHeight + 64];
    if (size < fileBytes - BmpFileHeaderBytes || fileBytes > sizeof file || group.count == 0) {
        return 0;
    }
    OffscreenBitmap picture;
    if (!DrawGroupPicture(group, picture, camera, light) || !gfx::EncodeBmp24(picture.bitmap, file, fileBytes)) {
        return 0;
    }
    // A device-independent bitmap is a BMP file without its file header.
    std::memcpy(out, file + BmpFileHeaderBytes, fileBytes - BmpFileHeaderBytes);
    return fileBytes - BmpFileHeaderBytes;
}
