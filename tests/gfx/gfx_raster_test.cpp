// The rasteriser's rules, checked pixel by pixel on small surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "gfx/gfx_canvas.h"

namespace {

using gfx::Handle;
using gfx::Point;
using gfx::Rect;
using gfx_test::BrushColour;
using gfx_test::BrushPixel;
using gfx_test::Canvas;
using gfx_test::PenColour;
using gfx_test::PenPixel;
constexpr gfx::Colour Null = gfx::NullColour;

TEST(FillRect, ExcludesRightAndBottomEdges) {
    Canvas c(5, 4);
    gfx::Handle brush = gfx::CreateSolidBrush(BrushColour);
    gfx::FillRect(c.dc, Rect{1, 1, 4, 3}, brush);
    EXPECT_EQ(c.Picture(), ".....|.BBB.|.BBB.|.....");
    gfx::FillRect(c.dc, Rect{3, 0, 3, 4}, brush);  // empty and inverted rectangles draw nothing
    gfx::FillRect(c.dc, Rect{4, 3, 0, 0}, brush);
    EXPECT_EQ(c.Picture(), ".....|.BBB.|.BBB.|.....");
    gfx::DeleteObject(brush);
}

TEST(Polygon, RectangleFillsLikeFillRectAndThePenCoversItsOutline) {
    const Point square[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
    Canvas c(6, 5);
    c.Use(Null, BrushColour);
    gfx::Polygon(c.dc, square, 4);
    EXPECT_EQ(c.Picture(), "......|.BBB..|.BBB..|......|......");
    // The sides run through the corner points, so the outline reaches x = 4 and y = 3.
    c.Use(PenColour, BrushColour);
    gfx::Polygon(c.dc, square, 4);
    EXPECT_EQ(c.Picture(), "......|.PPPP.|.PBBP.|.PPPP.|......");
}

TEST(Polygon, TrianglesSharingAnEdgeTileWithoutGapOrOverlap) {
    // Random quadrilaterals around a centre, cut into a fan of four triangles
    // from that centre: together the triangles cover exactly the pixels of
    // the whole, and no pixel twice. Neighbours run their shared side in
    // opposite directions.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-6, 45);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const Point centre{coordinate(random), coordinate(random)};
        Point quad[4];
        for (int k = 0; k < 4; ++k) {  // one corner in each quadrant, clockwise on screen
            const int sx = k == 0 || k == 3 ? -1 : 1, sy = k < 2 ? -1 : 1;
            quad[k] =
                Point{centre.x + sx * static_cast<int>(random() % 20), centre.y + sy * static_cast<int>(random() % 20)};
        }
        Canvas whole(40, 40);
        whole.Use(Null, BrushColour);
        gfx::Polygon(whole.dc, quad, 4);
        std::vector<int> cover(40 * 40, 0);
        for (int k = 0; k < 4; ++k) {
            const Point triangle[] = {centre, quad[k], quad[(k + 1) % 4]};
            Canvas part(40, 40);
            part.Use(Null, BrushColour);
            gfx::Polygon(part.dc, triangle, 3);
            for (int i = 0; i < 40 * 40; ++i) cover[i] += part.At(i % 40, i / 40) != 0;
        }
        for (int i = 0; i < 40 * 40; ++i) {
            ASSERT_EQ(cover[i], whole.At(i % 40, i / 40) != 0 ? 1 : 0) << "pixel " << i % 40 << "," << i / 40;
        }
    }
}

// Pixel (x, y) is inside when an odd number of sides, each spanning
// top <= y < bottom, cross row y at or left of x: the alternate rule with
// left and top edges in, right and bottom edges out, in exact arithmetic.
bool InsideByDefinition(const Point* p, int count, int x, int y) {
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        Point a = p[i], b = p[(i + 1) % count];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        if (y < a.y || y >= b.y) continue;
        const long long dy = b.y - a.y;
        if (static_cast<long long>(x - a.x) * dy >= static_cast<long long>(y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside;
}

TEST(Polygon, FillsExactlyThePixelsOfTheRule) {
    // Random polygons, simple or crossing themselves, partly off the surface.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> coordinate(-8, 38);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int count = 3 + round % 6;
        Point p[8];
        for (int i = 0; i < count; ++i) p[i] = Point{coordinate(random), coordinate(random)};
        if (round % 4 == 0) p[1].y = p[0].y;  // flat sides as well
        Canvas c(30, 30);
        c.Use(Null, BrushColour);
        gfx::Polygon(c.dc, p, count);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                ASSERT_EQ(c.At(x, y) == BrushPixel, InsideByDefinition(p, count, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(Polygon, FillsByTheAlternateRule) {
    // A square traced twice around: every pixel is crossed an even number of
    // times, so nothing is filled; a star's middle is left open.
    const Point twice[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}};
    Canvas c(5, 5);
    c.Use(Null, BrushColour);
    gfx::Polygon(c.dc, twice, 8);
    EXPECT_EQ(c.Count(BrushPixel), 0);
    const Point star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    Canvas s(21, 21);
    s.Use(Null, BrushColour);
    gfx::Polygon(s.dc, star, 5);
    EXPECT_EQ(s.At(10, 10), 0u);         // the middle pentagon
    EXPECT_EQ(s.At(10, 3), BrushPixel);  // the top point
    EXPECT_EQ(s.At(2, 7), BrushPixel);   // the left point
}

TEST(Polyline, LeavesOutItsLastPoint) {
    const Point path[] = {{0, 0}, {3, 0}, {3, 2}};
    Canvas c(5, 4);
    c.Use(PenColour, BrushColour);
    gfx::Polyline(c.dc, path, 3);
    EXPECT_EQ(c.Picture(), "PPPP.|...P.|.....|.....");
    // A closed path ends where it began, so every corner is drawn.
    const Point closed[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
    Canvas d(5, 4);
    d.Use(PenColour, BrushColour);
    gfx::Polyline(d.dc, closed, 5);
    EXPECT_EQ(d.Picture(), "PPPPP|P...P|P...P|PPPPP");
    gfx::Polyline(d.dc, closed, 1);  // too short: nothing
    EXPECT_EQ(d.Count(BrushPixel), 0);
}

TEST(Polyline, ALineAndItsReverseCoverTheSamePixels) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-5, 36);
    const auto on = [](Point p) { return p.x >= 0 && p.x < 32 && p.y >= 0 && p.y < 32; };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const Point a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
        if (a.x == b.x && a.y == b.y) continue;
        const Point ab[] = {a, b}, ba[] = {b, a};
        Canvas f(32, 32), r(32, 32);
        f.Use(PenColour, Null);
        r.Use(PenColour, Null);
        gfx::Polyline(f.dc, ab, 2);
        gfx::Polyline(r.dc, ba, 2);
        // Each way draws its start and leaves out its end.
        if (on(a)) {
            EXPECT_EQ(f.At(a.x, a.y), PenPixel);
            EXPECT_EQ(r.At(a.x, a.y), 0u);
        }
        if (on(b)) {
            EXPECT_EQ(f.At(b.x, b.y), 0u);
            EXPECT_EQ(r.At(b.x, b.y), PenPixel);
        }
        int differences = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool end = (x == a.x && y == a.y) || (x == b.x && y == b.y);
                if (!end) differences += f.At(x, y) != r.At(x, y);
            }
        }
        EXPECT_EQ(differences, 0);
        // On the surface, a line draws one pixel per step along its longer axis.
        if (on(a) && on(b)) {
            EXPECT_EQ(f.Count(PenPixel), std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));
        }
    }
}

