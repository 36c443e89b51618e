// The left button's gestures in the view: modified clicks and drags told
// apart by the drag distance, the mouse held by the view meanwhile, nothing
// placed by a modified press, and the camera turned by an Alt drag.
#include <vector>

#include "fake_desktop.h"

namespace {

MouseKeys Keys(bool shift, bool control, bool alt, bool left) {
    MouseKeys keys{shift, control, left, false, false};
    keys.alt = alt;
    return keys;
}

MouseInput Input(MouseEventKind kind, std::int32_t x, std::int32_t y, MouseKeys keys) {
    return MouseInput{TestWindow(2), kind, gfx::Point{x, y}, keys, 0};
}

TEST(ViewGestureRecogniser, TellsClicksFromDragsByTheDragRectangle) {
    const MouseKeys shift = Keys(true, false, false, true);
    const MouseKeys alt = Keys(false, false, true, true);
    const MouseKeys released = Keys(false, false, false, false);
    struct Step {
        MouseEventKind kind;
        std::int32_t x;
        std::int32_t y;
        MouseKeys keys;
        GestureKind expected;
    };
    struct Case {
        const char* what;
        std::int32_t dragWidth;
        std::int32_t dragHeight;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a plain press is no gesture",
         4,
         4,
         {{MouseEventKind::LeftDown, 100, 100, Keys(false, false, false, true), GestureKind::None},
          {MouseEventKind::Move, 150, 100, Keys(false, false, false, true), GestureKind::None},
          {MouseEventKind::LeftUp, 150, 100, released, GestureKind::None}}},
        {"within the rectangle, a click on release",
         4,
         4,
         {{MouseEventKind::LeftDown, 100, 100, shift, GestureKind::Press},
          {MouseEventKind::Move, 102, 98, shift, GestureKind::None},
          {MouseEventKind::LeftUp, 102, 98, released, GestureKind::Click}}},
        {"leaving it across, a drag",
         4,
         4,
         {{MouseEventKind::LeftDown, 100, 100, alt, GestureKind::Press},
          {MouseEventKind::Move, 103, 100, alt, GestureKind::DragStart},
          {MouseEventKind::Move, 103, 100, alt, GestureKind::None},
          {MouseEventKind::Move, 90, 100, alt, GestureKind::DragMove},
          {MouseEventKind::Move, 90, 101, alt, GestureKind::DragMove},
          {MouseEventKind::LeftUp, 91, 101, released, GestureKind::DragEnd}}},
        {"a drag that comes back into the rectangle stays a drag",
         4,
         4,
         {{MouseEventKind::LeftDown, 100, 100, alt, GestureKind::Press},
          {MouseEventKind::Move, 100, 103, alt, GestureKind::DragStart},
          {MouseEventKind::Move, 100, 100, alt, GestureKind::DragMove},
          {MouseEventKind::LeftUp, 100, 100, released, GestureKind::DragEnd}}},
        {"the rectangle of a larger scale, and its height apart from its width",
         10,
         6,
         {{MouseEventKind::LeftDown, 100, 100, shift, GestureKind::Press},
          {MouseEventKind::Move, 95, 97, shift, GestureKind::None},
          {MouseEventKind::Move, 95, 104, shift, GestureKind::DragStart},
          {MouseEventKind::LeftUp, 95, 104, released, GestureKind::DragEnd}}},
        {"a drag distance of 0: any move is a drag",
         0,
         0,
         {{MouseEventKind::LeftDown, 100, 100, shift, GestureKind::Press},
          {MouseEventKind::Move, 100, 101, shift, GestureKind::DragStart},
          {MouseEventKind::LeftUp, 100, 101, released, GestureKind::DragEnd}}},
        {"released where no release reached the view: a drag ends",
         4,
         4,
         {{MouseEventKind::LeftDown, 100, 100, alt, GestureKind::Press},
          {MouseEventKind::Move, 120, 100, alt, GestureKind::DragStart},
          {MouseEventKind::Move, 130, 100, released, GestureKind::DragEnd},
          {MouseEventKind::LeftUp, 130, 100, released, GestureKind::None}}},
        {"and a press is dropped",
         4,
         4,
         {{MouseEventKind::LeftDown, 100, 100, shift, GestureKind::Press},
          {MouseEventKind::Move, 100, 100, released, GestureKind::None},
          {MouseEventKind::LeftUp, 100, 100, released, GestureKind::None}}},
        {"other buttons and the leave change nothing",
         4,
         4,
         {{MouseEventKind::LeftDown, 100, 100, shift, GestureKind::Press},
          {MouseEventKind::RightDown, 100, 100, shift, GestureKind::None},
          {MouseEventKind::Leave, 0, 0, shift, GestureKind::None},
          {MouseEventKind::LeftUp, 101, 100, released, GestureKind::Click}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewGesture gesture;
        gesture.dragWidth = c.dragWidth;
        gesture.dragHeight = c.dragHeight;
        for (const Step& s : c.steps) {
            const Gesture g = gesture.Step(Input(s.kind, s.x, s.y, s.keys));
            EXPECT_EQ(static_cast<int>(g.kind), static_cast<int>(s.expected)) << s.x << "," << s.y;
        }
        EXPECT_FALSE(gesture.pressed);
    }
}

TEST(ViewGestureRecogniser, KeepsThePressKeysAndPointsAndCancelsADrag) {
    ViewGesture gesture;
    gesture.Step(Input(MouseEventKind::LeftDown, 40, 50, Keys(false, true, false, true)));
    // Shift pressed and Ctrl let go meanwhile: still Ctrl's gesture.
    Gesture g = gesture.Step(Input(MouseEventKind::Move, 60, 50, Keys(true, false, false, true)));
    ASSERT_EQ(static_cast<int>(g.kind), static_cast<int>(GestureKind::DragStart));
    EXPECT_TRUE(g.keys.control);
    EXPECT_FALSE(g.keys.shift);
    EXPECT_EQ(g.start.x, 40);
    EXPECT_EQ(g.point.x, 60);
    gesture.Step(Input(MouseEventKind::Move, 70, 55, Keys(false, true, false, true)));
    g = gesture.Cancel();
    EXPECT_EQ(static_cast<int>(g.kind), static_cast<int>(GestureKind::DragCancel));
    EXPECT_EQ(g.point.x, 70);
    EXPECT_EQ(g.point.y, 55);
    EXPECT_EQ(static_cast<int>(gesture.Cancel().kind), static_cast<int>(GestureKind::None));

    // A press that has not become a drag is dropped by the cancel, and a
    // click reports where it was released.
    gesture.Step(Input(MouseEventKind::LeftDown, 40, 50, Keys(false, false, true, true)));
    EXPECT_EQ(static_cast<int>(gesture.Cancel().kind), static_cast<int>(GestureKind::None));
    gesture.Step(Input(MouseEventKind::LeftDown, 40, 50, Keys(false, false, true, true)));
    g = gesture.Step(Input(MouseEventKind::LeftUp, 41, 49, Keys(false, false, true, false)));
    EXPECT_EQ(static_cast<int>(g.kind), static_cast<int>(GestureKind::Click));
    EXPECT_TRUE(g.keys.alt);
    EXPECT_EQ(g.start.x, 40);
    EXPECT_EQ(g.point.x, 41);
    EXPECT_EQ(g.point.y, 49);
}

class ViewGestureTest : public AppTest {
protected:
    void Press(std::int32_t x, std::int32_t y, MouseKeys keys) {
        app.RouteMouseMessage(Input(MouseEventKind::LeftDown, x, y, keys));
    }
    void Drag(std::int32_t x, std::int32_t y, MouseKeys keys) {
        app.RouteMouseMessage(Input(MouseEventKind::Move, x, y, keys));
    }
    void Release(std::int32_t x, std::int32_t y, MouseKeys keys) {
        keys.left = false;
        app.RouteMouseMessage(Input(MouseEventKind::LeftUp, x, y, keys));
    }
};

TEST_F(ViewGestureTest, AModifiedClickOrDragPlacesNothingAndHoldsTheMouseMeanwhile) {
    SelectShape(0);
    const WindowPoint p = OverModel(10.5, 10.5);
    const MouseKeys modified[] = {Keys(true, false, false, true), Keys(false, true, false, true),
                                  Keys(false, false, true, true), Keys(true, true, true, true)};
    for (const MouseKeys& keys : modified) {
        Press(p.x, p.y, keys);
        EXPECT_EQ(desktop.captured, viewWindow);
        Release(p.x + 1, p.y, keys);
        EXPECT_EQ(desktop.captured, nullptr);
        Press(p.x, p.y, keys);
        Drag(p.x + 40, p.y + 5, keys);
        Release(p.x + 40, p.y + 5, keys);
        EXPECT_EQ(desktop.captured, nullptr);
    }
    EXPECT_EQ(TotalBlockCount(), 0);
    // Each click finds no block to select, pick or paint there, and says so;
    // the drags (a rubber band, a turn of the camera, nothing) do not.
    EXPECT_EQ(desktop.beeps, 4);
    EXPECT_EQ(desktop.releases, 8);

    // A plain press places at once, and holds nothing.
    Press(p.x, p.y, Keys(false, false, false, true));
    EXPECT_EQ(TotalBlockCount(), 1);
    EXPECT_EQ(desktop.captured, nullptr);
    Release(p.x, p.y, Keys(false, false, false, true));
    EXPECT_EQ(desktop.releases, 8);
}

TEST_F(ViewGestureTest, AnAltDragTurnsTheCameraOnceAroundAcrossTheViewAndTheLightWithIt) {
    const std::int32_t width = app.view.image.width;
    const MouseKeys alt = Keys(false, false, true, true);
    const std::int32_t x = width / 4;
    const std::int32_t y = 200;
    Press(x, y, alt);
    Drag(x + width / 4, y, alt);  // a quarter of the view: a quarter turn
    EXPECT_EQ(app.camera.Angles().azimuth, 15 + 90);
    EXPECT_EQ(app.camera.Angles().elevation, 45);
    EXPECT_EQ(app.camera.Light().azimuth, 30 + 90);
    EXPECT_EQ(app.camera.Light().elevation, 60);
    EXPECT_EQ(app.dirty & ~(PaletteDirty | ViewDirty), 0u);  // drawn at once
    Drag(x + width / 4, y + width / 8, alt);                 // down an eighth: tilted 45 degrees toward straight down
    EXPECT_EQ(app.camera.Angles().elevation, 90);
    Drag(x - width / 2, y - width / 8, alt);  // back half a turn, and up
    EXPECT_EQ(app.camera.Angles().azimuth, 15 - 180 + 360);
    EXPECT_EQ(app.camera.Angles().elevation, 0);
    Release(x, y, alt);  // back where it began
    EXPECT_EQ(app.camera.Angles().azimuth, 15);
    EXPECT_EQ(app.camera.Angles().elevation, 45);
    EXPECT_EQ(app.camera.Light().azimuth, 30);

    // A drag whose capture is taken keeps the turn it made.
    Press(x, y, alt);
    Drag(x + width / 8, y, alt);
    app.OnCaptureLost(viewWindow);
    Drag(x + width / 2, y, alt);
    EXPECT_EQ(app.camera.Angles().azimuth, 15 + 45);
}

TEST(OrbitAngles, FollowThePointerAndStayInRange) {
    struct Case {
        ViewAngles from;
        gfx::Point start;
        gfx::Point point;
        std::int32_t width;
        ViewAngles expected;
    };
    const Case cases[] = {
        {{15, 45}, {0, 0}, {800, 0}, 800, {15, 45}},   // across the view: once around
        {{15, 45}, {0, 0}, {200, 0}, 800, {105, 45}},  // a quarter of it
        {{15, 45}, {300, 0}, {0, 0}, 1200, {285, 45}},
        {{15, 45}, {0, 0}, {0, 20}, 800, {15, 54}},  // down: toward straight down
        {{15, 45}, {0, 0}, {0, -1000}, 800, {15, 0}},
        {{15, 45}, {0, 0}, {-5000, 5000}, 800, {285, 90}},
        {{15, 45}, {0, 0}, {1, 0}, 800, {15, 45}},    // under half a degree
        {{15, 45}, {0, 0}, {300, 300}, 0, {15, 45}},  // no view
    };
    for (const Case& c : cases) {
        const ViewAngles a = OrbitAngles(c.from, c.start, c.point, c.width);
        EXPECT_EQ(a.azimuth, c.expected.azimuth) << c.point.x << "," << c.point.y << " of " << c.width;
        EXPECT_EQ(a.elevation, c.expected.elevation) << c.point.x << "," << c.point.y << " of " << c.width;
    }
    // The front of the model follows the pointer: its corner nearest the
    // camera moves right with a drag to the right, and down with one down.
    const ViewAngles from{15, 45};
    const Projection before = BuildProjection(from, Vector{32, 32, 18}, 800, 600);
    const Projection right = BuildProjection(OrbitAngles(from, {0, 0}, {20, 0}, 800), Vector{32, 32, 18}, 800, 600);
    const Projection down = BuildProjection(OrbitAngles(from, {0, 0}, {0, 20}, 800), Vector{32, 32, 18}, 800, 600);
    EXPECT_GT(ProjectPoint(right, 0, 0, 0).x, ProjectPoint(before, 0, 0, 0).x);
    EXPECT_GT(ProjectPoint(down, 0, 0, 0).y - ProjectPoint(down, 16, 16, 0).y,
              ProjectPoint(before, 0, 0, 0).y - ProjectPoint(before, 16, 16, 0).y);
}

TEST_F(ViewGestureTest, TheDragDistanceComesWithTheDisplaysScale) {
    EXPECT_EQ(app.gesture.dragWidth, BaseDragDistance);
    DisplayScale scale{192, 4, 4};
    scale.dragWidth = 8;
    scale.dragHeight = 6;
    ASSERT_TRUE(app.OnDisplayScale(scale));
    EXPECT_EQ(app.gesture.dragWidth, 8);
    EXPECT_EQ(app.gesture.dragHeight, 6);
    scale.dragWidth = -1;
    EXPECT_FALSE(app.OnDisplayScale(scale));
    EXPECT_EQ(app.gesture.dragWidth, 8);
}

}  // namespace

namespace {

TEST_F(ViewGestureTest, AGestureWithAltHeldOwnsAltsRelease) {
    const WindowPoint p = OverModel(10.5, 10.5);
    Press(p.x, p.y, Keys(true, true, false, true));
    Release(p.x, p.y, Keys(true, true, false, true));
    Route(paletteWindow, MouseEventKind::LeftDown, 5, 5);
    EXPECT_FALSE(app.altUsedByMouse);  // Shift, Ctrl, and the palette do not use Alt

    const MouseKeys alt = Keys(false, false, true, true);
    Press(p.x, p.y, alt);
    EXPECT_TRUE(app.altUsedByMouse);  // from the press, whether it becomes a click or a drag
    Release(p.x, p.y, alt);
    EXPECT_TRUE(app.altUsedByMouse);
    app.OnAltKey();  // the release handled
    EXPECT_FALSE(app.altUsedByMouse);

    MouseKeys wheelKeys{};
    wheelKeys.alt = true;
    app.RouteMouseMessage(MouseInput{frame, MouseEventKind::Wheel, gfx::Point{p.x, p.y}, wheelKeys, 1});
    EXPECT_TRUE(app.altUsedByMouse);
    app.OnAltKey();  // a new press of Alt
    EXPECT_FALSE(app.altUsedByMouse);
}

}  // namespace
