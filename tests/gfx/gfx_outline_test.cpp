// The outline around a set of pixels (FillAround), against the plain rule
// it follows: a pixel outside the set takes the brush exactly when the
// centre of some pixel of the set lies within reach of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "gfx/gfx.h"
#include "gfx_canvas.h"

namespace {

using gfx::Rect;
using namespace gfx_test;

constexpr gfx::Colour Background = 0x00402010;
constexpr std::uint32_t BackgroundPixel = 0x00102040;

// Fills a canvas with one colour.
void Fill(Canvas& canvas, gfx::Colour colour) {
    gfx::Handle brush = gfx::CreateSolidBrush(colour);
    gfx::FillRect(canvas.dc, Rect{0, 0, canvas.info.width, canvas.info.height}, brush);
    gfx::DeleteObject(brush);
}

bool Outlined(Canvas& canvas, Canvas& source, const Rect& box, gfx::Colour low, gfx::Colour high, int reach) {
    gfx::Handle brush = gfx::CreateSolidBrush(BrushColour);
    const gfx::OutlineBand band{reach, brush};
    const bool done = gfx::FillAround(canvas.dc, source.dc, box, low, high, &band, 1);
    gfx::DeleteObject(brush);
    return done;
}

// The colour value of a 32-bit pixel.
gfx::Colour ColourOf(std::uint32_t pixel) {
    return static_cast<gfx::Colour>((pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu));
}

}  // namespace

TEST(FillAround, ADiscOfTheReachAroundEachPixelOfTheSetLeavesTheSetAlone) {
    Canvas source(7, 7), canvas(7, 7);
    Fill(source, 0);
    gfx::Handle one = gfx::CreateSolidBrush(0x00000001);
    gfx::FillRect(source.dc, Rect{3, 3, 4, 4}, one);
    gfx::DeleteObject(one);
    Fill(canvas, 0);
    gfx::FillRect(canvas.dc, Rect{3, 3, 4, 4}, gfx::GetStockObject(gfx::Stock::WhiteBrush));
    ASSERT_TRUE(Outlined(canvas, source, Rect{0, 0, 7, 7}, 1, 1, 2));
    EXPECT_EQ(canvas.Picture(),
              ".......|"
              "...B...|"
              "..BBB..|"
              ".BB?BB.|"
              "..BBB..|"
              "...B...|"
              ".......");
    // Reach 0 outlines nothing.
    Fill(canvas, 0);
    ASSERT_TRUE(Outlined(canvas, source, Rect{0, 0, 7, 7}, 1, 1, 0));
    EXPECT_EQ(canvas.Count(BrushPixel), 0);
}

