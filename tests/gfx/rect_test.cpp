// Rectangles of pixels: which pixels two have in common, and when one holds none.
#include <gtest/gtest.h>

#include "gfx/gfx.h"

namespace {

using gfx::Rect;

bool Same(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Rect, IntersectedKeepsThePixelsOfBothAndIsEmptyWhenTheyDoNotMeet) {
    struct Case {
        const char* name;
        Rect a;
        Rect b;
        Rect both;
        bool empty;
    };
    const Case cases[] = {
        {"overlapping corners", {0, 0, 10, 10}, {5, 6, 20, 20}, {5, 6, 10, 10}, false},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, false},
        {"off the surface to the top left", {-5, -7, 3, 2}, {0, 0, 640, 480}, {0, 0, 3, 2}, false},
        {"sharing only the edge x = 10", {0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, true},
        {"sharing only the edge y = 10", {0, 0, 10, 10}, {0, 10, 10, 20}, {0, 10, 10, 10}, true},
        {"apart", {0, 0, 4, 4}, {6, 6, 8, 8}, {6, 6, 4, 4}, true},
        {"one of no height", {0, 3, 10, 3}, {0, 0, 10, 10}, {0, 3, 10, 3}, true},
        {"one turned inside out", {8, 0, 2, 10}, {0, 0, 10, 10}, {8, 0, 2, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Same(c.a.Intersected(c.b), c.both));
        EXPECT_TRUE(Same(c.b.Intersected(c.a), c.both));
        EXPECT_EQ(c.a.Intersected(c.b).IsEmpty(), c.empty);
    }
    EXPECT_FALSE((Rect{0, 0, 1, 1}.IsEmpty()));
    EXPECT_TRUE((Rect{0, 0, 0, 0}.IsEmpty()));
}

}  // namespace
