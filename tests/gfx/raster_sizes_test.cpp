// Shapes of every size through the rasteriser's paths: polygons with more
// sides than the band walk takes, and ellipses of many sizes one after
// another, each as it would come out alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "gfx/gfx_canvas.h"

namespace {

using gfx::Point;
using gfx_test::BrushColour;
using gfx_test::BrushPixel;
using gfx_test::Canvas;
using gfx_test::PenColour;

std::int64_t CeilOf(std::int64_t a, std::int64_t b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The fill rule: pixel (x, y) is inside when an odd number of sides cross
// row y at or left of x, a side crossing at the ceiling of its exact x and
// covering the rows from its upper end to just above its lower end.
bool InsideByRule(const Point* p, int count, int x, int y) {
    int crossings = 0;
    for (int i = 0; i < count; ++i) {
        Point a = p[i], b = p[(i + 1) % count];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        if (y < a.y || y >= b.y) continue;
        const std::int64_t crossing = a.x + CeilOf(std::int64_t{y - a.y} * (b.x - a.x), b.y - a.y);
        if (crossing <= x) ++crossings;
    }
    return crossings % 2 == 1;
}

TEST(RasterSizes, PolygonsOfManySidesFillByTheRule) {
    std::mt19937 random(11);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int count = 7 + round % 18;
        Point p[24];
        for (int i = 0; i < count; ++i) {
            p[i] = Point{static_cast<int>(random() % 50) - 6, static_cast<int>(random() % 50) - 6};
        }
        if (round % 3 == 0) p[2].y = p[1].y;
        Canvas c(40, 40);
        c.Use(gfx::NullColour, BrushColour);
        gfx::Polygon(c.dc, p, count);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(c.At(x, y) == BrushPixel, InsideByRule(p, count, x, y)) << x << "," << y;
            }
        }
    }
}

struct Box {
    int left, top, width, height;
};

// The boxes' ellipses side by side, drawn in the order given or reversed.
std::string Ellipses(const Box* boxes, int count, bool reversed) {
    Canvas c(300, 160);
    c.Use(PenColour, BrushColour);
    for (int k = 0; k < count; ++k) {
        const Box& b = boxes[reversed ? count - 1 - k : k];
        gfx::Ellipse(c.dc, b.left, b.top, b.left + b.width, b.top + b.height);
    }
    return c.Picture();
}

TEST(RasterSizes, EachEllipseIsTheSameWhateverCameBeforeIt) {
    // Equal heights with other widths, large and small, a flat and a
    // one-pixel box, a box taller than the surface, and boxes reaching past
    // every side.
    const Box boxes[] = {
        {2, 2, 14, 7},     {20, 2, 15, 7},   {40, 2, 14, 8},      {60, 2, 30, 64}, {95, 2, 31, 65},
        {130, 2, 40, 63},  {175, 2, 12, 1},  {190, 2, 1, 1},      {-5, 90, 14, 7}, {240, -3, 14, 7},
        {200, 70, 90, 80}, {40, 100, 14, 7}, {292, -70, 20, 300},
    };
    const int count = static_cast<int>(sizeof boxes / sizeof boxes[0]);
    EXPECT_EQ(Ellipses(boxes, count, false), Ellipses(boxes, count, true));
    for (int k = 0; k < count; ++k) {
        const Box pair[] = {boxes[(k + 1) % count], boxes[k]};
        EXPECT_EQ(Ellipses(pair, 2, false), Ellipses(pair, 2, true)) << "boxes " << k << " and " << k + 1;
    }
}

}  // namespace
