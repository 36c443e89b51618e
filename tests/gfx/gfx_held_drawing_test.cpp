// Held drawing against drawing at once: seeded runs of rectangles,
// polygons (convex, concave, crossing themselves, off the surface, with
// huge corners), polylines and ellipses with all kinds of pens and brushes,
// drawn straight into one 32-bit bitmap and held, then played, into
// another. The pictures must be the same to the pixel, also when the run
// outgrows the store or is read in the middle.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/gfx_test_hooks.h"
#include "random_shapes.h"

namespace {

using gfx::Handle;
using gfx::Point;
using namespace gfx_test;

TEST(HeldDrawing, PlaysThePictureOfDrawingAtOnce) {
    Tools tools;
    for (const Size size : sizes) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << ", seed " << seed);
            Picture atOnce(size.width, size.height), held(size.width, size.height);
            ASSERT_TRUE(gfx::HoldDrawing(held.dc));
            Shapes shapes(seed, size.width, size.height, tools.Count());
            for (int k = 0; k < 400; ++k) {
                const Shape s = shapes.Next();
                Draw(atOnce.dc, s, tools);
                Draw(held.dc, s, tools);
            }
            EXPECT_TRUE(Blank(held.Raw()));  // nothing drawn yet
            gfx::DrawHeld(held.dc);
            ASSERT_FALSE(Blank(atOnce.Raw()));
            ASSERT_EQ(held.Raw(), atOnce.Raw());
        }
    }
}

TEST(HeldDrawing, WhatReadsOrReplacesThePictureSeesItSoFar) {
    // Every so often one of the calls that plays what is held: each must
    // find, or leave, the same picture as drawing at once.
    Tools tools;
    const Size size{150, 37};
    Picture atOnce(size.width, size.height), held(size.width, size.height);
    Picture copyA(size.width, size.height), copyB(size.width, size.height);
    Picture other(size.width, size.height);  // selected in and out of both
    std::vector<std::uint8_t> file(gfx::Bmp24FileSize(size.width, size.height)), fileB(file.size());
    gfx::SelectObject(other.dc, gfx::GetStockObject(gfx::Stock::DefaultBitmap));
    ASSERT_TRUE(gfx::HoldDrawing(held.dc));
    Shapes shapes(99, size.width, size.height, tools.Count());
    std::mt19937 random(5);
    for (int k = 0; k < 3000; ++k) {
        SCOPED_TRACE(testing::Message() << "shape " << k);
        const Shape s = shapes.Next();
        Draw(atOnce.dc, s, tools);
        Draw(held.dc, s, tools);
        switch (random() % 60) {
        case 0:  // read through the bitmap's information
            ASSERT_EQ(held.Read(), atOnce.Raw());
            break;
        case 1:  // copied out of the context
            gfx::BitBlt(copyA.dc, 0, 0, size.width, size.height, atOnce.dc, 0, 0);
            gfx::BitBlt(copyB.dc, 0, 0, size.width, size.height, held.dc, 0, 0);
            ASSERT_EQ(copyB.Raw(), copyA.Raw());
            break;
        case 2:  // copied into the context, part over what is held and part over nothing
            gfx::BitBlt(atOnce.dc, 40, 5, 60, 20, copyA.dc, 3, 7);
            gfx::BitBlt(held.dc, 40, 5, 60, 20, copyA.dc, 3, 7);
            break;
        case 3:  // written as a file
            ASSERT_TRUE(gfx::EncodeBmp24(atOnce.bitmap, file.data(), file.size()));
            ASSERT_TRUE(gfx::EncodeBmp24(held.bitmap, fileB.data(), fileB.size()));
            ASSERT_EQ(fileB, file);
            break;
        case 4: {  // another bitmap drawn on for a while
            gfx::SelectObject(atOnce.dc, other.bitmap);
            const Shape t = shapes.Next();
            Draw(atOnce.dc, t, tools);
            const std::vector<std::uint8_t> onOther = other.Raw();
            gfx::SelectObject(atOnce.dc, atOnce.bitmap);
            std::memset(other.info.bits, 0, onOther.size());
            gfx::SelectObject(held.dc, other.bitmap);
            Draw(held.dc, t, tools);
            gfx::SelectObject(held.dc, held.bitmap);
            ASSERT_EQ(other.Raw(), onOther);
            std::memset(other.info.bits, 0, onOther.size());
            break;
        }
        default:
            break;
        }
    }
    gfx::DrawHeld(held.dc);
    EXPECT_EQ(held.Raw(), atOnce.Raw());
}

TEST(HeldDrawing, RunsLongerThanTheStoreArePlayedPartWay) {
    Tools tools;
    const Size size{70, 20};
    Picture atOnce(size.width, size.height), held(size.width, size.height);
    ASSERT_TRUE(gfx::HoldDrawing(held.dc));
    Shapes shapes(7, size.width, size.height, tools.Count());
    for (int k = 0; k < gfx::MaxHeldShapes + 20000; ++k) {
        const Shape s = shapes.Next();
        Draw(atOnce.dc, s, tools);
        Draw(held.dc, s, tools);
    }
    // Played once the store filled; what came after is held.
    EXPECT_FALSE(Blank(held.Raw()));
    EXPECT_NE(held.Raw(), atOnce.Raw());
    // A polyline of more corners than the store can keep, after a held shape it must cover.
    std::vector<Point> zigzag;
    for (int i = 0; i < 2 * gfx::MaxHeldShapes * 4; ++i) zigzag.push_back(Point{i % 140 - 35, i % 23 - 1});
    const Shape line{Kind::Polyline, 1, 0, zigzag};
    for (Handle dc : {atOnce.dc, held.dc}) {
        Draw(dc, Shape{Kind::Rect, 0, 2, {Point{0, 0}, Point{size.width, size.height}}}, tools);
        Draw(dc, line, tools);
    }
    gfx::DrawHeld(held.dc);
    EXPECT_EQ(held.Raw(), atOnce.Raw());
}

