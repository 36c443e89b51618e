// Pixels of real renders through the drawing layer.
#include <set>

#include "scene_fixture.h"

namespace {

using scene_test::Picture;
using scene_test::Plain;
using scene_test::SceneTest;

constexpr int Box2x2 = 2;

const Projection& ModelView() {
    static const Projection p = BuildProjection({15, 45}, {32, 32, 18}, 640, 480);
    return p;
}

// Every shape in every rotation, each shape in its own 8 x 4 cells of the
// front half of the baseplate.
void PlaceEveryShape() {
    const int offsets[4][2] = {{0, 0}, {4, 0}, {0, 2}, {6, 0}};  // per rotation
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            const int x = (shape % 4) * 8 + offsets[rotation][0];
            const int y = (shape / 4) * 4 + offsets[rotation][1];
            const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
            ASSERT_TRUE(CanPlace(x, y, 0, e.x, e.y)) << shape << "/" << rotation;
            PlaceBlock(Block::Make(shape, rotation, (shape + rotation) % 5, x, y, 0));
        }
    }
}

TEST_F(SceneTest, BackgroundBaseplateAndBlockTops) {
    Place(Box2x2, 0, 3, 10, 10);
    for (int level = 0; level < 3; ++level) Place(Box2x2, 1, 1, 22, 4);
    Picture picture(640, 480);
    DrawScene(model, ModelView(), picture.target, scheme, nullptr, sceneState);

    EXPECT_EQ(picture.At(0, 0), Plain(scheme.backgroundColour));
    EXPECT_EQ(picture.At(639, 479), Plain(scheme.backgroundColour));
    EXPECT_EQ(picture.At(ProjectPoint(ModelView(), 16, 16, 0)), scheme.baseplateColour);
    EXPECT_EQ(picture.At(ProjectPoint(ModelView(), 11, 11, 1)), scheme.shades[0 + 9 * 3]);
    EXPECT_EQ(picture.At(ProjectPoint(ModelView(), 23, 5, 3)), scheme.shades[0 + 9 * 1]);
    // The front side of the stack's middle block, facing -y.
    EXPECT_EQ(picture.At(ProjectPoint(ModelView(), 23, 4, 1.5)), scheme.shades[4 + 9 * 1]);
}

TEST_F(SceneTest, TurnedSlopesSeenFromAboveTakeTheShadeOfTheirTurnedClass) {
    // Straight down, each cell of a block shows the face above it.
    const Projection above = BuildProjection({0, 90}, {32, 32, 18}, 642, 642);
    constexpr int Slope1x2 = 5;  // slope facing -y on cell (0, 0), top with a stud on (0, 1)
    for (int rotation = 0; rotation < 4; ++rotation) {
        SCOPED_TRACE(rotation);
        ClearModel();
        Place(Slope1x2, rotation, 4, 10, 10);
        Picture picture(642, 642);
        DrawScene(model, above, picture.target, scheme, nullptr, sceneState);
        const std::int32_t* footprint = blockShapes[Slope1x2].footprint[rotation];
        for (int a = 0; a < 2; ++a) {
            for (int b = 0; b < 2; ++b) {
                if (footprint[4 * a + b] != '-') continue;
                const WindowPoint centre = ProjectPoint(above, 10 + a + 0.5, 10 + b + 0.5, 1);
                EXPECT_EQ(picture.At(centre), scheme.shades[RotateFaceClass(8, rotation) + 9 * 4]);
            }
        }
    }
}

TEST_F(SceneTest, FacesTurnedAwayAreNeverFilled) {
    PlaceEveryShape();
    for (int level = 0; level < LevelCount; ++level) Place(Box2x2, 2, 0, 28, 26);
    // One recognisable colour per face class.
    for (int k = 0; k < ShadeCount; ++k) scheme.shades[k] = 0x00200000 | (k % 9 + 1) << 8;
    for (const ViewAngles camera : {ViewAngles{15, 45}, ViewAngles{200, 30}, ViewAngles{300, 70}}) {
        SCOPED_TRACE(camera.azimuth);
        const Projection p = BuildProjection(camera, {32, 32, 18}, 640, 480);
        Picture picture(640, 480);
        DrawScene(model, p, picture.target, scheme, nullptr, sceneState);
        std::set<int> classesSeen;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const std::int32_t c = picture.At(x, y);
                if ((c & 0xFF00FF) == 0x200000) classesSeen.insert(((c >> 8) & 0xFF) - 1);
            }
        }
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(classesSeen.count(c) == 1, p.faceVisible[c]) << "class " << c;
        }
    }
}

class IndexSchemeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (int i = 0; i < 256; ++i) greys[i] = static_cast<std::uint32_t>(i) * 0x010101u;
        MakeIndexColourScheme(scheme);  // slot s is grey s * 4; no outlines
    }
    std::uint32_t greys[256];
};

TEST_F(IndexSchemeTest, OnlySlotValuesAreDrawnAndStudsLeaveNoPixels) {
    PlaceEveryShape();
    for (int level = 0; level < LevelCount; ++level) Place(Box2x2, 0, level % 5, 28, 26);
    Place(Box2x2, 0, 2, 12, 24);
    const Projection p = BuildProjection({15, 45}, {32, 32, 17}, 1280, 960);
    Picture picture(1280, 960, greys);
    DrawScene(model, p, picture.target, scheme, nullptr, sceneState);

    std::set<int> values;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) values.insert(picture.At(x, y));
    }
    for (const int v : values) {
        // Background 4, baseplate 16, shades 20 to 196; never the edge, highlight or cursor.
        EXPECT_TRUE(v == 4 || v == 16 || (v >= 20 && v <= 196 && v % 4 == 0)) << "value " << v;
    }
    EXPECT_TRUE(values.count(4) && values.count(16) && values.count(4 * (5 + 0 + 9 * 2)));

    // Around the studs of the lone box, its top is one flat value.
    int checked = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) {
            double mx = 0, my = 0;
            ASSERT_TRUE(UnprojectToPlane(p, {x, y}, 1.0, mx, my));
            if (mx < 12.15 || mx > 13.85 || my < 24.15 || my > 25.85) continue;
            ASSERT_EQ(picture.At(x, y), 4 * (5 + 0 + 9 * 2)) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 500);
}

TEST_F(SceneTest, StudOutlinesShowWithTheEdgePen) {
    // The same lone box as above, drawn with the real scheme: its studs do leave pixels.
    Place(Box2x2, 0, 2, 12, 24);
    const Projection p = BuildProjection({15, 45}, {32, 32, 17}, 1280, 960);
    Picture picture(1280, 960);
    DrawScene(model, p, picture.target, scheme, nullptr, sceneState);
    int edges = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) {
            double mx = 0, my = 0;
            UnprojectToPlane(p, {x, y}, 1.0, mx, my);
            if (mx < 12.15 || mx > 13.85 || my < 24.15 || my > 25.85) continue;
            edges += picture.At(x, y) == scheme.edgeColour;
        }
    }
    EXPECT_GT(edges, 40);
}

}  // namespace
