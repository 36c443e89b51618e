// What the scene draws, and in what order, as seen through the log of drawing calls.
#include <algorithm>
#include <cstdlib>

#include "gfx/gfx_test_hooks.h"
#include "scene_fixture.h"

namespace {

using gfx::DrawOperation;
using scene_test::DrawLog;
using scene_test::LoggedCall;
using scene_test::Picture;
using scene_test::SceneTest;

constexpr int Box2x2 = 2;
constexpr int Slope2x2 = 6;

const Projection& ModelView() {
    static const Projection p = BuildProjection({15, 45}, {32, 32, 18}, 640, 480);
    return p;
}

// The colour number whose shades hold this brush, or -1.
int ColourOfShade(const ColourScheme& scheme, Colour brush) {
    for (int k = 0; k < ShadeCount; ++k) {
        if (scheme.shades[k] == brush) return k / 9;
    }
    return -1;
}

// Runs of consecutive ellipses (one level's studs) before place `end` in the log.
int StudRunsBefore(const std::vector<LoggedCall>& calls, std::size_t end) {
    int runs = 0;
    for (std::size_t k = 0; k < end; ++k) {
        const bool ellipse = calls[k].operation == DrawOperation::Ellipse;
        if (ellipse && (k + 1 == end || calls[k + 1].operation != DrawOperation::Ellipse)) ++runs;
    }
    return runs;
}

std::size_t OnlyPolyline(const std::vector<LoggedCall>& calls) {
    std::size_t found = calls.size();
    int polylines = 0;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        if (calls[k].operation == DrawOperation::Polyline) {
            found = k;
            ++polylines;
        }
    }
    EXPECT_EQ(polylines, 1);
    return found;
}

class SceneOrderTest : public SceneTest {
protected:
    std::vector<LoggedCall> Draw(const BuildCursor* cursor, const Projection& projection = ModelView()) {
        Picture picture(640, 480);
        DrawLog log;
        DrawScene(model, projection, picture.target, scheme, cursor, sceneState);
        return log.calls;
    }

    void FullStack() {
        for (int level = 0; level < LevelCount; ++level) Place(Box2x2, 0, level % 5, 4, 4);
    }
};

TEST_F(SceneOrderTest, EmptyModelIsBackgroundAndBaseplate) {
    const std::vector<LoggedCall> calls = Draw(nullptr);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, DrawOperation::FillRect);
    EXPECT_EQ(calls[0].brush, scheme.backgroundColour);
    EXPECT_EQ(calls[0].rect.left, 0);
    EXPECT_EQ(calls[0].rect.top, 0);
    EXPECT_EQ(calls[0].rect.right, 640);
    EXPECT_EQ(calls[0].rect.bottom, 480);
    EXPECT_EQ(calls[1].operation, DrawOperation::Polygon);
    EXPECT_EQ(calls[1].pen, scheme.edgeColour);
    EXPECT_EQ(calls[1].brush, scheme.baseplateColour);
    ASSERT_EQ(calls[1].points.size(), 4u);
    const WindowPoint corners[4] = {ProjectPoint(ModelView(), 0, 0, 0), ProjectPoint(ModelView(), 0, 32, 0),
                                    ProjectPoint(ModelView(), 32, 32, 0), ProjectPoint(ModelView(), 32, 0, 0)};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(calls[1].points[k].x, corners[k].x);
        EXPECT_EQ(calls[1].points[k].y, corners[k].y);
    }
}