TEST(HeldDrawing, TheCoverageMaskFollowsTheSizeOfTheSurface) {
    // A view maximised on a large screen and then made small again keeps no
    // mask sized for the large one, and still draws as drawing at once does.
    Tools tools;
    std::size_t bytes[2] = {0, 0};
    const Size sizes[2] = {{3840, 2160}, {320, 200}};
    for (int k = 0; k < 2; ++k) {
        const Size size = sizes[k];
        Picture atOnce(size.width, size.height), held(size.width, size.height);
        ASSERT_TRUE(gfx::HoldDrawing(held.dc));
        Shapes shapes(11, size.width, size.height, tools.Count());
        for (int n = 0; n < 200; ++n) {
            const Shape s = shapes.Next();
            Draw(atOnce.dc, s, tools);
            Draw(held.dc, s, tools);
        }
        gfx::DrawHeld(held.dc);
        EXPECT_EQ(held.Raw(), atOnce.Raw());
        bytes[k] = gfx::HeldCoverageBytes();
    }
    EXPECT_GT(bytes[1], 0u);
    EXPECT_LT(bytes[1] * 100, bytes[0]);  // the small surface has 1/130 of the pixels
}

TEST(HeldDrawing, HoldsOneContextWithA32BitBitmapAtATime) {
    Tools tools;
    const Shape square{Kind::Polygon, 1, 2, {Point{1, 1}, Point{6, 1}, Point{6, 5}, Point{1, 5}}};
    Picture first(8, 8), second(8, 8), indexed(8, 8, true);

    // An 8-bit bitmap draws at once.
    EXPECT_FALSE(gfx::HoldDrawing(indexed.dc));
    Draw(indexed.dc, square, tools);
    EXPECT_FALSE(Blank(indexed.Raw()));

    // Holding a second context plays the first.
    ASSERT_TRUE(gfx::HoldDrawing(first.dc));
    EXPECT_FALSE(gfx::HoldDrawing(first.dc));  // already held
    Draw(first.dc, square, tools);
    EXPECT_TRUE(Blank(first.Raw()));
    ASSERT_TRUE(gfx::HoldDrawing(second.dc));
    EXPECT_FALSE(Blank(first.Raw()));
    Draw(first.dc, square, tools);  // at once now
    Draw(second.dc, square, tools);
    EXPECT_TRUE(Blank(second.Raw()));

    // Selecting an 8-bit bitmap plays onto the old one and draws at once on the new.
    Picture spare(8, 8, true);
    gfx::SelectObject(spare.dc, gfx::GetStockObject(gfx::Stock::DefaultBitmap));
    gfx::SelectObject(second.dc, spare.bitmap);
    EXPECT_EQ(second.Raw(), first.Raw());
    Draw(second.dc, square, tools);
    EXPECT_EQ(spare.Raw(), indexed.Raw());
    gfx::SelectObject(second.dc, second.bitmap);
    Draw(second.dc, Shape{Kind::Rect, 0, 3, {Point{0, 0}, Point{8, 8}}}, tools);
    EXPECT_NE(second.Raw(), first.Raw());  // drawn at once: holding ended with the 8-bit bitmap
    gfx::SelectObject(spare.dc, spare.bitmap);

    // Deleting a held context plays onto its bitmap, which outlives it.
    Handle dc = gfx::CreateCompatibleDC(nullptr);
    Handle bitmap = gfx::CreateCompatibleBitmap(dc, 8, 8);
    gfx::SelectObject(dc, bitmap);
    ASSERT_TRUE(gfx::HoldDrawing(dc));
    Draw(dc, square, tools);
    gfx::SelectObject(dc, gfx::GetStockObject(gfx::Stock::BlackPen));
    gfx::SelectObject(dc, gfx::GetStockObject(gfx::Stock::WhiteBrush));
    gfx::DeleteDC(dc);
    gfx::BitmapInfo info{};
    ASSERT_TRUE(gfx::GetBitmapInfo(bitmap, info));
    EXPECT_EQ(std::vector<std::uint8_t>(info.bits, info.bits + 8 * 8 * 4), first.Raw());
    gfx::DeleteObject(bitmap);
}

TEST(HeldDrawing, TheGuardHoldsOnlyWhenNothingHeldBefore) {
    Tools tools;
    const Shape square{Kind::Rect, 0, 1, {Point{0, 0}, Point{4, 4}}};
    Picture picture(4, 4);
    {
        const gfx::HeldDrawing outer(picture.dc);
        {
            const gfx::HeldDrawing inner(picture.dc);
            Draw(picture.dc, square, tools);
        }
        EXPECT_TRUE(Blank(picture.Raw()));  // still held by the outer guard
    }
    EXPECT_FALSE(Blank(picture.Raw()));
}

}  // namespace