TEST(Polyline, DrawsTheNearestPixelOfEveryStepOnTheSurface) {
    // Lines far across and around a small surface against the pixels of
    // their definition: for each whole step along the longer axis, the
    // nearest pixel across it (ties toward larger coordinates), taken from
    // the end with the smaller coordinate along that axis.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> coordinate(-60, 90);
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const Point a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
        const Point ab[] = {a, b};
        Canvas c(30, 20);
        c.Use(PenColour, Null);
        gfx::Polyline(c.dc, ab, 2);
        std::vector<bool> expected(30 * 20, false);
        const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        const Point from = (xMajor ? a.x <= b.x : a.y <= b.y) ? a : b, to = from.x == a.x && from.y == a.y ? b : a;
        const long long dm = xMajor ? to.x - from.x : to.y - from.y;
        const long long dn = xMajor ? to.y - from.y : to.x - from.x;
        for (long long i = 0; i <= dm && dm > 0; ++i) {
            const long long num = 2 * i * dn + dm, den = 2 * dm;
            const long long across = (xMajor ? from.y : from.x) + (num >= 0 ? num / den : -((-num + den - 1) / den));
            const long long x = xMajor ? from.x + i : across, y = xMajor ? across : from.y + i;
            if (x == b.x && y == b.y) continue;  // the end is left out
            if (x >= 0 && x < 30 && y >= 0 && y < 20) expected[y * 30 + x] = true;
        }
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) ASSERT_EQ(c.At(x, y) == PenPixel, expected[y * 30 + x]) << x << "," << y;
        }
    }
}

