// Zoom and pan of the model view: steps from the fitted scale up to eight
// times it about the pointer or the view's centre, by the commands and by
// Alt and the wheel, a middle-button drag that pans the view at every zoom,
// and the cursor under the pointer throughout.
#include <cstring>

#include "fake_desktop.h"

namespace {

class ViewZoomTest : public AppTest {
protected:
    void Middle(MouseEventKind kind, std::int32_t x, std::int32_t y, bool held) {
        app.RouteMouseMessage(
            MouseInput{viewWindow, kind, gfx::Point{x, y}, MouseKeys{false, false, false, false, held}, 0});
    }

    // The model point of the cursor plane under the middle of the view.
    void CentreOnPlane(double& x, double& y) const {
        ASSERT_TRUE(UnprojectToPlane(app.view.projection,
                                     WindowPoint{app.view.image.width / 2, app.view.image.height / 2},
                                     CursorPlaneHeight, x, y));
    }
};

TEST_F(ViewZoomTest, StepsGoFromTheFittedScaleToEightTimesAndFitModelRestoresItExactly) {
    ASSERT_TRUE(SameProjection(app.view.projection, Fitted()));
    EXPECT_FALSE(app.StateOfCommand(CommandZoomOut).enabled);
    EXPECT_FALSE(app.StateOfCommand(CommandFitModel).enabled);
    app.OnCommand(CommandZoomOut, CommandSource::Accelerator);  // no further out than fitted
    EXPECT_TRUE(SameProjection(app.view.projection, Fitted()));

    const double fittedScale = ProjectionScale(Fitted());
    for (int step = 1; step <= 14; ++step) app.OnCommand(CommandZoomIn, CommandSource::Accelerator);
    EXPECT_EQ(app.camera.Framing().zoomStep, MaxZoomStep);
    EXPECT_DOUBLE_EQ(ProjectionScale(app.view.projection), 8.0 * fittedScale);
    EXPECT_FALSE(app.StateOfCommand(CommandZoomIn).enabled);

    PaintedBoth();
    app.OnCommand(CommandFitModel, CommandSource::Menu);
    EXPECT_TRUE(SameProjection(app.view.projection, Fitted()));
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow) > 0, true);
    EXPECT_EQ(app.dirty & ViewImageDirty, 0u);
}

TEST_F(ViewZoomTest, ZoomingKeepsTheModelPointAtTheViewsCentre) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CentreOnPlane(x0, y0);
    app.OnCommand(CommandZoomIn, CommandSource::Menu);
    app.OnCommand(CommandZoomIn, CommandSource::Menu);
    CentreOnPlane(x1, y1);
    const double pixel = 1.0 / ProjectionScale(app.view.projection);
    EXPECT_NEAR(x1, x0, 2 * pixel);
    EXPECT_NEAR(y1, y0, 2 * pixel);
}

TEST_F(ViewZoomTest, AMiddleDragPansAtEveryZoomAndIsHeldWithinTheModel) {
    const WindowPoint fitted = ProjectPoint(app.view.projection, 16, 16, 0);
    Middle(MouseEventKind::MiddleDown, 300, 300, true);
    EXPECT_EQ(desktop.captured, viewWindow);
    Middle(MouseEventKind::Move, 340, 300, true);
    const WindowPoint unzoomed = ProjectPoint(app.view.projection, 16, 16, 0);
    EXPECT_NEAR(unzoomed.x - fitted.x, 40, 1);  // at the fitted scale too
    EXPECT_EQ(unzoomed.y, fitted.y);
    Middle(MouseEventKind::MiddleUp, 340, 300, false);
    EXPECT_EQ(app.camera.Framing().zoomStep, 0);
    EXPECT_TRUE(app.StateOfCommand(CommandResetView).enabled);

    for (int step = 0; step < 4; ++step) app.OnCommand(CommandZoomIn, CommandSource::Menu);
    const WindowPoint before = ProjectPoint(app.view.projection, 16, 16, 0);
    Middle(MouseEventKind::MiddleDown, 300, 300, true);
    EXPECT_EQ(desktop.captured, viewWindow);
    Middle(MouseEventKind::Move, 340, 290, true);
    const WindowPoint after = ProjectPoint(app.view.projection, 16, 16, 0);
    EXPECT_NEAR(after.x - before.x, 40, 1);  // the picture follows the mouse
    EXPECT_NEAR(after.y - before.y, -10, 1);
    EXPECT_EQ(app.dirty & ViewImageDirty, 0u);

    Middle(MouseEventKind::Move, 300 + 100000, 300, true);  // far away: held at the limit
    EXPECT_DOUBLE_EQ(app.camera.Framing().panX, PanLimit);
    Middle(MouseEventKind::MiddleUp, 300, 300, false);
    EXPECT_EQ(desktop.captured, nullptr);
    const Projection panned = app.view.projection;
    Middle(MouseEventKind::Move, 200, 200, false);  // no longer panning
    EXPECT_EQ(app.camera.Framing().panX, PanLimit);
    EXPECT_TRUE(SameProjection(app.view.projection, panned));

    // Reset View leaves no zoom and no pan behind.
    app.OnCommand(CommandResetView, CommandSource::Menu);
    EXPECT_TRUE(SameProjection(app.view.projection, Fitted()));
    EXPECT_FALSE(app.StateOfCommand(CommandResetView).enabled);
}

