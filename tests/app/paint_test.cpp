// Rendering and painting: the image follows the shades of the same update,
// painting runs pending work and copies the image, and the palette paints
// its cells and background strips into the window.
#include "fake_desktop.h"
#include "gfx/gfx_native.h"

#include "gfx/gfx_test_hooks.h"
#include "render/colour_scheme.h"

namespace {

std::uint32_t PixelAt(gfx::Handle bitmap, std::int32_t x, std::int32_t y) {
    gfx::BitmapInfo info{};
    EXPECT_TRUE(gfx::GetBitmapInfo(bitmap, info));
    EXPECT_EQ(info.bitsPerPixel, 32);
    const std::uint8_t* row = info.bits + static_cast<std::ptrdiff_t>(info.stride) * y;
    std::uint32_t pixel = 0;
    for (int k = 0; k < 4; ++k) {
        pixel |= static_cast<std::uint32_t>(row[4 * x + k]) << (8 * k);
    }
    return pixel & 0xFFFFFF;
}

// 0x00RRGGBB of a colour value (red in its low byte).
std::uint32_t PixelOf(Colour colour) {
    const std::uint32_t c = static_cast<std::uint32_t>(colour);
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// A window surface the window's contexts write into, for one test.
struct WindowSurface {
    WindowHandle window;
    gfx::Handle bitmap;
    WindowSurface(WindowHandle w, std::int32_t width, std::int32_t height)
        : window(w), bitmap(gfx::CreateCompatibleBitmap(nullptr, width, height)) {
        gfx::AttachWindowSurface(window, bitmap);
    }
    ~WindowSurface() {
        gfx::AttachWindowSurface(window, nullptr);
        gfx::DeleteObject(bitmap);
    }
};

}  // namespace

class PaintTest : public AppTest {
protected:
    void Paint(WindowHandle window, const gfx::Rect& rect) {
        const gfx::Handle dc = gfx::GetDC(window);
        app.PaintChild(window, dc, rect);
        gfx::ReleaseDC(window, dc);
    }

