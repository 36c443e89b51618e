// The View menu's commands of the model view: Fit Model that frames the
// blocks, Reset View back to the start's projection bit for bit, and the
// camera presets with the light kept at its angle to the camera and the
// blocks kept in view.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "fake_desktop.h"
#include "support/corner_bounds.h"

namespace {

class ViewCommandsTest : public AppTest {
protected:
    // Whether every corner of every block lies in the view, inset by margin
    // (a share of its width and height) on each side.
    bool AllCornersInside(const Projection& p, double margin) const {
        WindowPosition low{};
        const WindowPosition high = CornerBounds(model, p, low);
        const double width = app.view.image.width;
        const double height = app.view.image.height;
        return low.x >= width * margin && high.x <= width * (1 - margin) && low.y >= height * margin &&
               high.y <= height * (1 - margin);
    }
};

TEST_F(ViewCommandsTest, FitModelFramesTheBlocksAtTheLargestStepThatKeepsTheMargin) {
    // The empty model: the start's projection exactly, and nothing to do.
    EXPECT_FALSE(app.StateOfCommand(CommandFitModel).enabled);
    app.OnCommand(CommandZoomIn, CommandSource::Menu);
    EXPECT_TRUE(app.StateOfCommand(CommandFitModel).enabled);
    app.OnCommand(CommandFitModel, CommandSource::Menu);
    EXPECT_TRUE(SameProjection(app.view.projection, Fitted()));

    struct Case {
        const char* what;
        std::function<void()> build;
        ViewAngles camera;
        std::int32_t width;
        std::int32_t height;
        std::int32_t leastStep;  // what the blocks' size allows at least
    };
    const Case cases[] = {
        {"a small model off the centre",
         [this] { Put(2, 0, 0, 3, 4, 0), Put(0, 0, 1, 6, 8, 0); },
         {15, 45},
         800,
         600,
         8},
        {"a tower in a corner, seen from low",
         [this] {
             for (int level = 0; level < 6; ++level) Put(0, 0, 2, 29, 1, level);
         },
         {200, 10},
         1000,
         500,
         4},
        {"a flat strip, from above",
         [this] {
             for (int x = 0; x < 32; x += 4) Put(4, 0, 3, x, 15, 0);
         },
         {0, 90},
         700,
         700,
         1},
        {"the whole baseplate",
         [this] {
             for (int x = 0; x < 32; x += 2)
                 for (int y = 0; y < 32; y += 2) Put(2, 0, 4, x, y, 0);
         },
         {15, 45},
         800,
         600,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearModel();
        c.build();
        app.camera.SetAngles(c.camera, app.camera.Light());
        app.OnFrameSize(FrameSize{c.width, c.height, false});
        app.OnCommand(CommandResetView, CommandSource::Menu);
        app.UpdateAfter(CameraChanges);
        ASSERT_TRUE(app.StateOfCommand(CommandFitModel).enabled);
        app.OnCommand(CommandFitModel, CommandSource::Menu);
        EXPECT_FALSE(app.StateOfCommand(CommandFitModel).enabled);
        const ViewFraming framed{app.camera.Framing().zoomStep, app.camera.Framing().panX, app.camera.Framing().panY};
        if (framed.zoomStep > 0) {
            EXPECT_TRUE(AllCornersInside(app.view.projection, FitMargin));
        } else {
            EXPECT_TRUE(AllCornersInside(app.view.projection, 0.0));
        }
        // The next step would break the margin: the framing is as large as it goes.
        if (framed.zoomStep < MaxZoomStep) {
            const Projection closer = ZoomProjection(Fitted(), std::pow(2.0, (framed.zoomStep + 1) / 4.0), framed.panX,
                                                     framed.panY, app.view.image.width, app.view.image.height);
            EXPECT_FALSE(AllCornersInside(closer, FitMargin));
        }
        // The blocks' picture is centred, unless the pan's limit holds it.
        WindowPosition low{};
        const WindowPosition high = CornerBounds(model, app.view.projection, low);
        if (std::fabs(framed.panX) < PanLimit) {
            EXPECT_NEAR((low.x + high.x) * 0.5, app.view.image.width * 0.5, 0.5);
        }
        if (std::fabs(framed.panY) < PanLimit) {
            EXPECT_NEAR((low.y + high.y) * 0.5, app.view.image.height * 0.5, 0.5);
        }
        EXPECT_GE(framed.zoomStep, c.leastStep);

        // Turned, the view is no longer framed so.
        app.OnCommand(CommandCameraLeft, CommandSource::Menu);
        EXPECT_TRUE(app.StateOfCommand(CommandFitModel).enabled);
        EXPECT_EQ(app.camera.Framing().zoomStep, framed.zoomStep);  // the zoom and pan stay
        EXPECT_EQ(app.camera.Framing().panX, framed.panX);
    }
}

TEST_F(ViewCommandsTest, ResetViewGivesBackTheStartsProjectionBitForBit) {
    const Projection start = app.view.projection;
    Put(2, 0, 0, 3, 4, 0);
    EXPECT_FALSE(app.StateOfCommand(CommandResetView).enabled);
    MoveOverModel(5.5, 7.5);
    app.OnCommand(CommandZoomIn, CommandSource::Accelerator);
    app.OnCommand(CommandZoomIn, CommandSource::Accelerator);
    app.RouteMouseMessage(
        MouseInput{viewWindow, MouseEventKind::MiddleDown, {300, 300}, {false, false, false, false, true}, 0});
    app.RouteMouseMessage(
        MouseInput{viewWindow, MouseEventKind::Move, {317, 281}, {false, false, false, false, true}, 0});
    app.RouteMouseMessage(MouseInput{viewWindow, MouseEventKind::MiddleUp, {317, 281}, {}, 0});
    app.OnCommand(CommandZoomOut, CommandSource::Accelerator);
    ASSERT_TRUE(app.StateOfCommand(CommandResetView).enabled);
    app.OnCommand(CommandResetView, CommandSource::Menu);
    EXPECT_TRUE(SameProjection(app.view.projection, start));
    EXPECT_FALSE(app.StateOfCommand(CommandResetView).enabled);
    EXPECT_EQ(app.dirty & ViewImageDirty, 0u);

    // From a framing too, and after a turn: the start's projection of the camera now.
    app.OnCommand(CommandFitModel, CommandSource::Menu);
    app.OnCommand(CommandCameraLeft, CommandSource::Menu);
    app.OnCommand(CommandResetView, CommandSource::Menu);
    EXPECT_TRUE(SameProjection(app.view.projection, Fitted()));
    EXPECT_FALSE(SameProjection(app.view.projection, start));
}

TEST_F(ViewCommandsTest, CameraPresetsTurnTheCameraAndTheLightWithIt) {
    struct Case {
        std::uint32_t command;
        ViewAngles camera;
        ViewAngles light;
        int sideInSight;  // the face class of the model's side that the view faces
    };
    // From the start (camera 15, 45 and light 30, 60) the light stays 15
    // degrees round from the camera.
    const Case cases[] = {
        {CommandPresetFront, {0, 15}, {15, 60}, 4},     // the -y side
        {CommandPresetRight, {270, 15}, {285, 60}, 3},  // the +x side, on the front's right
        {CommandPresetBack, {180, 15}, {195, 60}, 2},  {CommandPresetLeft, {90, 15}, {105, 60}, 1},
        {CommandPresetTop, {0, 90}, {15, 60}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        for (const bool fromStart : {true, false}) {
            if (fromStart) {
                app.OnCommand(CommandPresetStart, CommandSource::Accelerator);
            }
            // Zoomed in about a point off the centre: with no blocks to keep
            // in view, a preset keeps the zoom and shows the baseplate's
            // centre in the view's.
            MoveOverModel(20.5, 12.5);
            app.OnCommand(CommandZoomIn, CommandSource::Accelerator);
            ASSERT_NE(app.camera.Framing().panX, 0.0);
            app.OnCommand(c.command, CommandSource::Accelerator);
            EXPECT_EQ(app.camera.Angles().azimuth, c.camera.azimuth);
            EXPECT_EQ(app.camera.Angles().elevation, c.camera.elevation);
            EXPECT_EQ(app.camera.Light().azimuth, c.light.azimuth);
            EXPECT_EQ(app.camera.Light().elevation, c.light.elevation);
            EXPECT_EQ(app.camera.Framing().zoomStep, 1);
            EXPECT_EQ(app.camera.Framing().panX, 0.0);
            EXPECT_EQ(app.camera.Framing().panY, 0.0);
            app.OnCommand(CommandZoomOut, CommandSource::Accelerator);
        }
        // The side the preset names faces the viewer, the opposite one away
        // (those edge-on are either, as the rounding falls).
        EXPECT_TRUE(app.view.projection.faceVisible[c.sideInSight]);
        if (c.sideInSight > 0) {
            EXPECT_FALSE(app.view.projection.faceVisible[(c.sideInSight + 1) % 4 + 1]);
        }
        EXPECT_EQ(app.dirty & ~(PaletteDirty | ViewDirty), 0u);
    }

    // Start View: the start's projection (its angles for both, whatever the
    // light did meanwhile, zoom step 0 and no pan).
    const Projection start = BuildProjection(StartCamera, Vector{ViewExtentX, ViewExtentY, ViewExtentZ},
                                             app.view.image.width, app.view.image.height);
    app.OnCommand(CommandLightUp, CommandSource::Menu);
    app.OnCommand(CommandLightLeft, CommandSource::Menu);
    app.OnCommand(CommandZoomIn, CommandSource::Menu);
    app.OnCommand(CommandPresetStart, CommandSource::Menu);
    EXPECT_EQ(app.camera.Angles().azimuth, 15);
    EXPECT_EQ(app.camera.Angles().elevation, 45);
    EXPECT_EQ(app.camera.Light().azimuth, 30);
    EXPECT_EQ(app.camera.Light().elevation, 60);
    EXPECT_TRUE(SameProjection(app.view.projection, start));
    EXPECT_TRUE(app.StateOfCommand(CommandPresetStart).enabled);

    // Choosing the view already shown redraws nothing.
    PaintedBoth();
    desktop.invalidations.clear();
    app.OnCommand(CommandPresetStart, CommandSource::Menu);
    EXPECT_TRUE(desktop.invalidations.empty());
}

TEST_F(ViewCommandsTest, CameraPresetsKeepEveryBlockInView) {
    const std::uint32_t presets[] = {CommandPresetFront, CommandPresetRight, CommandPresetBack, CommandPresetLeft,
                                     CommandPresetTop};
    struct Case {
        const char* what;
        std::function<void()> build;
        std::uint32_t framing;  // the command that frames the view before each preset
    };
    const Case cases[] = {
        {"a small model in a corner, framed at the start's camera",
         [this] {
             for (int level = 0; level < 3; ++level) Put(0, 0, 0, 1, 1, level);
             Put(2, 0, 1, 2, 1, 0);
         },
         CommandFitModel},
        {"a tower at the far corner, zoomed in on it",
         [this] {
             for (int level = 0; level < 8; ++level) Put(0, 0, 2, 30, 30, level);
         },
         CommandFitModel},
        {"the whole baseplate, at the start's zoom",
         [this] {
             for (int x = 0; x < 32; x += 2)
                 for (int y = 0; y < 32; y += 2) Put(2, 0, 4, x, y, 0);
         },
         CommandResetView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearModel();
        c.build();
        for (const std::uint32_t preset : presets) {
            SCOPED_TRACE(preset);
            app.OnCommand(CommandPresetStart, CommandSource::Menu);
            app.OnCommand(c.framing, CommandSource::Menu);
            const std::int32_t kept = app.camera.Framing().zoomStep;
            app.OnCommand(preset, CommandSource::Accelerator);
            // The zoom stays where the blocks fit at it as Fit Model fits
            // them, else it is Fit Model's; the pan is Fit Model's either way.
            const ViewFraming fit = app.camera.FramingOf(app.view, model);
            const ViewFraming& framed = app.camera.Framing();
            EXPECT_EQ(framed.zoomStep, kept < fit.zoomStep ? kept : fit.zoomStep);
            EXPECT_EQ(framed.panX, fit.panX);
            EXPECT_EQ(framed.panY, fit.panY);
            EXPECT_TRUE(AllCornersInside(app.view.projection, framed.zoomStep > 0 ? FitMargin : 0.0));
            WindowPosition low{};
            const WindowPosition high = CornerBounds(model, app.view.projection, low);
            EXPECT_NEAR((low.x + high.x) * 0.5, app.view.image.width * 0.5, 0.5);
            EXPECT_NEAR((low.y + high.y) * 0.5, app.view.image.height * 0.5, 0.5);
        }
    }
}

}  // namespace