// Zoom In and Zoom Out about the pointer, and Alt with the wheel a step a
// notch about its point: the model point under it stays there within half
// a pixel, in and out; with the pointer elsewhere, about the view's centre.
TEST_F(ViewZoomTest, ZoomingKeepsTheModelPointUnderThePointer) {
    struct Anchor {
        const char* what;
        Vector near;  // the model point near which the pointer is
        bool byWheel;
    };
    const Anchor anchors[] = {
        {"a baseplate corner, by the commands", {4, 4, 0}, false},
        {"the top of a stack, by the wheel", {26, 9, 12}, true},
    };
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(a.what);
        app.OnCommand(CommandResetView, CommandSource::Menu);
        const WindowPosition near = ProjectExactly(app.view.projection, a.near);
        const gfx::Point pointer{RoundToNearestInt(near.x), RoundToNearestInt(near.y)};
        Route(viewWindow, MouseEventKind::Move, pointer.x, pointer.y);
        // The model point exactly under the pointer's pixel, at that height.
        Vector point{0, 0, a.near.z};
        ASSERT_TRUE(
            UnprojectToPlane(app.view.projection, WindowPoint{pointer.x, pointer.y}, point.z, point.x, point.y));
        const WindowPosition start = ProjectExactly(app.view.projection, point);
        const std::int32_t steps[] = {1, 1, 3, -2, 4, 6, -1, -5, -3, -4};
        for (const std::int32_t step : steps) {
            const std::int32_t zoom = app.camera.Framing().zoomStep;
            if (a.byWheel) {
                MouseKeys alt{};
                alt.alt = true;
                app.RouteMouseMessage(MouseInput{frame, MouseEventKind::Wheel, pointer, alt, step});
            } else {
                for (int k = 0; k < (step < 0 ? -step : step); ++k) {
                    app.OnCommand(step < 0 ? CommandZoomOut : CommandZoomIn, CommandSource::Accelerator);
                }
            }
            const std::int32_t expected = zoom + step < 0 ? 0 : (zoom + step > MaxZoomStep ? MaxZoomStep : zoom + step);
            EXPECT_EQ(app.camera.Framing().zoomStep, expected);
            const WindowPosition now = ProjectExactly(app.view.projection, point);
            EXPECT_NEAR(now.x, start.x, 0.5) << "at step " << app.camera.Framing().zoomStep;
            EXPECT_NEAR(now.y, start.y, 0.5) << "at step " << app.camera.Framing().zoomStep;
        }
        EXPECT_EQ(app.camera.Angles().azimuth, 15);  // the wheel with Alt turns nothing
        EXPECT_EQ(app.camera.Angles().elevation, 45);
    }
    // Zoomed all the way out about one point again, no pan is left.
    EXPECT_EQ(app.camera.Framing().zoomStep, 0);
    EXPECT_TRUE(SameProjection(app.view.projection, Fitted()));

    // The pointer gone from the view, and the wheel's point outside it: about
    // the centre.
    const gfx::Point centre{app.view.image.width / 2, app.view.image.height / 2};
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(UnprojectToPlane(app.view.projection, WindowPoint{centre.x, centre.y}, 0.0, x0, y0));
    Route(viewWindow, MouseEventKind::Leave, 0, 0);
    app.OnCommand(CommandZoomIn, CommandSource::Accelerator);
    MouseKeys alt{};
    alt.alt = true;
    app.RouteMouseMessage(MouseInput{frame, MouseEventKind::Wheel, gfx::Point{-1, -1}, alt, 2});
    app.RouteMouseMessage(MouseInput{frame, MouseEventKind::Wheel, gfx::Point{app.view.image.width, 5}, alt, 1});
    EXPECT_EQ(app.camera.Framing().zoomStep, 4);
    ASSERT_TRUE(UnprojectToPlane(app.view.projection, WindowPoint{centre.x, centre.y}, 0.0, x1, y1));
    const double pixel = 1.0 / ProjectionScale(app.view.projection);
    EXPECT_NEAR(x1, x0, pixel);
    EXPECT_NEAR(y1, y0, pixel);
}

