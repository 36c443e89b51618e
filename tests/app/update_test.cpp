// Start-up state, the dirty flags with their invalidations, the order of the
// update stages, and turning the camera and the light.
#include "fake_desktop.h"

#include <memory>

#include "render/colour_scheme.h"
#include "render/projection.h"

TEST(StartupTest, CreationSetsTitleAnglesAndStartupWorkWithoutInvalidating) {
    FakeDesktop desktop;
    const std::unique_ptr<Application> ownedApp = std::make_unique<Application>();
    Application& app = *ownedApp;
    EXPECT_EQ(app.editing.Cursor().hoverX, -1);
    EXPECT_EQ(app.palette.selectedShape, -1);
    EXPECT_EQ(app.palette.rowsPerColumn, 17);
    EXPECT_EQ(app.view.image.width, -1);
    app.InitialiseApplication(nullptr, desktop, 2, 2);
    app.PrepareMainWindows();
    app.OnFrameCreated(TestWindow(0));
    app.palette.CreatePaletteWindow(app, TestWindow(1));
    app.view.CreateModelView(TestWindow(2));

    EXPECT_EQ(app.frame, TestWindow(0));
    ASSERT_EQ(desktop.titles.size(), 1u);
    EXPECT_EQ(desktop.titles[0], "Vimo by Orlek");
    EXPECT_EQ(app.camera.Angles().azimuth, 15);
    EXPECT_EQ(app.camera.Angles().elevation, 45);
    EXPECT_EQ(app.camera.Light().azimuth, 30);
    EXPECT_EQ(app.camera.Light().elevation, 60);
    EXPECT_EQ(app.dirty, StartupChanges);
    EXPECT_TRUE(desktop.invalidations.empty());
    // Shapes with studless cells start red (0), the plain boxes white (1).
    for (int i = 0; i < ShapeCount; ++i) {
        EXPECT_EQ(app.palette.shapeColours[i], i <= 4 ? 1 : 0) << "shape " << i;
    }
    EXPECT_EQ(app.palette.cellImage.width, PaletteCellWidth);
    EXPECT_EQ(app.palette.cellImage.height, PaletteCellHeight);

    // The first size does all the start-up work; only painting is left.
    app.OnFrameSize(FrameSize{800, 600, false});
    EXPECT_EQ(app.dirty, PaletteDirty | ViewDirty);
    EXPECT_EQ(desktop.InvalidationsOf(TestWindow(1)), 1);
    EXPECT_EQ(desktop.InvalidationsOf(TestWindow(2)), 1);
    EXPECT_FALSE(app.editing.Cursor().visible);
    EXPECT_EQ(app.colours.backgroundColour, 0x02FFE0C0);
    app.ReleaseResources();
}

TEST_F(AppTest, MarkDirtyInvalidatesOnlyForNewlySetPaintBits) {
    PaintedBoth();
    desktop.invalidations.clear();

    app.MarkDirty(ShadesDirty);
    EXPECT_TRUE(desktop.invalidations.empty());
    app.MarkDirty(CursorChanges);
    app.MarkDirty(CursorChanges);
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 1);
    EXPECT_EQ(desktop.InvalidationsOf(paletteWindow), 0);
    EXPECT_TRUE(desktop.invalidations.back().whole);
    app.MarkDirty(LightChanges);  // the view bit is still set: only the palette is new
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 1);
    EXPECT_EQ(desktop.InvalidationsOf(paletteWindow), 1);

    app.Update();
    EXPECT_EQ(app.dirty, PaletteDirty | ViewDirty);  // paint bits stay until painting
    PaintedBoth();
    app.MarkDirty(CursorChanges);
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 2);
}

TEST_F(AppTest, UpdateRunsOnlyTheStagesAskedFor) {
    PaintedBoth();
    // Shades and projections are left alone by a cursor change: overwrite
    // them and see that they stay overwritten.
    app.colours.backgroundColour = 0x123456;
    app.view.projection.xOrigin = -1000.0;
    desktop.invalidations.clear();
    MoveOverModel(10.5, 10.5);
    EXPECT_EQ(app.colours.backgroundColour, 0x123456);
    EXPECT_EQ(app.view.projection.xOrigin, -1000.0);
    // Nothing waits: a move draws again and invalidates at most the cursor's part of the view.
    EXPECT_EQ(app.dirty, 0u);
    for (const FakeDesktop::Invalidation& i : desktop.invalidations) EXPECT_FALSE(i.whole);

    app.MarkDirty(ShadesDirty | ProjectionsDirty);
    app.Update();
    EXPECT_EQ(app.colours.backgroundColour, 0x02FFE0C0);
    EXPECT_NE(app.view.projection.xOrigin, -1000.0);
}

