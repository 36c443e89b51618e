// What the model view shows while the cursor moves: a move redraws and
// invalidates only what the cursor's change reaches, and nothing when the
// cursor shows as it did, yet the window always shows what a whole-scene
// render of the same state draws. Long seeded runs of moves, clicks, turns,
// zooms, pans, undo and redo, choices of blocks, rubber bands, levels cut
// away, groups pasted, Aim at Surface and the status bar turned on and off
// through the application, each step painted as the window manager would
// paint it, and compared with such a render.
#include "fake_desktop.h"

#include <cstring>
#include <random>

#include "gfx/gfx_native.h"
#include "gfx/gfx_test_hooks.h"
#include "render/scene.h"

namespace {

// A 32-bit bitmap in a context of its own.
struct Image {
    gfx::Handle dc;
    gfx::Handle bitmap;
    gfx::Handle previous;
    DrawTarget target;

    Image(std::int32_t width, std::int32_t height)
        : dc(gfx::CreateCompatibleDC(nullptr)),
          bitmap(gfx::CreateCompatibleBitmap(dc, width, height)),
          previous(gfx::SelectObject(dc, bitmap)) {
        target.dc = dc;
        target.width = width;
        target.height = height;
    }
    ~Image() {
        gfx::SelectObject(dc, previous);
        target.Release();  // deletes dc
        gfx::DeleteObject(bitmap);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
};

std::vector<std::uint8_t> PixelsOf(gfx::Handle bitmap) {
    gfx::BitmapInfo info{};
    EXPECT_TRUE(gfx::GetBitmapInfo(bitmap, info));
    return std::vector<std::uint8_t>(info.bits, info.bits + std::size_t(info.stride) * std::size_t(info.height));
}

// Counts the pixels in which two bitmaps of one size differ.
int Differing(gfx::Handle a, gfx::Handle b) {
    gfx::BitmapInfo ia{}, ib{};
    EXPECT_TRUE(gfx::GetBitmapInfo(a, ia));
    EXPECT_TRUE(gfx::GetBitmapInfo(b, ib));
    EXPECT_EQ(ia.width, ib.width);
    EXPECT_EQ(ia.height, ib.height);
    const std::size_t bytes = std::size_t(ia.stride) * std::size_t(ia.height);
    if (ia.stride != ib.stride || ia.height != ib.height) return -1;
    if (std::memcmp(ia.bits, ib.bits, bytes) == 0) return 0;
    int differing = 0;
    for (std::size_t k = 0; k + 3 < bytes; k += 4) differing += std::memcmp(ia.bits + k, ib.bits + k, 3) != 0 ? 1 : 0;
    return differing;
}

// Counts the drawing calls made on contexts that hold bitmap.
struct DrawingOn {
    gfx::Handle bitmap;
    int calls = 0;

    explicit DrawingOn(gfx::Handle watched) : bitmap(watched) { gfx::SetDrawLog(&Record, this); }
    ~DrawingOn() { gfx::SetDrawLog(nullptr, nullptr); }
    DrawingOn(const DrawingOn&) = delete;
    DrawingOn& operator=(const DrawingOn&) = delete;

    static void Record(void* context, const gfx::DrawCall& call) {
        DrawingOn& self = *static_cast<DrawingOn*>(context);
        if (call.operation != gfx::DrawOperation::BitBlt &&
            gfx::GetCurrentObject(call.dc, gfx::ObjectKind::Bitmap) == self.bitmap) {
            ++self.calls;
        }
    }
};

class ViewPictureTest : public AppTest {
protected:
    void SetUp() override {
        Create();
        // A view of more than a million pixels, so that its whole pictures are drawn in bands.
        app.OnFrameSize(FrameSize{1400, 900, false});
        FitSurfaces();
        reference.workers.SetThreads(1);
    }
    void TearDown() override {
        DropSurfaces();
        AppTest::TearDown();
    }