// A box or another program may take the capture in the middle of a pan: the
// pan ends there, the release that follows elsewhere is not waited for, and
// the capture, no longer the view's, is not released.
TEST_F(ViewZoomTest, APanEndsWhenTheCaptureIsTakenAway) {
    for (int step = 0; step < 4; ++step) app.OnCommand(CommandZoomIn, CommandSource::Menu);
    Middle(MouseEventKind::MiddleDown, 300, 300, true);
    Middle(MouseEventKind::Move, 320, 300, true);
    ASSERT_TRUE(app.camera.Panning());
    const double panX = app.camera.Framing().panX;

    app.OnCaptureLost(paletteWindow);  // not the view's: the pan goes on
    EXPECT_TRUE(app.camera.Panning());
    desktop.captured = nullptr;
    app.OnCaptureLost(viewWindow);
    EXPECT_FALSE(app.camera.Panning());
    Middle(MouseEventKind::Move, 400, 300, true);  // the button still held: no pan
    Middle(MouseEventKind::MiddleUp, 400, 300, false);
    EXPECT_EQ(app.camera.Framing().panX, panX);
    EXPECT_EQ(desktop.releases, 0);

    // The next drag pans again, and its own release gives the capture back.
    Middle(MouseEventKind::MiddleDown, 400, 300, true);
    EXPECT_EQ(desktop.captured, viewWindow);
    Middle(MouseEventKind::Move, 380, 300, true);
    EXPECT_NE(app.camera.Framing().panX, panX);
    Middle(MouseEventKind::MiddleUp, 380, 300, false);
    EXPECT_EQ(desktop.releases, 1);
    app.OnCaptureLost(viewWindow);  // what the release itself brings: nothing more
    EXPECT_EQ(desktop.releases, 1);
}

TEST_F(ViewZoomTest, TheZoomSurvivesTurningTheCameraAndResizingAndTheCursorStaysUnderThePointer) {
    for (int step = 0; step < 6; ++step) app.OnCommand(CommandZoomIn, CommandSource::Menu);
    Middle(MouseEventKind::MiddleDown, 300, 300, true);
    Middle(MouseEventKind::Move, 250, 330, true);
    Middle(MouseEventKind::MiddleUp, 250, 330, false);
    const double panX = app.camera.Framing().panX;
    app.OnCommand(CommandCameraLeft, CommandSource::Menu);
    app.OnFrameSize(FrameSize{1000, 700, false});
    EXPECT_EQ(app.camera.Framing().zoomStep, 6);
    EXPECT_EQ(app.camera.Framing().panX, panX);
    EXPECT_DOUBLE_EQ(ProjectionScale(app.view.projection),
                     ProjectionScale(Fitted()) * app.camera.Framing().ZoomFactor());

    SelectShape(0);
    const double points[][2] = {{14.3, 15.6}, {17.8, 16.2}, {16.5, 13.9}};
    for (const auto& pt : points) {
        MoveOverModel(pt[0], pt[1]);
        EXPECT_EQ(app.editing.Cursor().cellX, static_cast<int>(pt[0])) << pt[0];
        EXPECT_EQ(app.editing.Cursor().cellY, static_cast<int>(pt[1])) << pt[1];
    }
}

}  // namespace