TEST_F(AppTest, CursorStageUsesTheProjectionRebuiltInTheSameUpdate) {
    MoveOverModel(10.5, 10.5);
    ASSERT_TRUE(app.editing.Cursor().visible);
    const WindowPoint hover{app.editing.Cursor().hoverX, app.editing.Cursor().hoverY};

    // Seen from straight above, the same window point lies over another cell.
    app.ChangeElevation(AnglesOf::Camera, 90 - app.camera.Angles().elevation);
    const Projection above =
        BuildProjection(app.camera.Angles(), Vector{32, 32, 18}, app.view.image.width, app.view.image.height);
    double x = 0;
    double y = 0;
    ASSERT_TRUE(UnprojectToPlane(above, hover, CursorPlaneHeight, x, y));
    EXPECT_EQ(app.editing.Cursor().cellX, RoundToNearestInt(x - 0.5));
    EXPECT_EQ(app.editing.Cursor().cellY, RoundToNearestInt(y - 0.5));
    EXPECT_TRUE(app.editing.Cursor().visible);

    // Flat: the plane cannot be reached, so the cursor goes in the same update.
    app.ChangeElevation(AnglesOf::Camera, -90);
    EXPECT_EQ(app.camera.Angles().elevation, 0);
    EXPECT_FALSE(app.editing.Cursor().visible);
    MoveOverModel(3.5, 3.5);
    Route(viewWindow, MouseEventKind::Move, 200, 200);
    EXPECT_FALSE(app.editing.Cursor().visible);
}

TEST_F(AppTest, AnglesWrapClampAndCarryTheLight) {
    struct Case {
        bool camera;
        bool azimuth;
        ViewAngles cameraBefore;
        ViewAngles lightBefore;
        std::int32_t delta;
        ViewAngles cameraAfter;
        ViewAngles lightAfter;
        DirtyFlags marked;  // 0: nothing changed, nothing redrawn
    };
    const Case cases[] = {
        {true, true, {358, 45}, {30, 60}, 3, {1, 45}, {33, 60}, CameraChanges},
        {true, true, {2, 45}, {1, 60}, -3, {359, 45}, {358, 60}, CameraChanges},
        {false, true, {15, 45}, {1, 60}, -3, {15, 45}, {358, 60}, LightChanges},
        {false, true, {15, 45}, {30, 60}, 720, {15, 45}, {30, 60}, 0},
        {true, false, {15, 89}, {30, 60}, 3, {15, 90}, {30, 60}, CameraChanges},
        {true, false, {15, 90}, {30, 60}, 3, {15, 90}, {30, 60}, 0},
        {true, false, {15, 2}, {30, 60}, -9, {15, 0}, {30, 60}, CameraChanges},
        {false, false, {15, 45}, {30, 88}, 9, {15, 45}, {30, 90}, LightChanges},
        {false, false, {15, 45}, {30, 0}, -1, {15, 45}, {30, 0}, 0},
    };
    for (const Case& c : cases) {
        app.camera.SetAngles(c.cameraBefore, c.lightBefore);
        app.Update();
        app.dirty = 0;
        desktop.invalidations.clear();
        const AnglesOf which = c.camera ? AnglesOf::Camera : AnglesOf::Light;
        if (c.azimuth) {
            app.ChangeAzimuth(which, c.delta);
        } else {
            app.ChangeElevation(which, c.delta);
        }
        EXPECT_EQ(app.camera.Angles().azimuth, c.cameraAfter.azimuth);
        EXPECT_EQ(app.camera.Angles().elevation, c.cameraAfter.elevation);
        EXPECT_EQ(app.camera.Light().azimuth, c.lightAfter.azimuth);
        EXPECT_EQ(app.camera.Light().elevation, c.lightAfter.elevation);
        // The update ran at once: only the paint bits of the set are left.
        EXPECT_EQ(app.dirty, c.marked & (PaletteDirty | ViewDirty));
        EXPECT_EQ(desktop.invalidations.empty(), c.marked == 0);
    }
}

TEST_F(AppTest, ShutdownDestroysBothChildrenAndReleasesImages) {
    app.DestroyChildWindows();
    ASSERT_EQ(desktop.destroyed.size(), 2u);
    EXPECT_EQ(desktop.destroyed[0], paletteWindow);
    EXPECT_EQ(desktop.destroyed[1], viewWindow);
    EXPECT_EQ(app.palette.window, nullptr);
    EXPECT_EQ(app.view.window, nullptr);
    app.DestroyChildWindows();
    EXPECT_EQ(desktop.destroyed.size(), 2u);

    app.ReleaseResources();
    EXPECT_EQ(app.view.image.bitmap, nullptr);
    EXPECT_EQ(app.palette.cellImage.bitmap, nullptr);
    EXPECT_EQ(app.colours.backgroundBrush.handle, nullptr);
    EXPECT_EQ(app.colours.highlightBrush.handle, nullptr);
}