TEST_F(SceneOrderTest, GhostFloatsStraightAboveItsOutline) {
    const BuildCursor cursor = Cursor(&blockShapes[Slope2x2], 12, 9, 0);
    const std::vector<LoggedCall> calls = Draw(&cursor);
    const std::size_t outline = OnlyPolyline(calls);
    ASSERT_EQ(outline, 2u);  // right after the baseplate
    const LoggedCall& rectangle = calls[outline];
    EXPECT_EQ(rectangle.pen, scheme.cursorColour);
    ASSERT_EQ(rectangle.points.size(), 5u);
    EXPECT_EQ(rectangle.points[0].x, rectangle.points[4].x);
    EXPECT_EQ(rectangle.points[0].y, rectangle.points[4].y);
    const WindowPoint corner = ProjectPoint(ModelView(), 12, 9, 0);
    EXPECT_EQ(rectangle.points[0].x, corner.x);
    EXPECT_EQ(rectangle.points[0].y, corner.y);

    int lowestOutline = rectangle.points[0].y;
    for (const gfx::Point& p : rectangle.points) lowestOutline = std::min(lowestOutline, p.y);
    std::vector<int> ghostXs;
    int faces = 0;
    int studs = 0;
    for (std::size_t k = outline + 1; k < calls.size(); ++k) {
        const LoggedCall& call = calls[k];
        EXPECT_EQ(call.pen, scheme.cursorColour);
        if (call.operation == DrawOperation::Polygon) {
            ++faces;
            EXPECT_EQ(ColourOfShade(scheme, call.brush), 2);
            for (const gfx::Point& p : call.points) {
                EXPECT_LT(p.y, lowestOutline);
                ghostXs.push_back(p.x);
            }
        } else {
            ASSERT_EQ(call.operation, DrawOperation::Ellipse);
            EXPECT_EQ(call.brush, NullTool);
            ++studs;
        }
    }
    EXPECT_GT(faces, 0);
    EXPECT_EQ(studs, 2);  // the slope's two stud cells
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(std::find(ghostXs.begin(), ghostXs.end(), rectangle.points[k].x), ghostXs.end())
            << "no ghost corner above outline corner " << k;
    }
}

TEST_F(SceneOrderTest, OutlineComesRightBeforeTheLayerOfItsLevel) {
    FullStack();
    const int cases[][2] = {{0, 0}, {3, 3}, {15, 15}, {16, 16}};  // cursor level, layers drawn before it
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const BuildCursor cursor = Cursor(&blockShapes[Box2x2], 20, 20, c[0]);
        const std::vector<LoggedCall> calls = Draw(&cursor);
        const std::size_t outline = OnlyPolyline(calls);
        ASSERT_LT(outline + 1, calls.size());
        EXPECT_EQ(StudRunsBefore(calls, outline), c[1]);
        // Just after the previous level's studs, or after the baseplate.
        if (c[1] == 0) {
            EXPECT_EQ(outline, 2u);
        } else {
            EXPECT_EQ(calls[outline - 1].operation, DrawOperation::Ellipse);
        }
        // Below the top, what follows is the next layer, drawn with the edge pen.
        const LoggedCall& next = calls[outline + 1];
        EXPECT_EQ(next.operation, DrawOperation::Polygon);
        EXPECT_EQ(next.pen, c[0] < LevelCount ? scheme.edgeColour : scheme.cursorColour);
        EXPECT_EQ(StudRunsBefore(calls, calls.size()), LevelCount + 1);  // 16 levels and the ghost
    }
}

TEST_F(SceneOrderTest, HiddenCursorDrawsWhatNoCursorDraws) {
    Place(Box2x2, 0, 1, 5, 5);
    Place(Slope2x2, 1, 3, 5, 5);
    Place(Box2x2, 3, 4, 20, 8);
    BuildCursor cursor = Cursor(&blockShapes[Box2x2], 5, 5, 2);
    cursor.visible = false;
    const std::vector<LoggedCall> withHidden = Draw(&cursor);
    const std::vector<LoggedCall> without = Draw(nullptr);
    EXPECT_GT(without.size(), 2u);
    EXPECT_TRUE(withHidden == without);
}

TEST_F(SceneOrderTest, CursorWithoutShapeDrawsOnlyItsOutline) {
    FullStack();
    for (const int level : {5, 16}) {
        SCOPED_TRACE(level);
        const BuildCursor removal = Cursor(nullptr, 20, 20, level);
        const std::vector<LoggedCall> calls = Draw(&removal);
        const std::size_t outline = OnlyPolyline(calls);
        int cursorCalls = 0;
        for (const LoggedCall& call : calls) cursorCalls += call.pen == scheme.cursorColour;
        EXPECT_EQ(cursorCalls, 1);
        EXPECT_EQ(StudRunsBefore(calls, calls.size()), LevelCount);
        if (level == 16) {
            EXPECT_EQ(outline, calls.size() - 1);
        }
    }
}

