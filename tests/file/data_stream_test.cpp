#include "file/data_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "file/bitmap_fixtures.h"
#include "file/bitmap_format.h"

TEST(BlockNumber, EncodesEveryFieldAndDecodesItBack) {
    struct Case {
        int shape, rotation, colour, x, y, level;
        std::int32_t number;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 15, 15},
        {0, 0, 0, 0, 1, 0, 16},
        {0, 0, 0, 1, 0, 0, 512},
        {0, 0, 1, 0, 0, 0, 16384},
        {0, 1, 0, 0, 0, 0, 81920},
        {1, 0, 0, 0, 0, 0, 327680},
        {16, 3, 4, 31, 31, 15, 0x54FFFF},
        {7, 2, 3, 12, 25, 9, static_cast<std::int32_t>(BlockNumberOf(7, 2, 3, 12, 25, 9))},
    };
    for (const Case& c : cases) {
        const Block block = Block::Make(c.shape, c.rotation, c.colour, c.x, c.y, c.level);
        EXPECT_EQ(EncodeBlockNumber(block), c.number);
        Block decoded{0xFFFFFFFFu};
        ASSERT_TRUE(DecodeBlockNumber(c.number, decoded)) << c.number;
        EXPECT_EQ(decoded, block);
        EXPECT_EQ(decoded.bits >> 24, 0u);
    }
}

TEST(BlockNumber, RefusesNumbersOutsideTheRangeAndLeavesTheBlockAlone) {
    for (std::int32_t number : {-1, 0x550000, 0xFFFFFF, INT32_MIN, INT32_MAX}) {
        Block block{0x12345678u};
        EXPECT_FALSE(DecodeBlockNumber(number, block)) << number;
        EXPECT_EQ(block.bits, 0x12345678u);
    }
}

TEST(DataBits, TakeReadsLowPairsFirstAndIgnoresTheColourBits) {
    // Pixel values 4s + d; only d counts.
    const std::uint8_t pixels[] = {4 * 7 + 1, 4 * 49 + 2, 4 * 1 + 3, 4 * 20 + 0, 0xFF, 0xFD};
    const std::uint8_t* cursor = pixels;
    EXPECT_EQ(TakeDataBits(cursor, 8), 1 | 2 << 2 | 3 << 4 | 0 << 6);
    EXPECT_EQ(cursor, pixels + 4);
    EXPECT_EQ(TakeDataBits(cursor, 4), 3 | 1 << 2);
    EXPECT_EQ(cursor, pixels + 6);
}

TEST(DataBits, PutAndTakeRoundTripSignedCountsAndNumbers) {
    std::vector<std::uint8_t> pixels(16 + 12 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(4 * (1 + i % 49));
    }
    const std::vector<std::uint8_t> colours = pixels;
    std::uint8_t* out = pixels.data();
    PutDataBits(out, static_cast<std::uint32_t>(-5), CountBits);
    for (std::uint32_t number : {0u, 0x54FFFFu, 0xABCDEFu}) {
        PutDataBits(out, number, BlockNumberBits);
    }
    EXPECT_EQ(out, pixels.data() + pixels.size());
    const std::uint8_t* in = pixels.data();
    EXPECT_EQ(TakeDataBits(in, CountBits), -5);
    EXPECT_EQ(TakeDataBits(in, BlockNumberBits), 0);
    EXPECT_EQ(TakeDataBits(in, BlockNumberBits), 0x54FFFF);
    EXPECT_EQ(TakeDataBits(in, BlockNumberBits), 0xABCDEF);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(pixels[i] & ~3, colours[i]) << "pixel " << i << " changed its colour";
    }
}

TEST(PictureSize, IsTheSmallestPictureForTheStream) {
    struct Case {
        std::int32_t blocks, width, height;
    };
    const Case cases[] = {
        {0, 64, 64}, {1, 64, 64}, {340, 64, 64}, {341, 64, 65}, {1024, 112, 110}, {16 * 1024, 444, 443},
    };
    for (const Case& c : cases) {
        const PictureSize size = PictureSizeFor(c.blocks);
        EXPECT_EQ(size.width, c.width) << c.blocks;
        EXPECT_EQ(size.height, c.height) << c.blocks;
    }
    // Every count up to a full model: width a multiple of 4, room for the
    // stream, and no spare row.
    for (std::int32_t n = 0; n <= 16 * 1024; ++n) {
        const PictureSize size = PictureSizeFor(n);
        const std::int64_t needed = 12 * static_cast<std::int64_t>(n) + 16;
        ASSERT_EQ(size.width % 4, 0) << n;
        ASSERT_GE(static_cast<std::int64_t>(size.width) * size.height, needed) << n;
        if (size.height > 64) {
            ASSERT_LT(static_cast<std::int64_t>(size.width) * (size.height - 1), needed) << n;
        }
    }
}

TEST(PicturePixelCount, RefusesSidesThatCannotMakeAPicture) {
    EXPECT_EQ(PicturePixelCount(64, 65), 4160);
    EXPECT_EQ(PicturePixelCount(1, 1), 1);
    EXPECT_EQ(PicturePixelCount(0, 64), -1);
    EXPECT_EQ(PicturePixelCount(64, 0), -1);
    EXPECT_EQ(PicturePixelCount(-64, 64), -1);
    EXPECT_EQ(PicturePixelCount(64, INT32_MIN), -1);
    EXPECT_EQ(PicturePixelCount(65536, 65536), -1);
    EXPECT_EQ(PicturePixelCount(46341, 46341), -1);
    EXPECT_EQ(PicturePixelCount(46340, 46340), 46340LL * 46340);
}
