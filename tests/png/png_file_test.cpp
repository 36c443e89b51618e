// PNG files of the drawing layer's bitmaps, read back with zlib: every pixel
// is the bitmap's own, whether the file takes a palette or RGB rows, at the
// sizes at the edges; the container holds its chunks in order with their
// CRCs; and the writer refuses what it cannot write.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "base/crc32.h"
#include "gfx/gfx.h"
#include "png/png_file.h"
#include "support/png_reading.h"

namespace {

PngWriter writer;  // about 600 KB: out of the stack

struct BytesOutput : PngOutput {
    std::vector<std::uint8_t> bytes;
    int puts = 0;
    int failAt = -1;  // the Put that fails, counted from 0
    bool Put(const std::uint8_t* data, std::size_t size) override {
        if (puts++ == failAt) return false;
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
};

// A bitmap of the layer that a test fills pixel by pixel.
struct TestBitmap {
    gfx::Handle bitmap;
    gfx::BitmapInfo info{};

    TestBitmap(std::int32_t width, std::int32_t height, const std::uint32_t* table = nullptr)
        : bitmap(table == nullptr ? gfx::CreateCompatibleBitmap(nullptr, width, height)
                                  : gfx::CreateIndexedBitmap(width, height, table)) {
        gfx::GetBitmapInfo(bitmap, info);
    }
    ~TestBitmap() { gfx::DeleteObject(bitmap); }
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;

    // Pixel (x, y) from the top: 0x00RRGGBB, or an index of an 8-bit bitmap.
    void Set(std::int32_t x, std::int32_t y, std::uint32_t value) {
        const std::int32_t stored = info.bottomUp ? info.height - 1 - y : y;
        std::uint8_t* row = info.bits + static_cast<std::ptrdiff_t>(stored) * info.stride;
        if (info.bitsPerPixel == 8) {
            row[x] = static_cast<std::uint8_t>(value);
        } else {
            std::memcpy(row + 4 * x, &value, 4);
        }
    }

