// A picture of a group of blocks on its own, as the clipboard carries it
// beside the group for programs that take pictures: the group drawn as the
// model view draws blocks, without a baseplate, fitted to the picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/block_group.h"
#include "render/draw_tools.h"
#include "render/projection.h"

constexpr std::int32_t GroupPictureWidth = 320;
constexpr std::int32_t GroupPictureHeight = 240;

// Makes picture (GroupPictureWidth x GroupPictureHeight) and draws the
// group into it from camera, lit by light; false when it cannot be made.
bool DrawGroupPicture(const BlockGroup& group, OffscreenBitmap& picture, const ViewAngles& camera,
                      const ViewAngles& light);

// The bytes of a device-independent bitmap of the group's picture: a
// 40-byte BITMAPINFOHEADER and 24-bit pixels, bottom row first, rows
// padded to four bytes. Returns how many it wrote into out (room for
// size), 0 when it could not.
std::size_t EncodeGroupPicture(const BlockGroup& group, const ViewAngles& camera, const ViewAngles& light,
                               std::uint8_t* out, std::size_t size);
// The room EncodeGroupPicture needs.
std::size_t GroupPictureBytes();
