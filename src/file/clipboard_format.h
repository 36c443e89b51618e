// The clipboard's own format for a group of blocks, as Copy and Cut put it
// there and Paste reads it back, also between two running programs:
//
//   bytes 0 to 3   "VGRP"
//   bytes 4 to 7   the version, 1, as a 32-bit little-endian number
//   bytes 8 to 11  the block count n, 1 to 16,384, the same way
//   then n blocks of 4 bytes, each a 32-bit little-endian number packed as
//   the model's blocks are (shape in bits 0 to 4, turn in 5 and 6, colour in
//   7 to 9, x in 10 to 14, y in 15 to 19, level in 20 to 23, bits 24 to 31
//   zero), but with x, y and level counted from the group's lowest corner,
//   so that the lowest cell and level that the group covers are 0.
//
// Whatever is read is checked: a clipboard that is too short for its count,
// of another kind or version, with no blocks or more than the model holds,
// with a block outside the ranges (a shape, turn or colour that does not
// exist, a block reaching past the baseplate), blocks that share a cell, or
// a group not counted from its lowest corner, is refused and nothing of it
// is taken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/block_group.h"

constexpr std::size_t GroupFormatHeaderBytes = 12;
constexpr std::size_t GroupFormatBlockBytes = 4;
constexpr std::size_t MaxGroupFormatBytes = GroupFormatHeaderBytes + GroupFormatBlockBytes * MaxGroupBlocks;

// The group in the format into out (room for size bytes); returns the bytes
// written, 0 when they do not fit or the group is empty.
std::size_t EncodeGroup(const BlockGroup& group, std::uint8_t* out, std::size_t size);
// The group in size bytes; null on success, otherwise one fixed message
// text, and group is then unchanged.
const char* DecodeGroup(const std::uint8_t* bytes, std::size_t size, BlockGroup& group);

extern const char* const ClipboardTooShort;
extern const char* const ClipboardNotAGroup;
extern const char* const ClipboardTooManyBlocks;
extern const char* const ClipboardBlockOutOfRange;
