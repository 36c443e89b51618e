// The block list in the pixels' two low bits: block numbers packed from a
// block's fields, and the bits put into and taken from the pixels in turn.
#include "file/data_stream.h"

std::int64_t DataStreamPixels(std::int64_t blockCount) {
    return (static_cast<std::int64_t>(BlockNumberBits) * blockCount + CountBits) / 2;
}

std::int32_t EncodeBlockNumber(Block block) {
    return ((((block.Shape() * 4 + block.Rotation()) * 5 + block.Colour()) * 32 + block.X()) * 32 + block.Y()) * 16 +
           block.Level();
}

bool DecodeBlockNumber(std::int32_t number, Block& block) {
    if (number < 0 || number > HighestBlockNumber) {
        return false;
    }
    std::int32_t n = number;
    const int level = n % 16;
    n /= 16;
    const int y = n % 32;
    n /= 32;
    const int x = n % 32;
    n /= 32;
    const int colour = n % 5;
    n /= 5;
    const int rotation = n % 4;
    n /= 4;
    block = Block::Make(n, rotation, colour, x, y, level);
    return true;
}

std::int32_t TakeDataBits(const std::uint8_t*& cursor, int k) {
    std::uint32_t result = 0;
    for (int i = 0; i < k; i += 2) {
        result |= static_cast<std::uint32_t>(*cursor & 3) << i;
        ++cursor;
    }
    return static_cast<std::int32_t>(result);
}

void PutDataBits(std::uint8_t*& cursor, std::uint32_t value, int k) {
    for (int i = 0; i < k; i += 2) {
        *cursor = static_cast<std::uint8_t>(*cursor | (value & 3));
        value >>= 2;
        ++cursor;
    }
}
