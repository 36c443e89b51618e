// The data stream in the two low bits of the pixels: the block count in 16
// pixels, then every block's 24-bit number in 12 pixels, low bits first.
#pragma once

#include <cstdint>

#include "model/block.h"

constexpr std::int32_t HighestBlockNumber = 0x54FFFF;
constexpr int CountBits = 32;
constexpr int BlockNumberBits = 24;

// Pixels the stream of blockCount blocks takes: 12 x blockCount + 16.
std::int64_t DataStreamPixels(std::int64_t blockCount);

std::int32_t EncodeBlockNumber(Block block);
// False, leaving block alone, for a number outside 0..HighestBlockNumber.
bool DecodeBlockNumber(std::int32_t number, Block& block);

// The next k bits (k even) from the pixels under cursor; moves it k/2 pixels on.
std::int32_t TakeDataBits(const std::uint8_t*& cursor, int k);
// ORs the k low bits of value into the next k/2 pixels; moves cursor on.
void PutDataBits(std::uint8_t*& cursor, std::uint32_t value, int k);
