// Held drawing against drawing at once: seeded runs of rectangles,
// polygons (convex, concave, crossing themselves, off the surface, with
// huge corners), polylines and ellipses with all kinds of pens and brushes,
// drawn straight into one 32-bit bitmap and held, then played, into
// another. The pictures must be the same to the pixel, also when the run
// outgrows the store or is read in the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/gfx_test_hooks.h"

namespace {

using gfx::Handle;
using gfx::Point;

// A bitmap selected into a memory context, with its pixels as they lay when it was made.
struct Picture {
    Picture(std::int32_t width, std::int32_t height, bool indexed = false)
        : dc(gfx::CreateCompatibleDC(nullptr)),
          bitmap(indexed ? gfx::CreateIndexedBitmap(width, height, nullptr)
                         : gfx::CreateCompatibleBitmap(dc, width, height)),
          oldBitmap(gfx::SelectObject(dc, bitmap)),
          oldPen(gfx::SelectObject(dc, gfx::GetStockObject(gfx::Stock::NullPen))),
          oldBrush(gfx::SelectObject(dc, gfx::GetStockObject(gfx::Stock::NullBrush))) {
        gfx::GetBitmapInfo(bitmap, info);
    }
    ~Picture() {
        gfx::SelectObject(dc, oldPen);
        gfx::SelectObject(dc, oldBrush);
        gfx::SelectObject(dc, oldBitmap);
        gfx::DeleteDC(dc);
        gfx::DeleteObject(bitmap);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The pixels as they lie now, read without playing anything held.
    std::vector<std::uint8_t> Raw() const {
        const std::size_t bytes = std::size_t(info.stride) * std::size_t(info.height);
        return std::vector<std::uint8_t>(info.bits, info.bits + bytes);
    }
    // The picture, after whatever is held for it has been played.
    std::vector<std::uint8_t> Read() const {
        gfx::BitmapInfo now{};
        gfx::GetBitmapInfo(bitmap, now);
        return Raw();
    }

    Handle dc;
    Handle bitmap;
    gfx::BitmapInfo info{};

private:
    Handle oldBitmap;
    Handle oldPen;
    Handle oldBrush;
};

// Pens and brushes of distinct colours, the null ones first; one colour
// carries the flag byte, which a 32-bit surface ignores.
class Tools {
public:
    Tools() {
        pens_.push_back(gfx::GetStockObject(gfx::Stock::NullPen));
        brushes_.push_back(gfx::GetStockObject(gfx::Stock::NullBrush));
        for (gfx::Colour c : {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00123456, 0x02ABCDEF, 0x00FFFFFF}) {
            pens_.push_back(gfx::CreatePen(c));
            brushes_.push_back(gfx::CreateSolidBrush(c ^ 0x00404040));
        }
    }
    ~Tools() {
        for (Handle h : pens_) gfx::DeleteObject(h);
        for (Handle h : brushes_) gfx::DeleteObject(h);
    }
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

    int Count() const { return static_cast<int>(pens_.size()); }
    Handle Pen(int k) const { return pens_[static_cast<std::size_t>(k)]; }
    Handle Brush(int k) const { return brushes_[static_cast<std::size_t>(k)]; }

private:
    std::vector<Handle> pens_;
    std::vector<Handle> brushes_;
};

enum class Kind { Rect, Polygon, Polyline, Ellipse };

struct Shape {
    Kind kind;
    int pen;
    int brush;
    std::vector<Point> points;  // a rectangle's and an ellipse's box as two corners
};

class Shapes {
public:
    Shapes(unsigned seed, std::int32_t width, std::int32_t height, int tools)
        : random_(seed), width_(width), height_(height), tools_(tools) {}

    Shape Next() {
        Shape s;
        s.kind = static_cast<Kind>(Below(4));
        s.pen = Below(tools_);
        s.brush = Below(tools_);
        switch (s.kind) {
        case Kind::Rect:
        case Kind::Ellipse:
            s.points = {Corner(), Corner()};
            break;
        case Kind::Polyline:
            s.points = Scattered(2 + Below(6));
            break;
        case Kind::Polygon:
            s.points = Outline();
            break;
        }
        return s;
    }

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    // Mostly on the surface or near it, now and then huge or far off.
    Point Corner() {
        const int roll = Below(40);
        if (roll == 0) return Point{Huge(), Huge()};
        if (roll == 1) return Point{Near(width_), Huge()};
        if (roll == 2) return Point{Near(width_) + 5000, Near(height_)};
        return Point{Near(width_), Near(height_)};
    }
    std::int32_t Near(std::int32_t size) { return Below(size + size / 2 + 8) - size / 4 - 4; }
    std::int32_t Huge() {
        static const std::int32_t values[] = {INT_MIN, INT_MAX, -(1 << 28), 1 << 28, 70000, -70000};
        return values[Below(6)];
    }

    std::vector<Point> Scattered(int count) {
        std::vector<Point> points;
        for (int i = 0; i < count; ++i) points.push_back(Corner());
        return points;
    }

    // Convex (corners around a circle), concave (a star), or corners at
    // random, which mostly cross themselves; now and then a great many.
    std::vector<Point> Outline() {
        const int style = Below(3);
        if (style == 2) return Scattered(Below(12) == 0 ? 2 + Below(200) : 2 + Below(8));
        const Point centre = Corner();
        const double radius = 1 + Below(std::max(width_, height_)), start = Below(360) * 0.0174533;
        const int count = style == 0 ? 3 + Below(6) : 2 * (3 + Below(4));
        std::vector<Point> points;
        for (int i = 0; i < count; ++i) {
            const double r = style == 1 && i % 2 == 1 ? radius / 3 : radius;
            const double a = start + 6.2831853 * i / count;
            points.push_back(Point{Offset(centre.x, r * std::cos(a)), Offset(centre.y, r * std::sin(a))});
        }
        return points;
    }

    // v + d, kept within the range of a coordinate.
    static std::int32_t Offset(std::int32_t v, double d) {
        const long long sum = v + std::llround(d);
        return static_cast<std::int32_t>(std::min<long long>(std::max<long long>(sum, INT_MIN), INT_MAX));
    }

    std::mt19937 random_;
    std::int32_t width_;
    std::int32_t height_;
    int tools_;
};

void Draw(Handle dc, const Shape& s, const Tools& tools) {
    gfx::SelectObject(dc, tools.Pen(s.pen));
    gfx::SelectObject(dc, tools.Brush(s.brush));
    const Point* p = s.points.data();
    const int count = static_cast<int>(s.points.size());
    switch (s.kind) {
    case Kind::Rect:
        gfx::FillRect(dc, gfx::Rect{p[0].x, p[0].y, p[1].x, p[1].y}, tools.Brush(s.brush));
        break;
    case Kind::Polygon:
        gfx::Polygon(dc, p, count);
        break;
    case Kind::Polyline:
        gfx::Polyline(dc, p, count);
        break;
    case Kind::Ellipse:
        gfx::Ellipse(dc, p[0].x, p[0].y, p[1].x, p[1].y);
        break;
    }
}

bool Blank(const std::vector<std::uint8_t>& pixels) {
    for (std::uint8_t b : pixels) {
        if (b != 0) return false;
    }
    return true;
}

struct Size {
    std::int32_t width;
    std::int32_t height;
};

// Sizes around the mask's words of 64 pixels and its tiles of 16 rows.
const Size sizes[] = {{150, 37}, {64, 16}, {128, 8}, {65, 17}, {1, 1}, {3, 200}};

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
