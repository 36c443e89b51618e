// Drawing the exports' pictures and writing them as PNG or BMP files.
#include "export/scene_pictures.h"

#include "export/export_messages.h"
#include "export/export_room.h"
#include "export/output_set.h"
#include "export/output_stream.h"
#include "file/path_names.h"
#include "gfx/gfx.h"
#include "render/scene.h"
#include "render/scene_state.h"

namespace {

// The widest picture that is written: a row of it fits on the writer's stack.
constexpr std::int32_t MaxPictureWidth = 8192;

struct PictureContent : ExportContent {
    const OffscreenBitmap& picture;
    PictureFormat format;
    PngWriter& png;
    PictureContent(const OffscreenBitmap& p, PictureFormat f, PngWriter& writer) : picture(p), format(f), png(writer) {}
    bool WriteTo(File& file) const override {
        return format == PictureFormat::Png ? WritePng(file, picture, png) : WriteBmp24(file, picture);
    }
    const char* WriteFailure() const override { return CannotWritePicture; }
};

// The PNG writer's bytes into an output stream.
struct StreamedPng : PngOutput {
    OutputStream& out;
    explicit StreamedPng(OutputStream& stream) : out(stream) {}
    bool Put(const std::uint8_t* bytes, std::size_t size) override {
        out.Put(bytes, static_cast<std::uint32_t>(size));
        return !out.failed;
    }
};

}  // namespace

void DrawModelScene(const Model& shown, const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
                    SceneState& scene, std::int32_t shownLevels) {
    DrawScene(shown, projection, target, scheme, nullptr, scene, shownLevels);
}

bool DrawFramedPicture(const Model& shown, OffscreenBitmap& picture, const PictureFraming& framing, SceneState& scene) {
    picture.Create(nullptr, framing.width, framing.height);
    if (picture.bitmap == nullptr) {
        return false;
    }
    ColourScheme scheme;
    RebuildColourScheme(scheme, framing.light);
    DrawTarget target;
    picture.BeginDrawing(nullptr, target);
    DrawModelScene(shown, framing.projection, target, scheme, scene, framing.shownLevels);
    picture.EndDrawing(target);
    return true;
}

namespace {

PictureFraming StartFraming(const ViewAngles& camera, const ViewAngles& light, std::int32_t width,
                            std::int32_t height) {
    return PictureFraming{BuildProjection(camera, Vector{GridSize, GridSize, PictureExtentZ}, width, height), light,
                          width, height, LevelCount};
}

}  // namespace

bool DrawModelPicture(const Model& shown, OffscreenBitmap& picture, const ViewAngles& camera, const ViewAngles& light,
                      std::int32_t width, std::int32_t height, SceneState& scene) {
    return DrawFramedPicture(shown, picture, StartFraming(camera, light, width, height), scene);
}

bool WriteBmp24(File& file, const OffscreenBitmap& picture) {
    gfx::BitmapInfo info{};
    const std::uint32_t* table = nullptr;
    std::uint8_t row[3 * MaxPictureWidth + 4];
    if (picture.bitmap == nullptr || !gfx::Bmp24Source(picture.bitmap, info, table) ||
        gfx::Bmp24RowBytes(info.width) > sizeof row) {
        return false;
    }
    OutputStream out(file);
    std::uint8_t header[gfx::Bmp24HeaderBytes];
    gfx::EncodeBmp24Header(info.width, info.height, header);
    out.Put(header, sizeof header);
    for (std::int32_t k = 0; k < info.height; ++k) {
        gfx::EncodeBmp24Row(info, table, k, row);
        out.Put(row, static_cast<std::uint32_t>(gfx::Bmp24RowBytes(info.width)));
    }
    return out.Finish();
}

bool WritePng(File& file, const OffscreenBitmap& picture, PngWriter& writer) {
    OutputStream out(file);
    StreamedPng png(out);
    const bool written = writer.Write(picture.bitmap, png);
    return out.Finish() && written;
}

PictureFormat PictureFormatOf(const char* path) {
    return path != nullptr && HasExtension(path, ".png") ? PictureFormat::Png : PictureFormat::Bmp;
}

const char* ExportFramedPicture(const Model& shown, const char* path, const PictureFraming& framing,
                                PictureFormat format, ExportRoom& room) {
    OffscreenBitmap picture;
    if (gfx::Bmp24FileSize(framing.width, framing.height) == 0 || framing.width > MaxPictureWidth ||
        !DrawFramedPicture(shown, picture, framing, room.writing.scene)) {
        return CannotDrawPicture;
    }
    const PictureContent content(picture, format, room.png);
    const OutputFile file{path, &content};
    return WriteOutputSet(&file, 1, room.set);
}

const char* ExportModelPicture(const Model& shown, const char* path, const ViewAngles& camera, const ViewAngles& light,
                               std::int32_t width, std::int32_t height, ExportRoom& room) {
    return ExportFramedPicture(shown, path, StartFraming(camera, light, width, height), PictureFormatOf(path), room);
}