TEST(Ellipse, StaysInsideItsRectangleAndTouchesEverySide) {
    for (int w = 1; w <= 12; ++w) {
        for (int h = 1; h <= 12; ++h) {
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            Canvas c(16, 16);
            c.Use(PenColour, BrushColour);
            gfx::Ellipse(c.dc, 2, 3, 2 + w, 3 + h);
            int left = 99, right = -1, top = 99, bottom = -1;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const std::uint32_t p = c.At(x, y);
                    if (p == 0) continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    // Mirror images across both axes of the box are drawn alike.
                    EXPECT_EQ(c.At(2 + (2 + w - 1 - x), y), p);
                    EXPECT_EQ(c.At(x, 3 + (3 + h - 1 - y)), p);
                }
            }
            EXPECT_EQ(left, 2);
            EXPECT_EQ(top, 3);
            EXPECT_EQ(right, 2 + w - 1);
            EXPECT_EQ(bottom, 3 + h - 1);
        }
    }
}

TEST(Ellipse, PenDrawsTheOuterRingAndTheBrushTheRest) {
    Canvas c(9, 7);
    c.Use(PenColour, BrushColour);
    gfx::Ellipse(c.dc, 0, 0, 9, 7);
    EXPECT_EQ(c.Picture(), "..PPPPP..|.PBBBBBP.|PBBBBBBBP|PBBBBBBBP|PBBBBBBBP|.PBBBBBP.|..PPPPP..");
    // Without a pen the brush fills the same pixels; without a brush the ring stays open.
    Canvas filled(9, 7), ring(9, 7);
    filled.Use(Null, BrushColour);
    ring.Use(PenColour, Null);
    gfx::Ellipse(filled.dc, 0, 0, 9, 7);
    gfx::Ellipse(ring.dc, 0, 0, 9, 7);
    EXPECT_EQ(filled.Count(BrushPixel), c.Count(PenPixel) + c.Count(BrushPixel));
    EXPECT_EQ(ring.Count(PenPixel), c.Count(PenPixel));
    EXPECT_EQ(ring.Count(BrushPixel), 0);
    // A box given the other way round is the same box.
    Canvas swapped(9, 7);
    swapped.Use(PenColour, BrushColour);
    gfx::Ellipse(swapped.dc, 9, 7, 0, 0);
    EXPECT_EQ(swapped.Picture(), c.Picture());
}

TEST(Ellipse, AFlatStudIsTwoRowsHigh) {
    Canvas c(8, 4);
    c.Use(PenColour, Null);
    gfx::Ellipse(c.dc, 1, 1, 7, 3);
    EXPECT_EQ(c.Picture(), "........|.PPPPPP.|.PPPPPP.|........");
}

TEST(NullTools, DrawNothing) {
    const Point triangle[] = {{0, 0}, {7, 1}, {2, 6}};
    Canvas c(8, 8);
    c.Use(Null, Null);
    gfx::Polygon(c.dc, triangle, 3);
    gfx::Polyline(c.dc, triangle, 3);
    gfx::Ellipse(c.dc, 0, 0, 8, 8);
    gfx::FillRect(c.dc, Rect{0, 0, 8, 8}, gfx::GetStockObject(gfx::Stock::NullBrush));
    gfx::FillRect(c.dc, Rect{0, 0, 8, 8}, nullptr);
    EXPECT_EQ(c.Count(0), 64);
}

// Draws one shape through the current tools of a context.
using Shape = void (*)(gfx::Handle dc, int dx, int dy);