    void DropSurfaces() {
        delete whole;
        whole = nullptr;
        gfx::AttachWindowSurface(viewWindow, nullptr);
        if (screen != nullptr) gfx::DeleteObject(screen);
        screen = nullptr;
    }

    // The window's surface and the render to compare with at the view's
    // size: a new surface, as the window manager gives a resized window,
    // holds nothing until it is painted (the status bar shown or hidden
    // resizes the view).
    void FitSurfaces() {
        const std::int32_t width = app.view.image.width, height = app.view.image.height;
        if (whole != nullptr && whole->target.width == width && whole->target.height == height) return;
        DropSurfaces();
        screen = gfx::CreateCompatibleBitmap(nullptr, width, height);
        gfx::AttachWindowSurface(viewWindow, screen);
        whole = new Image(width, height);
    }

    // Paints what the window manager would paint: every part of the view
    // invalidated since the last time.
    void PaintInvalidated() {
        FitSurfaces();
        const gfx::Handle dc = gfx::GetDC(viewWindow);
        for (const FakeDesktop::Invalidation& i : desktop.invalidations) {
            if (i.window != viewWindow) continue;
            const gfx::Rect rect = i.whole ? gfx::Rect{0, 0, app.view.image.width, app.view.image.height} : i.rect;
            app.PaintChild(viewWindow, dc, rect);
            if (i.whole) {
                ++wholes;
            } else {
                ++parts;
                partPixels += std::int64_t{rect.right - rect.left} * (rect.bottom - rect.top);
            }
        }
        gfx::ReleaseDC(viewWindow, dc);
        desktop.invalidations.clear();
        app.dirty &= ~(PaletteDirty | ViewDirty);
    }