TEST_F(SceneOrderTest, BlocksOfALevelFollowTheDrawOrderOfTheQuadrant) {
    Place(Box2x2, 0, 0, 2, 2);                // red
    Place(Box2x2, 0, 1, 10, 2);               // white, further along x
    const int firstColour[4] = {1, 1, 0, 0};  // the block farther from the camera first
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        SCOPED_TRACE(quadrant);
        const Projection p = BuildProjection({quadrant * 90 + 20, 40}, {32, 32, 18}, 640, 480);
        const std::vector<LoggedCall> calls = Draw(nullptr, p);
        std::vector<int> colours;
        for (std::size_t k = 2; k < calls.size(); ++k) {
            if (calls[k].operation == DrawOperation::Polygon) colours.push_back(ColourOfShade(scheme, calls[k].brush));
        }
        ASSERT_FALSE(colours.empty());
        EXPECT_EQ(colours.front(), firstColour[quadrant]);
        EXPECT_EQ(colours.back(), 1 - firstColour[quadrant]);
        // Each block's faces are drawn together.
        const auto change = std::adjacent_find(colours.begin(), colours.end(), [](int a, int b) { return a != b; });
        ASSERT_NE(change, colours.end());
        EXPECT_TRUE(std::all_of(change + 1, colours.end(), [&](int c) { return c == *(change + 1); }));
        // Studs after all faces of the level, with the null brush and the edge pen.
        std::size_t lastPolygon = 0;
        for (std::size_t k = 0; k < calls.size(); ++k) {
            if (calls[k].operation == DrawOperation::Polygon) lastPolygon = k;
            if (calls[k].operation == DrawOperation::Ellipse) {
                EXPECT_EQ(calls[k].brush, NullTool);
                EXPECT_EQ(calls[k].pen, scheme.edgeColour);
            }
        }
        EXPECT_EQ(calls.size() - 1 - lastPolygon, 8u);
    }
}

TEST_F(SceneOrderTest, StudEllipsesAndTheirFlatForm) {
    for (const int elevation : {45, 5, 0}) {
        SCOPED_TRACE(elevation);
        const Projection p = BuildProjection({15, elevation}, {32, 32, 18}, 640, 480);
        Picture picture(640, 480);
        DrawLog log;
        DrawStud(p, picture.target, {10.5, 20.5, 1});
        ASSERT_EQ(log.calls.size(), 1u);
        const gfx::Rect& box = log.calls[0].rect;
        EXPECT_EQ(box.right - box.left, p.studWidth);
        EXPECT_EQ(box.bottom - box.top, p.studHeight <= 1 ? 2 : p.studHeight);
        const WindowPoint centre = ProjectPoint(p, 10.5, 20.5, 1);
        EXPECT_LE(std::abs(box.left + box.right - 2 * centre.x), 2);
        EXPECT_LE(std::abs(box.top + box.bottom - 2 * centre.y), 2);
    }
}

TEST_F(SceneOrderTest, BlockFacingAwayStillDrawsItsStuds) {
    Projection p = ModelView();
    for (bool& visible : p.faceVisible) visible = false;
    for (const bool withStuds : {false, true}) {
        Picture picture(640, 480);
        DrawLog log;
        DrawBlock(p, picture.target, scheme, blockShapes[Box2x2], {4, 4, 0}, 1, 0, withStuds);
        EXPECT_EQ(log.calls.size(), withStuds ? 4u : 0u);
        for (const LoggedCall& call : log.calls) {
            EXPECT_EQ(call.operation, DrawOperation::Ellipse);
            EXPECT_EQ(call.brush, NullTool);
        }
    }
}

}  // namespace