void Triangle(gfx::Handle dc, int dx, int dy) {
    const Point p[] = {{dx - 9, dy + 2}, {dx + 14, dy - 6}, {dx + 5, dy + 17}};
    gfx::Polygon(dc, p, 3);
}
void Oval(gfx::Handle dc, int dx, int dy) { gfx::Ellipse(dc, dx - 7, dy - 3, dx + 13, dy + 12); }
void Path(gfx::Handle dc, int dx, int dy) {
    const Point p[] = {{dx - 10, dy - 4}, {dx + 15, dy + 3}, {dx + 2, dy + 16}, {dx - 3, dy - 9}};
    gfx::Polyline(dc, p, 4);
}
void Box(gfx::Handle dc, int dx, int dy) {
    gfx::Handle brush = gfx::CreateSolidBrush(BrushColour);
    gfx::FillRect(dc, Rect{dx - 4, dy - 5, dx + 12, dy + 9}, brush);
    gfx::DeleteObject(brush);
}

TEST(Clipping, AShapeAcrossAnyEdgeShowsWhatALargerSurfaceShows) {
    // Drawn on a 10 x 8 surface at every offset, a shape must give exactly the
    // same pixels as on a large surface that holds it whole.
    const Shape shapes[] = {Triangle, Oval, Path, Box};
    const int margin = 30;
    std::uint32_t grey[256];
    for (int i = 0; i < 256; ++i) grey[i] = 0x010101u * static_cast<std::uint32_t>(i);
    for (const std::uint32_t* colours :
         {static_cast<const std::uint32_t*>(nullptr), static_cast<const std::uint32_t*>(grey)}) {
        for (int s = 0; s < 4; ++s) {
            Canvas large(10 + 2 * margin, 8 + 2 * margin, colours);
            large.Use(PenColour, BrushColour);
            shapes[s](large.dc, margin + 3, margin + 2);
            for (int dy = -20; dy <= 22; dy += 3) {
                for (int dx = -20; dx <= 24; dx += 3) {
                    Canvas small(10, 8, colours);
                    small.Use(PenColour, BrushColour);
                    shapes[s](small.dc, dx + 3, dy + 2);
                    for (int y = 0; y < 8; ++y) {
                        for (int x = 0; x < 10; ++x) {
                            ASSERT_EQ(small.At(x, y), large.At(x + margin - dx, y + margin - dy))
                                << "shape " << s << " offset " << dx << "," << dy << " pixel " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(Clipping, ShapesFarOffTheSurfaceDrawNothing) {
    const Point far[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN + 5}, {INT32_MIN + 7, -1}};
    const Point across[] = {{INT32_MIN, 3}, {INT32_MAX, 3}};
    Canvas c(6, 6);
    c.Use(PenColour, BrushColour);
    gfx::Polygon(c.dc, far, 3);
    gfx::Ellipse(c.dc, 6, 0, 100, 6);
    gfx::Ellipse(c.dc, -50, -50, 0, 0);
    EXPECT_EQ(c.Count(0), 36);
    // Coordinates at the ends of the range are held in, not wrapped around.
    gfx::Polyline(c.dc, across, 2);
    EXPECT_EQ(c.Picture(), "......|......|......|PPPPPP|......|......");
    gfx::Ellipse(c.dc, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(c.Count(BrushPixel), 36);
}

TEST(Colours, FlagByteIsIgnoredOnA32BitSurface) {
    Canvas c(2, 1);
    c.Use(0x02FFE0C0, 0x0200FF00);
    const Point dot[] = {{0, 0}, {1, 0}};
    gfx::Polyline(c.dc, dot, 2);
    EXPECT_EQ(c.At(0, 0), 0x00C0E0FFu);
    gfx::Handle brush = gfx::CreateSolidBrush(0x0200FF00);
    gfx::FillRect(c.dc, Rect{1, 0, 2, 1}, brush);
    EXPECT_EQ(c.At(1, 0), 0x0000FF00u);
    gfx::DeleteObject(brush);
}

TEST(Colours, An8BitSurfaceTakesTheNearestTableEntry) {
    std::uint32_t grey[256];
    for (int i = 0; i < 256; ++i) grey[i] = 0x010101u * static_cast<std::uint32_t>(i);
    Canvas c(64, 2, grey);
    // Every grey lands on its own value, with or without the flag byte.
    for (int v = 0; v < 64; ++v) {
        gfx::Handle brush = gfx::CreateSolidBrush(static_cast<gfx::Colour>(v * 4 * 0x010101) | 0x02000000);
        gfx::FillRect(c.dc, Rect{v, 0, v + 1, 1}, brush);
        gfx::DeleteObject(brush);
        ASSERT_EQ(c.At(v, 0), static_cast<std::uint32_t>(v * 4));
    }
    // Pure red is nearest to grey 85: (255 - g)^2 + 2 g^2 is least there.
    c.Use(0x000000FF, Null);
    const Point row[] = {{0, 1}, {3, 1}};
    gfx::Polyline(c.dc, row, 2);
    EXPECT_EQ(c.At(2, 1), 85u);

    std::uint32_t table[256] = {};
    table[1] = 0x00FF0000;  // red
    table[2] = 0x000000FF;  // blue
    table[3] = 0x00808080;
    Canvas t(4, 1, table);
    const gfx::Colour colours[] = {0x000010F0, 0x00F01000, 0x00707070, 0x00000000};
    for (int i = 0; i < 4; ++i) {
        gfx::Handle brush = gfx::CreateSolidBrush(colours[i]);
        gfx::FillRect(t.dc, Rect{i, 0, i + 1, 1}, brush);
        gfx::DeleteObject(brush);
    }
    EXPECT_EQ(t.At(0, 0), 1u);
    EXPECT_EQ(t.At(1, 0), 2u);
    EXPECT_EQ(t.At(2, 0), 3u);
    EXPECT_EQ(t.At(3, 0), 0u);  // the lowest of equally near entries
}

TEST(Colours, EveryGreyStaysExactAsBrushesComeAndGoInAnyOrder) {
    // Many colours in turn, some met again: what was found for one colour
    // must never be given for another.
    std::uint32_t grey[256];
    for (int i = 0; i < 256; ++i) grey[i] = 0x010101u * static_cast<std::uint32_t>(i);
    Canvas c(256, 1, grey);
    std::mt19937 random(9);
    std::vector<int> order(256);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 256; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        for (int v : order) {
            c.Use(gfx::NullColour, static_cast<gfx::Colour>(v * 0x010101));
            const Point cell[] = {{v, 0}, {v + 1, 0}, {v + 1, 1}, {v, 1}};
            gfx::Polygon(c.dc, cell, 4);
        }
        for (int x = 0; x < 256; ++x) ASSERT_EQ(c.At(x, 0), static_cast<std::uint32_t>(x)) << "round " << round;
    }
}

TEST(Colours, ToolsAreMappedAgainForANewBitmap) {
    // A pen chosen on a 32-bit surface draws as a table entry once an 8-bit one is selected.
    std::uint32_t table[256] = {};
    table[5] = 0x00FF0000;
    Canvas rgb(2, 1);
    rgb.Use(PenColour, Null);
    Handle indexed = gfx::CreateIndexedBitmap(2, 1, table);
    Handle old = gfx::SelectObject(rgb.dc, indexed);
    const Point dot[] = {{0, 0}, {1, 0}};
    gfx::Polyline(rgb.dc, dot, 2);
    gfx::BitmapInfo info{};
    ASSERT_TRUE(gfx::GetBitmapInfo(indexed, info));
    EXPECT_EQ(info.bits[0], 5);
    gfx::SelectObject(rgb.dc, old);
    gfx::Polyline(rgb.dc, dot, 2);
    EXPECT_EQ(rgb.At(0, 0), PenPixel);
    gfx::DeleteObject(indexed);
}

TEST(IndexedBitmap, IsStoredBottomUpWithoutRowFill) {
    std::uint32_t table[256] = {};
    table[7] = 0x00123456;
    Canvas c(3, 2, table);
    EXPECT_EQ(c.info.bitsPerPixel, 8);
    EXPECT_TRUE(c.info.bottomUp);
    EXPECT_EQ(c.info.stride, 3);
    EXPECT_EQ(gfx::GetColourTable(c.bitmap)[7], 0x00123456u);
    gfx::Handle seven = gfx::CreateSolidBrush(0x00563412);
    gfx::FillRect(c.dc, Rect{0, 0, 2, 1}, seven);  // the top row of the picture
    const std::uint8_t stored[] = {0, 0, 0, 7, 7, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.info.bits[i], stored[i]) << i;
    gfx::DeleteObject(seven);
}

}  // namespace