// Seeded sets of pixels of several colours, some held back while drawn;
// boxes over and beside them, reaches up to 9, a second band beyond the
// first, clips on the target and targets that hold what was drawn on them:
// every pixel is as the rule says, on 32-bit and 8-bit targets.
TEST(FillAround, EveryPixelIsAsThePlainRuleSays) {
    std::mt19937 random(2027);
    std::uint32_t table[256];
    for (int k = 0; k < 256; ++k) table[k] = static_cast<std::uint32_t>(k) * 0x010101u;
    table[200] = BrushPixel;
    table[201] = PenPixel;
    int runsOutlined = 0;
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        const std::int32_t w = 20 + static_cast<std::int32_t>(random() % 50);
        const std::int32_t h = 10 + static_cast<std::int32_t>(random() % 40);
        Canvas source(w, h);
        const bool held = run % 3 == 0;
        if (held) {
            ASSERT_TRUE(gfx::HoldDrawing(source.dc));
        }
        Fill(source, 0);
        // Blobs in colours 1 to 4 and in a colour far off the range.
        for (int k = 0; k < 6; ++k) {
            const gfx::Colour colour = k == 5 ? 0x00010000 : static_cast<gfx::Colour>(1 + random() % 4);
            source.Use(colour, colour);
            const std::int32_t x = static_cast<std::int32_t>(random() % w), y = static_cast<std::int32_t>(random() % h);
            const std::int32_t size = 1 + static_cast<std::int32_t>(random() % 12);
            if (k % 2 == 0) {
                gfx::Ellipse(source.dc, x, y, x + size, y + size / 2 + 1);
            } else {
                const gfx::Point corners[3] = {{x, y}, {x + size, y + 2}, {x + 1, y + size}};
                gfx::Polygon(source.dc, corners, 3);
            }
        }
        source.Use(gfx::NullColour, gfx::NullColour);
        const gfx::Colour low = 1 + static_cast<gfx::Colour>(random() % 3);
        const gfx::Colour high = low + static_cast<gfx::Colour>(random() % 2);
        const std::int32_t reach = static_cast<std::int32_t>(random() % 10);
        // Over the source's sides, or within it, never empty.
        const std::int32_t left = static_cast<std::int32_t>(random() % w) / 2 - 5;
        const std::int32_t top = static_cast<std::int32_t>(random() % h) / 2 - 5;
        const Rect box{left, top, left + 8 + static_cast<std::int32_t>(random() % w),
                       top + 8 + static_cast<std::int32_t>(random() % h)};
        const bool indexed = run % 4 == 1;
        Canvas canvas(w, h, indexed ? table : nullptr);
        // A target that holds its background: played before the outline goes over it.
        const bool targetHeld = !indexed && run % 5 == 2;
        if (targetHeld) {
            ASSERT_TRUE(gfx::HoldDrawing(canvas.dc));
        }
        Fill(canvas, indexed ? 0x00101010 : Background);
        const Rect clip{static_cast<std::int32_t>(random() % 8), 0, w - static_cast<std::int32_t>(random() % 8), h};
        const bool clipped = run % 2 == 1;
        if (clipped) gfx::SetClipRect(canvas.dc, &clip);
        SCOPED_TRACE(testing::Message() << w << " x " << h << ", reach " << reach << (held ? ", held" : "")
                                        << (indexed ? ", 8-bit" : "") << (clipped ? ", clipped" : "")
                                        << (targetHeld ? ", target held" : ""));
        // Half the runs draw a second, wider band first, in the pen's colour.
        const std::int32_t outer = run % 2 == 0 ? reach + 1 + static_cast<std::int32_t>(random() % 4) : -1;
        gfx::Handle inner = gfx::CreateSolidBrush(BrushColour), beyond = gfx::CreateSolidBrush(PenColour);
        const gfx::OutlineBand bands[2] = {{outer, beyond}, {reach, inner}};
        ASSERT_TRUE(
            gfx::FillAround(canvas.dc, source.dc, box, low, high, outer >= 0 ? bands : bands + 1, outer >= 0 ? 2 : 1));
        gfx::DeleteObject(inner);
        gfx::DeleteObject(beyond);
        gfx::BitmapInfo played{};
        ASSERT_TRUE(gfx::GetBitmapInfo(source.bitmap, played));
        auto inSet = [&](std::int32_t x, std::int32_t y) {
            if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
            if (x < 0 || x >= w || y < 0 || y >= h) return false;
            const gfx::Colour c = ColourOf(source.At(x, y));
            return c >= low && c <= high;
        };
        const std::uint32_t before = indexed ? 0x10 : BackgroundPixel;
        const std::uint32_t brush = indexed ? 200 : BrushPixel;
        int outlined = 0;
        const std::uint32_t pen = indexed ? 201 : PenPixel;
        const std::int32_t far = outer > reach ? outer : reach;
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                std::int32_t nearest = far * far + 1;  // the squared distance to the set
                for (std::int32_t v = y - far; v <= y + far; ++v) {
                    for (std::int32_t u = x - far; u <= x + far; ++u) {
                        const std::int32_t d = (u - x) * (u - x) + (v - y) * (v - y);
                        if (d < nearest && inSet(u, v)) nearest = d;
                    }
                }
                const bool drawable = !inSet(x, y) && (!clipped || (x >= clip.left && x < clip.right));
                const std::uint32_t expected = !drawable                                ? before
                                               : nearest <= reach * reach               ? brush
                                               : outer >= 0 && nearest <= outer * outer ? pen
                                                                                        : before;
                ASSERT_EQ(canvas.At(x, y), expected) << x << ", " << y;
                outlined += expected == brush;
            }
        }
        runsOutlined += outlined > 0;
    }
    EXPECT_GE(runsOutlined, 20) << "many runs outline some of their set";
}

TEST(FillAround, WhatItRefusesAndWhatItMeasures) {
    Canvas source(10, 10), canvas(10, 10);
    std::uint32_t table[256] = {};
    Canvas indexed(10, 10, table);
    Fill(source, 1);
    Fill(canvas, 0);
    // A source of 8 bits, a reach beyond the most, no context.
    EXPECT_FALSE(Outlined(canvas, indexed, Rect{0, 0, 10, 10}, 0, 0, 2));
    EXPECT_FALSE(Outlined(canvas, source, Rect{0, 0, 10, 10}, 1, 1, gfx::MaxOutlineReach + 1));
    const gfx::OutlineBand white{1, gfx::GetStockObject(gfx::Stock::WhiteBrush)};
    EXPECT_FALSE(gfx::FillAround(nullptr, source.dc, Rect{0, 0, 1, 1}, 1, 1, &white, 1));
    EXPECT_FALSE(gfx::FillAround(canvas.dc, source.dc, Rect{0, 0, 1, 1}, 1, 1, &white, 0));
    EXPECT_EQ(canvas.Count(BrushPixel), 0);
    // The null brush draws nothing; the measure holds the box and its reach.
    const gfx::OutlineBand none{3, gfx::GetStockObject(gfx::Stock::NullBrush)};
    EXPECT_TRUE(gfx::FillAround(canvas.dc, source.dc, Rect{2, 2, 4, 4}, 1, 1, &none, 1));
    gfx::BeginMeasuring(canvas.dc);
    EXPECT_TRUE(Outlined(canvas, source, Rect{2, 3, 4, 5}, 0, 0, 3));
    EXPECT_EQ(gfx::EndMeasuring(canvas.dc).bounds, (Rect{-1, 0, 7, 8}));
    EXPECT_EQ(canvas.Count(BrushPixel), 0) << "colour 0 is nowhere in the box";
}