    // The pixels in which the window differs from a whole-scene render of
    // the application's state on one thread.
    int DifferingFromWholeRender() {
        DrawScene(model, app.view.projection, whole->target, app.colours, &app.editing.Cursor(), reference,
                  app.camera.Shown().count, &app.editing.Selected());
        if (app.editing.Banding()) {
            const gfx::Rect b = app.editing.BandRect();
            const gfx::Point corners[5] = {
                {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
            whole->target.UsePen(app.colours.highlightColour);
            gfx::Polyline(whole->target.dc, corners, 5);
        }
        return Differing(screen, whole->bitmap);
    }

    // A random model of stacked blocks of every shape, placed as clicks place them.
    void BuildRandomModel(std::mt19937& random, int tries) {
        for (int k = 0; k < tries; ++k) {
            const int shape = static_cast<int>(random() % ShapeCount);
            const int rotation = static_cast<int>(random() % 4);
            const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
            const int x = static_cast<int>(random() % GridSize), y = static_cast<int>(random() % GridSize);
            const int level = StackHeightOver(x, y, e.x, e.y);
            if (!CanPlace(x, y, level, e.x, e.y)) continue;
            Put(shape, rotation, static_cast<int>(random() % BlockColourCount), x, y, level);
        }
        app.UpdateAfter(ModelChanges);
    }

    void Move(std::int32_t x, std::int32_t y, bool middle = false) {
        app.RouteMouseMessage(MouseInput{viewWindow, MouseEventKind::Move, gfx::Point{x, y},
                                         MouseKeys{false, false, false, false, middle}, 0});
    }

    // The mouse in the view with Shift held, the left button down or not.
    void ShiftMouse(MouseEventKind kind, std::int32_t x, std::int32_t y, bool left) {
        app.RouteMouseMessage(
            MouseInput{viewWindow, kind, gfx::Point{x, y}, MouseKeys{true, false, left, false, false}, 0});
    }

    gfx::Handle screen = nullptr;  // what the window shows
    Image* whole = nullptr;        // the whole-scene render to compare with
    SceneState reference{};
    int wholes = 0;
    int parts = 0;
    std::int64_t partPixels = 0;
    // Those of moves by a few pixels, their areas at the fitted scale.
    int nearParts = 0;
    std::int64_t nearPartPixels = 0;
    int bands = 0, markedSteps = 0, cutSteps = 0, groupSteps = 0, aimedMarkedSteps = 0, barSteps = 0;
};

// The cursor's cell, level, extents and shape at a point of the view.
struct CursorPlace {
    std::int32_t cellX, cellY, level, extentX, extentY;
    const BlockShape* shape;
    bool visible;

    bool operator==(const CursorPlace& o) const {
        return cellX == o.cellX && cellY == o.cellY && level == o.level && extentX == o.extentX &&
               extentY == o.extentY && shape == o.shape && visible == o.visible;
    }
};

CursorPlace PlaceOf(const BuildCursor& c) {
    return CursorPlace{c.cellX, c.cellY, c.level, c.extentX, c.extentY, c.shape, c.visible};
}

TEST_F(ViewPictureTest, AMoveThatLeavesTheCursorAsItWasDrawsAndInvalidatesNothing) {
    std::mt19937 random(3);
    BuildRandomModel(random, 300);
    for (const int mode : {0, 1, 2}) {  // a shape on the plane, aiming at the surface, removing
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        if (mode == 1) app.OnCommand(CommandAimAtSurface, CommandSource::Menu);
        if (mode == 2) Route(paletteWindow, MouseEventKind::LeftDown, 5, 5 + 2 * PaletteCellHeight);  // put down
        if (mode == 0) SelectShape(2);
        // A point with the cursor shown, where moves of a pixel keep it in its cell.
        const std::int32_t dx[] = {1, 0, -1, 0};
        const std::int32_t dy[] = {0, 1, 0, -1};
        WindowPoint p{0, 0};
        bool found = false;
        for (int k = 0; k < 200 && !found; ++k) {
            p = OverModel(8.0 + (k % 16), 8.0 + (k / 16) % 16);
            Move(p.x, p.y);
            const CursorPlace here = PlaceOf(app.editing.Cursor());
            found = here.visible;
            for (int m = 0; m < 4 && found; ++m) {
                Move(p.x + dx[m], p.y + dy[m]);
                found = PlaceOf(app.editing.Cursor()) == here;
            }
        }
        ASSERT_TRUE(found);
        Move(p.x, p.y);
        PaintInvalidated();
        const std::vector<std::uint8_t> before = PixelsOf(app.view.image.bitmap);
        const DrawingOn drawing(app.view.image.bitmap);
        for (int m = 0; m < 4; ++m) Move(p.x + dx[m], p.y + dy[m]);
        EXPECT_EQ(drawing.calls, 0);
        EXPECT_TRUE(desktop.invalidations.empty());
        EXPECT_EQ(app.dirty, 0u);
        EXPECT_EQ(PixelsOf(app.view.image.bitmap), before);
    }
}

TEST_F(ViewPictureTest, AMoveToTheNeighbouringCellRedrawsOnlyTheTwoCursors) {
    std::mt19937 random(5);
    BuildRandomModel(random, 300);
    SelectShape(2);
    MoveOverModel(10.5, 12.5);
    PaintInvalidated();
    const CursorPicture old = app.view.cursorPicture;
    MoveOverModel(11.5, 12.5);
    const CursorPicture now = app.view.cursorPicture;
    ASSERT_NE(now, old);
    ASSERT_EQ(desktop.invalidations.size(), 1u);
    const FakeDesktop::Invalidation& i = desktop.invalidations[0];
    EXPECT_FALSE(i.whole);
    EXPECT_EQ(i.rect, old.bounds.United(now.bounds));
    const std::int64_t view = std::int64_t{app.view.image.width} * app.view.image.height;
    EXPECT_LT(std::int64_t{i.rect.right - i.rect.left} * (i.rect.bottom - i.rect.top) * 10, view);
    PaintInvalidated();
    EXPECT_EQ(DifferingFromWholeRender(), 0);

    // Hidden, the cursor takes its picture away; the view is painted there only.
    Route(viewWindow, MouseEventKind::Leave, 0, 0);
    ASSERT_EQ(desktop.invalidations.size(), 1u);
    EXPECT_EQ(desktop.invalidations[0].rect, now.bounds);
    PaintInvalidated();
    EXPECT_EQ(DifferingFromWholeRender(), 0);
}

TEST_F(ViewPictureTest, RandomRunsShowWhatAWholeRenderDraws) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        ClearModel();
        BuildRandomModel(random, 250);
        PaintInvalidated();
        std::int32_t x = app.view.image.width / 2, y = app.view.image.height / 2;
        int quietMoves = 0;
        for (int step = 0; step < 300; ++step) {
            const std::int32_t width = app.view.image.width, height = app.view.image.height;
            const unsigned roll = random() % 114;
            const char* what = "move";
            if (roll < 45) {  // a few pixels on
                x += static_cast<std::int32_t>(random() % 9) - 4;
                y += static_cast<std::int32_t>(random() % 9) - 4;
                Move(x, y);
                if (desktop.invalidations.empty()) ++quietMoves;
            } else if (roll < 55) {  // a jump across the view, now and then off its side
                x = static_cast<std::int32_t>(random() % static_cast<unsigned>(width + 40)) - 20;
                y = static_cast<std::int32_t>(random() % static_cast<unsigned>(height + 40)) - 20;
                Move(x, y);
            } else if (roll < 58) {
                what = "leave";
                Route(viewWindow, MouseEventKind::Leave, 0, 0);
            } else if (roll < 66) {
                what = "left click";
                Route(viewWindow, MouseEventKind::LeftDown, x, y);
                Route(viewWindow, MouseEventKind::LeftUp, x, y);
            } else if (roll < 70) {
                what = "right click";
                Route(viewWindow, MouseEventKind::RightDown, x, y);
            } else if (roll < 75) {  // a shape or its colour, or the remove mode
                what = "palette";
                const int shape = static_cast<int>(random() % ShapeCount);
                const gfx::Rect cell = app.palette.CellRect(shape);
                const bool right = random() % 3 == 0;
                Route(paletteWindow, right ? MouseEventKind::RightDown : MouseEventKind::LeftDown, cell.left + 5,
                      cell.top + 5);
            } else if (roll < 78) {
                what = "aim";
                app.OnCommand(CommandAimAtSurface, CommandSource::Accelerator);
            } else if (roll < 84) {
                what = "turn";
                static const std::uint32_t turns[] = {CommandCameraLeft, CommandCameraRight, CommandCameraUp,
                                                      CommandCameraDown, CommandLightLeft,   CommandLightUp};
                app.OnCommand(turns[random() % 6], CommandSource::Accelerator);
            } else if (roll < 87) {
                what = "wheel";
                Wheel(frame, random() % 2 == 0, random() % 2 == 0, random() % 2 == 0 ? 1 : -1);
            } else if (roll < 91) {
                what = "zoom";
                const std::uint32_t zooms[] = {CommandZoomIn, CommandZoomIn, CommandZoomOut, CommandFitModel};
                app.OnCommand(zooms[random() % 4], CommandSource::Accelerator);
            } else if (roll < 94) {
                what = "pan";
                Route(viewWindow, MouseEventKind::MiddleDown, x, y);
                x += static_cast<std::int32_t>(random() % 81) - 40;
                y += static_cast<std::int32_t>(random() % 81) - 40;
                Move(x, y, true);
                Route(viewWindow, MouseEventKind::MiddleUp, x, y);
            } else if (roll < 98) {
                what = "undo or redo";
                app.OnCommand(random() % 2 == 0 ? CommandUndo : CommandRedo, CommandSource::Accelerator);
            } else if (roll < 101) {  // a block into or out of the selection
                what = "shift click";
                ShiftMouse(MouseEventKind::LeftDown, x, y, true);
                ShiftMouse(MouseEventKind::LeftUp, x, y, false);
            } else if (roll < 104) {  // a rubber band, shown while it is dragged
                what = "rubber band";
                ShiftMouse(MouseEventKind::LeftDown, x, y, true);
                // Far enough to be a drag.
                const std::int32_t dx = static_cast<std::int32_t>(random() % 181) - 90;
                x += dx < 0 ? dx - 10 : dx + 10;
                y += static_cast<std::int32_t>(random() % 201) - 100;
                ShiftMouse(MouseEventKind::Move, x, y, true);
                ShiftMouse(MouseEventKind::Move, x + 3, y + 2, true);
                PaintInvalidated();
                ASSERT_TRUE(app.editing.Banding());
                ASSERT_EQ(DifferingFromWholeRender(), 0) << "step " << step << ": " << what << " dragged";
                ++bands;
                ShiftMouse(MouseEventKind::LeftUp, x + 3, y + 2, false);
            } else if (roll < 107) {
                what = "levels";
                static const std::uint32_t levels[] = {CommandCutAwayAbove, CommandCutAwayAbove, CommandShowMoreLevels,
                                                       CommandShowAllLevels};
                app.OnCommand(levels[random() % 4], CommandSource::Accelerator);
            } else if (roll < 112) {  // the selection copied and pasted into the cursor, or the paste given up
                what = "group";
                static const std::uint32_t groups[] = {CommandCopy,   CommandPaste,     CommandPaste,
                                                       CommandEscape, CommandSelectAll, CommandDelete};
                app.OnCommand(groups[random() % 6], CommandSource::Accelerator);
            } else {  // the view made lower or higher by the bar under it
                what = "status bar";
                app.OnCommand(CommandStatusBar, CommandSource::Menu);
                ++barSteps;
            }
            if (app.editing.Cursor().group != nullptr) ++groupSteps;
            if (!app.editing.Selected().Empty()) ++markedSteps;
            if (!app.editing.Selected().Empty() && app.editing.AimsAtSurface() && app.editing.Cursor().visible) {
                ++aimedMarkedSteps;
            }
            if (app.camera.Shown().count < LevelCount) ++cutSteps;
            const int partsBefore = parts;
            const std::int64_t pixelsBefore = partPixels;
            PaintInvalidated();
            if (roll < 45) {
                const double zoom = app.camera.Framing().ZoomFactor();
                nearParts += parts - partsBefore;
                nearPartPixels +=
                    static_cast<std::int64_t>(static_cast<double>(partPixels - pixelsBefore) / (zoom * zoom));
            }
            ASSERT_EQ(DifferingFromWholeRender(), 0) << "step " << step << ": " << what << " at " << x << "," << y;
        }
        EXPECT_GT(quietMoves, 10);
    }
    // The runs drew marks, also under a cursor that aims at the surface,
    // rubber bands, levels cut away and pasted groups, and the status bar
    // came and went.
    EXPECT_GT(markedSteps, 0);
    EXPECT_GT(aimedMarkedSteps, 0);
    EXPECT_GT(barSteps, 0);
    EXPECT_GT(bands, 0);
    EXPECT_GT(cutSteps, 0);
    EXPECT_GT(groupSteps, 0);
    // The runs went through all three ways of showing a change.
    EXPECT_GT(parts, 150);
    EXPECT_GT(wholes, 50);
    // A move by a few pixels redraws a small part of the view on average,
    // where a block is as large as unzoomed (zoomed in, all is larger; a
    // jump across the view redraws the box of both cursors).
    ASSERT_GT(nearParts, 0);
    EXPECT_LT(nearPartPixels / nearParts * 10, std::int64_t{app.view.image.width} * app.view.image.height);
}

}  // namespace