    // The pixels as the BMP encoder of the layer gives them.
    std::vector<std::uint32_t> BmpPixels() const {
        std::vector<std::uint8_t> bmp(gfx::Bmp24FileSize(info.width, info.height));
        EXPECT_TRUE(gfx::EncodeBmp24(bitmap, bmp.data(), bmp.size()));
        std::int32_t w = 0, h = 0;
        return Bmp24Pixels(bmp, w, h);
    }
};

ReadPng WrittenAndRead(const TestBitmap& picture) {
    BytesOutput out;
    EXPECT_TRUE(writer.Write(picture.bitmap, out));
    return DecodePng(out.bytes);
}

}  // namespace

TEST(Crc32, GivesTheCheckValueWholeAndInParts) {
    const char text[] = "123456789";
    EXPECT_EQ(Crc32(text, 9), 0xCBF43926u);
    EXPECT_EQ(Crc32(text + 4, 5, Crc32(text, 4)), 0xCBF43926u);
    EXPECT_EQ(Crc32("IEND", 4), 0xAE426082u);
}

TEST(PngFile, APictureOfFewColoursHasAPaletteAndEveryPixel) {
    TestBitmap picture(37, 23);
    std::mt19937 random(7);
    const std::uint32_t colours[5] = {0x00FFE0C0, 0x00000000, 0x00FF0000, 0x0000C000, 0x00123456};
    for (std::int32_t y = 0; y < 23; ++y) {
        for (std::int32_t x = 0; x < 37; ++x) picture.Set(x, y, colours[random() % 5]);
    }
    const ReadPng read = WrittenAndRead(picture);
    ASSERT_TRUE(read.ok) << read.failure;
    EXPECT_EQ(read.colourType, 3);
    EXPECT_EQ(read.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(read.width, 37);
    EXPECT_EQ(read.height, 23);
    EXPECT_EQ(read.pixels, picture.BmpPixels());
}

TEST(PngFile, APictureOfManyColoursHasRgbRowsInSeveralChunks) {
    // Noise over gradients: every filter has rows where it does best, and
    // the compressed rows need more than one IDAT chunk.
    TestBitmap picture(600, 400);
    std::mt19937 random(11);
    for (std::int32_t y = 0; y < 400; ++y) {
        for (std::int32_t x = 0; x < 600; ++x) {
            const std::uint32_t noise = y % 50 < 25 ? random() & 0x0F0F0F : 0;
            picture.Set(x, y, ((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x + y) & 0xFF)) ^ noise);
        }
    }
    const ReadPng read = WrittenAndRead(picture);
    ASSERT_TRUE(read.ok) << read.failure;
    EXPECT_EQ(read.colourType, 2);
    ASSERT_GT(read.chunks.size(), 3u);
    EXPECT_EQ(read.chunks.front(), "IHDR");
    EXPECT_EQ(read.chunks[1], "IDAT");
    EXPECT_EQ(read.chunks.back(), "IEND");
    EXPECT_EQ(read.pixels, picture.BmpPixels());
}

TEST(PngFile, EdgeSizesAnd8BitPicturesComeBackPixelForPixel) {
    std::uint32_t table[256];
    for (std::uint32_t i = 0; i < 256; ++i) table[i] = i * 0x010101u;
    struct Case {
        std::int32_t width, height;
        bool indexed;
        std::uint32_t colours;  // how many different values the pixels take
    } cases[] = {
        {1, 1, false, 1},    {MaxPngWidth, 2, false, 256}, {MaxPngWidth, 3, false, 257},
        {3, 1000, false, 2}, {64, 65, true, 256},          {1, 1, true, 1},
    };
    for (const Case& c : cases) {
        TestBitmap picture(c.width, c.height, c.indexed ? table : nullptr);
        std::uint32_t k = 0;
        for (std::int32_t y = 0; y < c.height; ++y) {
            for (std::int32_t x = 0; x < c.width; ++x, ++k) {
                const std::uint32_t n = k * 7919 % c.colours;
                picture.Set(x, y, c.indexed ? n : n * 0x010203u);
            }
        }
        const ReadPng read = WrittenAndRead(picture);
        ASSERT_TRUE(read.ok) << read.failure << " at " << c.width << " x " << c.height;
        EXPECT_EQ(read.colourType, c.colours <= 256 ? 3 : 2) << c.width << " x " << c.height;
        EXPECT_EQ(read.pixels, picture.BmpPixels()) << c.width << " x " << c.height;
    }
}

TEST(PngFile, RefusesWhatItCannotWriteAndStopsWhenTheOutputFails) {
    BytesOutput out;
    EXPECT_FALSE(writer.Write(nullptr, out));
    TestBitmap wide(MaxPngWidth + 1, 1);
    EXPECT_FALSE(writer.Write(wide.bitmap, out));
    EXPECT_TRUE(out.bytes.empty());

    TestBitmap picture(300, 300);
    for (std::int32_t y = 0; y < 300; ++y) {
        for (std::int32_t x = 0; x < 300; ++x) picture.Set(x, y, static_cast<std::uint32_t>(x * 3 + y * 1000));
    }
    BytesOutput whole;
    ASSERT_TRUE(writer.Write(picture.bitmap, whole));
    ASSERT_GE(whole.puts, 4);
    for (int failAt = 0; failAt < whole.puts; ++failAt) {
        BytesOutput failing;
        failing.failAt = failAt;
        EXPECT_FALSE(writer.Write(picture.bitmap, failing)) << failAt;
        EXPECT_EQ(failing.puts, failAt + 1) << "nothing is put after a refusal";
    }
    // The writer is as good as new after the failures.
    BytesOutput again;
    ASSERT_TRUE(writer.Write(picture.bitmap, again));
    EXPECT_EQ(again.bytes, whole.bytes);
}
