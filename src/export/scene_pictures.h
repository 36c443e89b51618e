// Pictures of the model that the exports write: drawn by the scene drawing
// as the model view draws it (without the build cursor) and written as
// PNG or 24-bit BMP files.
#pragma once

#include <cstdint>

#include "file/file_io.h"
#include "model/model.h"
#include "png/png_file.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/projection.h"

// The model view's room: the baseplate and the levels, with room above them
// for the build cursor's ghost.
constexpr double PictureExtentZ = LevelCount + 2;

struct ExportRoom;
struct SceneState;

// The scene of shown (background, baseplate, the levels below shownLevels)
// into target, drawn with scene.
void DrawModelScene(const Model& shown, const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
                    SceneState& scene, std::int32_t shownLevels = LevelCount);

// What a picture shows: the scene through projection (the model view's own,
// zoom and pan and all), lit by light, at width x height, the levels below
// shownLevels only; never a cursor, a selection's marks or a rubber band.
struct PictureFraming {
    Projection projection;
    ViewAngles light;
    std::int32_t width;
    std::int32_t height;
    std::int32_t shownLevels;
};

// Makes picture at the framing's size and draws shown into it as the
// framing says, with scene; false when the picture cannot be made.
bool DrawFramedPicture(const Model& shown, OffscreenBitmap& picture, const PictureFraming& framing, SceneState& scene);
// Makes picture width x height and draws shown into it from camera, lit by
// light, as the model view does at that size unzoomed with every level,
// with scene; false when the picture cannot be made.
bool DrawModelPicture(const Model& shown, OffscreenBitmap& picture, const ViewAngles& camera, const ViewAngles& light,
                      std::int32_t width, std::int32_t height, SceneState& scene);

// The picture as a 24-bit bottom-up BMP file, byte for byte what
// gfx::EncodeBmp24 makes of it.
bool WriteBmp24(File& file, const OffscreenBitmap& picture);

// The picture as a PNG file, pixel for pixel what WriteBmp24 writes, by
// writer (png/png_file.h).
bool WritePng(File& file, const OffscreenBitmap& picture, PngWriter& writer);

enum class PictureFormat { Bmp, Png };
// PNG for a path whose name ends in .png (any case), BMP for any other.
PictureFormat PictureFormatOf(const char* path);

// File > Export > Picture: the model drawn as the framing says and written
// safely to path as format, in room (export/export_room.h). Null on
// success, or one fixed message text.
const char* ExportFramedPicture(const Model& shown, const char* path, const PictureFraming& framing,
                                PictureFormat format, ExportRoom& room);
// vimo-tool render: the same, drawn as DrawModelPicture draws it, in the
// format that PictureFormatOf gives path.
const char* ExportModelPicture(const Model& shown, const char* path, const ViewAngles& camera, const ViewAngles& light,
                               std::int32_t width, std::int32_t height, ExportRoom& room);
