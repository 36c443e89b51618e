// Seeded runs of shapes for drawing-layer tests: rectangles, polygons
// (convex, concave, crossing themselves, off the surface, with huge
// corners), polylines and ellipses with all kinds of pens and brushes, and
// the pictures they are drawn into.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/gfx.h"

namespace gfx_test {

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
        penColours_.push_back(gfx::NullColour);
        brushColours_.push_back(gfx::NullColour);
        for (gfx::Colour c : {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00123456, 0x02ABCDEF, 0x00FFFFFF}) {
            pens_.push_back(gfx::CreatePen(c));
            brushes_.push_back(gfx::CreateSolidBrush(c ^ 0x00404040));
            penColours_.push_back(c);
            brushColours_.push_back(c ^ 0x00404040);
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
    // The colours they were made for; NullColour for the null ones.
    gfx::Colour PenColour(int k) const { return penColours_[static_cast<std::size_t>(k)]; }
    gfx::Colour BrushColour(int k) const { return brushColours_[static_cast<std::size_t>(k)]; }

private:
    std::vector<Handle> pens_;
    std::vector<Handle> brushes_;
    std::vector<gfx::Colour> penColours_;
    std::vector<gfx::Colour> brushColours_;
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

// The shape with the tools the context holds now; a rectangle with brush.
inline void DrawShape(Handle dc, const Shape& s, Handle brush) {
    const Point* p = s.points.data();
    const int count = static_cast<int>(s.points.size());
    switch (s.kind) {
    case Kind::Rect:
        gfx::FillRect(dc, gfx::Rect{p[0].x, p[0].y, p[1].x, p[1].y}, brush);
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

inline void Draw(Handle dc, const Shape& s, const Tools& tools) {
    gfx::SelectObject(dc, tools.Pen(s.pen));
    gfx::SelectObject(dc, tools.Brush(s.brush));
    DrawShape(dc, s, tools.Brush(s.brush));
}

// The same with the colours of the context's own DcPen and DcBrush, which it holds.
inline void DrawInDcColours(Handle dc, const Shape& s, const Tools& tools) {
    gfx::SetDcPenColour(dc, tools.PenColour(s.pen));
    gfx::SetDcBrushColour(dc, tools.BrushColour(s.brush));
    DrawShape(dc, s, gfx::GetStockObject(gfx::Stock::DcBrush));
}

inline bool Blank(const std::vector<std::uint8_t>& pixels) {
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

}  // namespace gfx_test
