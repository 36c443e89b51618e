// A placed block packed into 32 bits: shape, rotation, colour, cell and level.
#pragma once

#include <cstdint>

constexpr int BlockColourCount = 5;  // red, white, blue, yellow, grey

struct Block {
    std::uint32_t bits;

    static Block Make(int shape, int rotation, int colour, int x, int y, int level) {
        return Block{static_cast<std::uint32_t>(shape) | static_cast<std::uint32_t>(rotation) << 5 |
                     static_cast<std::uint32_t>(colour) << 7 | static_cast<std::uint32_t>(x) << 10 |
                     static_cast<std::uint32_t>(y) << 15 | static_cast<std::uint32_t>(level) << 20};
    }

    int Shape() const { return static_cast<int>(bits & 0x1F); }
    int Rotation() const { return static_cast<int>((bits >> 5) & 0x3); }
    int Colour() const { return static_cast<int>((bits >> 7) & 0x7); }
    int X() const { return static_cast<int>((bits >> 10) & 0x1F); }
    int Y() const { return static_cast<int>((bits >> 15) & 0x1F); }
    int Level() const { return static_cast<int>((bits >> 20) & 0xF); }

    bool operator==(const Block& other) const { return bits == other.bits; }
    bool operator!=(const Block& other) const { return bits != other.bits; }
};
