// A picture of a group of blocks on its own, as the clipboard carries it
// beside the group (clipboard_format.h) for programs that take pictures:
// the group drawn as the model view draws blocks, without a baseplate,
// fitted to the picture, as a device-independent bitmap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/block_group.h"
#include "model/model.h"
#include "render/projection.h"

constexpr std::int32_t GroupPictureWidth = 320;
constexpr std::int32_t GroupPictureHeight = 240;
// The picture as a 24-bit BMP file: its 54 bytes of headers, then its rows
// of three bytes a pixel, each padded to four bytes.
constexpr std::size_t GroupPictureFileBytes = 54 + GroupPictureHeight * ((3 * GroupPictureWidth + 3) / 4 * 4);
// A device-independent bitmap is a BMP file without its 14-byte file header:
// a 40-byte BITMAPINFOHEADER and the pixels, bottom row first.
constexpr std::size_t GroupPictureFileHeaderBytes = 14;
constexpr std::size_t GroupPictureBitmapBytes = GroupPictureFileBytes - GroupPictureFileHeaderBytes;

// What the picture is made in, large, so kept by whoever copies groups: the
// group's blocks as a model of their own, drawn level by level, and the
// bytes of the picture's file.
struct GroupPicture {
    Model levels;
    std::uint8_t file[GroupPictureFileBytes];

    // Draws the group from camera, lit by light, and encodes it; false, with
    // no picture, when it could not be made (an empty group, say).
    bool Make(const BlockGroup& group, const ViewAngles& camera, const ViewAngles& light);
    // The picture made last as a device-independent bitmap,
    // GroupPictureBitmapBytes long.
    const std::uint8_t* Bitmap() const { return file + GroupPictureFileHeaderBytes; }
};