    WindowPoint BaseplateCentre() const { return ProjectPoint(app.view.projection, 16.0, 16.0, 0.0); }
};

TEST_F(PaintTest, TheImageIsRenderedWithTheShadesOfTheSameUpdate) {
    const WindowPoint centre = BaseplateCentre();
    EXPECT_EQ(PixelAt(app.view.image.bitmap, centre.x, centre.y), 0x00AD00u);  // light 30/60
    app.ChangeElevation(AnglesOf::Light, 30);                                  // straight down
    EXPECT_EQ(PixelAt(app.view.image.bitmap, centre.x, centre.y), 0x00C000u);
    EXPECT_EQ(PixelAt(app.view.image.bitmap, 1, 1), PixelOf(app.colours.backgroundColour));
}

TEST_F(PaintTest, PaintingTheViewFinishesPendingWorkAndCopiesTheRectangle) {
    const std::int32_t width = app.view.image.width;
    const std::int32_t height = app.view.image.height;
    WindowSurface surface(viewWindow, width, height);
    app.camera.SetAngles(app.camera.Angles(), ViewAngles{app.camera.Light().azimuth, 90});
    app.MarkDirty(LightChanges);  // not yet updated

    const WindowPoint centre = BaseplateCentre();
    const gfx::Rect rect{centre.x - 10, centre.y - 10, centre.x + 10, centre.y + 10};
    const int live = gfx::LiveObjectCount();
    Paint(viewWindow, rect);
    EXPECT_EQ(gfx::LiveObjectCount(), live);
    EXPECT_EQ(PixelAt(surface.bitmap, centre.x, centre.y), 0x00C000u);
    EXPECT_EQ(PixelAt(surface.bitmap, rect.left, rect.top), 0x00C000u);
    EXPECT_EQ(PixelAt(surface.bitmap, rect.right, centre.y), 0u);  // outside the rectangle
    EXPECT_EQ(PixelAt(surface.bitmap, 1, 1), 0u);
    EXPECT_EQ(app.dirty, PaletteDirty);
}

TEST_F(PaintTest, PaletteCellsAndBackgroundStripsCoverTheWindow) {
    app.OnFrameSize(FrameSize{640, 404, false});  // ten rows in two columns
    WindowSurface surface(paletteWindow, 96, 400);
    Route(paletteWindow, MouseEventKind::LeftDown, 5, 125);  // select shape 3
    const std::uint32_t background = PixelOf(app.colours.backgroundColour);
    const std::uint32_t highlight = PixelOf(app.colours.highlightColour);

    const int live = gfx::LiveObjectCount();
    Paint(paletteWindow, gfx::Rect{0, 0, 96, 400});
    EXPECT_EQ(gfx::LiveObjectCount(), live);
    EXPECT_EQ(PixelAt(surface.bitmap, 1, 3 * 40 + 1), highlight);
    EXPECT_EQ(PixelAt(surface.bitmap, 46, 3 * 40 + 38), highlight);
    EXPECT_EQ(PixelAt(surface.bitmap, 1, 2 * 40 + 1), background);
    EXPECT_EQ(PixelAt(surface.bitmap, 49, 6 * 40 + 1), background);  // cell 16
    // Below cell 16 down to the bottom of the painted area.
    for (std::int32_t y : {280, 330, 399}) {
        EXPECT_EQ(PixelAt(surface.bitmap, 48, y), background) << y;
        EXPECT_EQ(PixelAt(surface.bitmap, 95, y), background) << y;
    }
    // A shape is drawn in its cell: not every pixel is background.
    int drawn = 0;
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 0; x < 48; ++x) {
            drawn += PixelAt(surface.bitmap, 48 + x, y) != background ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(app.dirty & PaletteDirty, 0u);
}

TEST_F(PaintTest, PalettePaintsOnlyTheCellsThatMeetTheRectangle) {
    app.OnFrameSize(FrameSize{640, 404, false});
    WindowSurface surface(paletteWindow, 96, 400);
    const std::uint32_t background = PixelOf(app.colours.backgroundColour);
    Paint(paletteWindow, gfx::Rect{50, 85, 60, 95});  // inside cell 12
    EXPECT_EQ(PixelAt(surface.bitmap, 49, 81), background);
    EXPECT_EQ(PixelAt(surface.bitmap, 1, 1), 0u);     // cell 0
    EXPECT_EQ(PixelAt(surface.bitmap, 49, 41), 0u);   // cell 11
    EXPECT_EQ(PixelAt(surface.bitmap, 60, 300), 0u);  // the strip lies below the rectangle
}

TEST_F(PaintTest, PaletteCellShowsItsShapeCentredInTheShapesOwnColour) {
    ASSERT_EQ(blockShapes[0].extentX, 1);
    ASSERT_EQ(blockShapes[0].extentY, 1);
    WindowSurface surface(paletteWindow, 96, 560);
    const gfx::Rect cell = app.palette.CellRect(0);

    struct Look {
        int topShadePixels;  // of the given colour's top face
        double centreX;      // of the pixels that are not the cell's fill
        double centreY;
    };
    auto look = [&](int colour, std::uint32_t fill) {
        Paint(paletteWindow, cell);
        const std::uint32_t top = PixelOf(app.colours.shades[9 * colour]);
        Look seen{0, 0.0, 0.0};
        int drawn = 0;
        for (std::int32_t y = cell.top; y < cell.bottom; ++y) {
            for (std::int32_t x = cell.left; x < cell.right; ++x) {
                const std::uint32_t pixel = PixelAt(surface.bitmap, x, y);
                seen.topShadePixels += pixel == top ? 1 : 0;
                if (pixel != fill) {
                    ++drawn;
                    seen.centreX += x - cell.left;
                    seen.centreY += y - cell.top;
                }
            }
        }
        EXPECT_GT(drawn, 0);
        seen.centreX /= drawn > 0 ? drawn : 1;
        seen.centreY /= drawn > 0 ? drawn : 1;
        return seen;
    };

    const int first = app.palette.shapeColours[0];
    const Look before = look(first, PixelOf(app.colours.backgroundColour));
    EXPECT_GT(before.topShadePixels, 0);
    // A 1 x 1 block stands in the middle of its 4 x 2 room, so in the middle of the cell.
    EXPECT_NEAR(before.centreX, PaletteCellWidth / 2.0, 3.0);
    EXPECT_NEAR(before.centreY, PaletteCellHeight / 2.0, 5.0);

    Route(paletteWindow, MouseEventKind::RightDown, cell.left + 5, cell.top + 5);
    const int second = app.palette.shapeColours[0];
    ASSERT_NE(second, first);
    const Look after = look(second, PixelOf(app.colours.highlightColour));
    EXPECT_GT(after.topShadePixels, 0);
    EXPECT_EQ(look(first, PixelOf(app.colours.highlightColour)).topShadePixels, 0);
}

TEST_F(PaintTest, TheViewImageShowsTheCursorWhileTheMouseIsOverTheView) {
    const WindowPoint cell = ProjectPoint(app.view.projection, 10.5, 10.5, 0.0);
    auto cursorPixels = [&] {
        const std::uint32_t cursor = PixelOf(app.colours.cursorColour);
        int count = 0;
        for (std::int32_t y = cell.y - 20; y <= cell.y + 20; ++y) {
            for (std::int32_t x = cell.x - 20; x <= cell.x + 20; ++x) {
                count += PixelAt(app.view.image.bitmap, x, y) == cursor ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(cursorPixels(), 0);
    MoveOverModel(10.5, 10.5);  // remove mode: the outline of the cell under the mouse
    EXPECT_GT(cursorPixels(), 8);
    Route(viewWindow, MouseEventKind::Leave, 0, 0);
    EXPECT_EQ(cursorPixels(), 0);
}
