#include <gtest/gtest.h>

#include "render/scene.h"

namespace {

// A square of four sides, each quadrant with its own face order, seen by a
// projection that shows every class.
BlockShape FourSides() {
    BlockShape shape{};
    shape.extentX = 1;
    shape.extentY = 1;
    shape.faceCount = 4;
    const ShapeVertex corners[4][4] = {
        {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}},  // -x
        {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},  // +y
        {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}},  // +x
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}},  // -y
    };
    for (int f = 0; f < 4; ++f) {
        for (int v = 0; v < 4; ++v) shape.faces[f].vertices[v] = corners[f][v];
        shape.faces[f].vertexCount = 4;
        shape.faces[f].faceClass = f + 1;
    }
    const int orders[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 2, 1, 0}};
    for (int q = 0; q < 4; ++q) {
        for (int i = 0; i < 4; ++i) shape.faceOrder[q][i] = orders[q][i];
    }
    return shape;
}

Projection SeeingEverything(int quadrant) {
    Projection p = BuildProjection({quadrant * 90 + 15, 45}, {32, 32, 18}, 640, 480);
    for (bool& visible : p.faceVisible) visible = true;
    return p;
}

TEST(CollectVisibleFaces, TurnedBlockUsesTheFaceOrderOfItsOwnFrame) {
    const BlockShape shape = FourSides();
    const int cases[][3] = {
        // view quadrant, rotation, face order used
        {0, 0, 0}, {0, 1, 3}, {2, 3, 3}, {1, 0, 1}, {0, 2, 2}, {3, 1, 2}, {1, 3, 2},
    };
    for (const auto& c : cases) {
        gfx::Point points[MaxFacePoints];
        std::int32_t counts[MaxFaces];
        std::int32_t classes[MaxFaces];
        const int n = CollectVisibleFaces(SeeingEverything(c[0]), shape, {3, 4, 0}, c[1], points, counts, classes);
        ASSERT_EQ(n, 4);
        for (int i = 0; i < 4; ++i) {
            const int face = shape.faceOrder[c[2]][i];
            EXPECT_EQ(classes[i], RotateFaceClass(face + 1, c[1]))
                << "quadrant " << c[0] << " rotation " << c[1] << " place " << i;
        }
    }
}

TEST(CollectVisibleFaces, SkipsHiddenClassesAndPacksTheCorners) {
    const BlockShape shape = FourSides();
    Projection p = SeeingEverything(0);
    // Only classes 2 and 3: after a quarter turn, the shape's -x and +y sides.
    for (bool& visible : p.faceVisible) visible = false;
    p.faceVisible[2] = true;
    p.faceVisible[3] = true;
    gfx::Point points[MaxFacePoints];
    std::int32_t counts[MaxFaces];
    std::int32_t classes[MaxFaces];
    const Vector position{3, 4, 2};
    const int n = CollectVisibleFaces(p, shape, position, 1, points, counts, classes);
    ASSERT_EQ(n, 2);
    // Quadrant 0 turned by 1 uses order 3: faces 3, 2, 1, 0; faces 1 (+y) and 0 (-x) survive.
    EXPECT_EQ(classes[0], 3);
    EXPECT_EQ(classes[1], 2);
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[1], 4);
    // The -x side of the turned square lies along y = 1 of the block: corners of the second face.
    for (int v = 0; v < 4; ++v) {
        const ShapeVertex& s = shape.faces[0].vertices[v];
        const WindowPoint w = ProjectPoint(p, position.x + s.y, position.y + 1 - s.x, position.z + s.z);
        EXPECT_EQ(points[4 + v].x, w.x);
        EXPECT_EQ(points[4 + v].y, w.y);
    }
}

}  // namespace
