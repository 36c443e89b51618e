// Pens and brushes per colour, their selection and put-back, and the
// drawing and painting passes of an off-screen image, checked through the
// drawing layer's counters.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/gfx_canvas.h"
#include "gfx/gfx_test_hooks.h"
#include "render/draw_tools.h"

namespace {

using gfx::Counters;
using gfx::Handle;

const WindowHandle window = reinterpret_cast<WindowHandle>(0x5678);

// Counter changes since construction.
struct Change {
    Counters start = gfx::GetCounters();
    int live = gfx::LiveObjectCount();
    Counters Now() const {
        const Counters c = gfx::GetCounters();
        return Counters{c.pensMade - start.pensMade,
                        c.pensDeleted - start.pensDeleted,
                        c.brushesMade - start.brushesMade,
                        c.brushesDeleted - start.brushesDeleted,
                        c.bitmapsMade - start.bitmapsMade,
                        c.bitmapsDeleted - start.bitmapsDeleted,
                        c.dcsMade - start.dcsMade,
                        c.dcsDeleted - start.dcsDeleted,
                        c.windowDcsTaken - start.windowDcsTaken,
                        c.windowDcsReleased - start.windowDcsReleased,
                        c.selections - start.selections,
                        c.bitBlts - start.bitBlts};
    }
    // Everything made since construction has been deleted or given back.
    void ExpectNothingLeft() const {
        const Counters c = Now();
        EXPECT_EQ(c.pensMade, c.pensDeleted);
        EXPECT_EQ(c.brushesMade, c.brushesDeleted);
        EXPECT_EQ(c.bitmapsMade, c.bitmapsDeleted);
        EXPECT_EQ(c.dcsMade, c.dcsDeleted);
        EXPECT_EQ(c.windowDcsTaken, c.windowDcsReleased);
        EXPECT_EQ(gfx::LiveObjectCount(), live);
    }
};

TEST(ToolSlots, MakeAToolOnlyWhenTheColourChanges) {
    Change change;
    {
        PenSlot pen;
        BrushSlot brush;
        EXPECT_EQ(pen.handle, nullptr);
        EXPECT_EQ(pen.colour, NoTool);
        pen.SetColour(0x123456);
        Handle first = pen.handle;
        pen.SetColour(0x123456);
        EXPECT_EQ(pen.handle, first);
        EXPECT_EQ(change.Now().pensMade, 1);
        pen.SetColour(NullTool);  // the made pen goes, the stock one is not made
        EXPECT_EQ(pen.handle, gfx::GetStockObject(gfx::Stock::NullPen));
        EXPECT_EQ(change.Now().pensDeleted, 1);
        pen.SetColour(7);
        pen.Reset();
        EXPECT_EQ(pen.handle, nullptr);
        EXPECT_EQ(pen.colour, NoTool);
        EXPECT_EQ(change.Now().pensDeleted, 2);

        brush.SetColour(NullTool);
        EXPECT_EQ(brush.handle, gfx::GetStockObject(gfx::Stock::NullBrush));
        brush.Reset();  // the stock brush is never deleted
        brush.SetColour(0x00FF00);
        EXPECT_EQ(gfx::GetToolColour(brush.handle), 0x00FF00);
        // Asking for "no tool" makes none, so nothing is left that would never be deleted.
        brush.SetColour(NoTool);
        EXPECT_EQ(brush.handle, nullptr);
        brush.SetColour(0x0000FF);  // destroyed with the slot
    }
    const Counters c = change.Now();
    EXPECT_EQ(c.brushesMade, 2);
    EXPECT_EQ(c.brushesDeleted, 2);
    change.ExpectNothingLeft();
}

TEST(ToolSlots, AToolThatCannotBeMadeIsTriedAgainOnTheNextColour) {
    std::vector<Handle> filler;
    for (Handle p = gfx::CreatePen(0); p != nullptr; p = gfx::CreatePen(0)) filler.push_back(p);
    BrushSlot brush;
    brush.SetColour(0x112233);
    EXPECT_EQ(brush.handle, nullptr);
    EXPECT_EQ(brush.colour, 0x112233);
    for (Handle p : filler) gfx::DeleteObject(p);
    brush.SetColour(0x112233);  // the same colour: nothing is tried
    EXPECT_EQ(brush.handle, nullptr);
    brush.SetColour(0x445566);
    EXPECT_NE(brush.handle, nullptr);
}

// An image of 8 x 6 with a drawing pass begun on it.
struct Pass {
    OffscreenBitmap image;
    DrawTarget target;
    Pass() {
        image.Resize(window, 8, 6);
        image.BeginDrawingForWindow(window, target);
    }
};

TEST(DrawTarget, NullPenThenBlackMakesOneBlackPenAndDeletesOnlyIt) {
    Change change;
    {
        Pass pass;
        pass.target.UsePen(NullTool);
        EXPECT_EQ(gfx::GetCurrentObject(pass.target.dc, gfx::ObjectKind::Pen),
                  gfx::GetStockObject(gfx::Stock::NullPen));
        pass.target.UsePen(0);
        Counters c = change.Now();
        EXPECT_EQ(c.pensMade, 1);
        EXPECT_EQ(c.pensDeleted, 0);
        Handle black = gfx::GetCurrentObject(pass.target.dc, gfx::ObjectKind::Pen);
        EXPECT_EQ(black, pass.target.pen.slot.handle);
        EXPECT_NE(black, gfx::GetStockObject(gfx::Stock::BlackPen));
        EXPECT_EQ(gfx::GetToolColour(black), 0);
        pass.image.EndDrawing(pass.target);
        c = change.Now();
        EXPECT_EQ(c.pensDeleted, 1);
        EXPECT_EQ(gfx::GetToolColour(gfx::GetStockObject(gfx::Stock::NullPen)), gfx::NullColour);
    }
    change.ExpectNothingLeft();
}

TEST(DrawTarget, TheSameBrushTwiceIsOneBrushAndOneSelection) {
    Pass pass;
    Change change;
    pass.target.UseBrush(0x00C0C0C0);
    pass.target.UseBrush(0x00C0C0C0);
    const Counters c = change.Now();
    EXPECT_EQ(c.brushesMade, 1);
    EXPECT_EQ(c.selections, 1);
    pass.image.EndDrawing(pass.target);
}

TEST(DrawTarget, ANewColourPutsTheOldBrushBackBeforeDeletingIt) {
    Pass pass;
    Change change;
    pass.target.UseBrush(0x000000FF);
    pass.target.UseBrush(0x0000FF00);
    // The layer refuses to delete a selected brush; this one went.
    const Counters c = change.Now();
    EXPECT_EQ(c.brushesMade, 2);
    EXPECT_EQ(c.brushesDeleted, 1);
    EXPECT_EQ(c.selections, 3);  // select, put back, select
    EXPECT_EQ(gfx::GetToolColour(gfx::GetCurrentObject(pass.target.dc, gfx::ObjectKind::Brush)), 0x0000FF00);
    // What the context had before the pass is still what goes back at the end.
    EXPECT_EQ(pass.target.brush.previous, gfx::GetStockObject(gfx::Stock::WhiteBrush));
    pass.image.EndDrawing(pass.target);
    EXPECT_EQ(change.Now().brushesDeleted, 2);
}

TEST(DrawTarget, DestroyedUnreleasedItPutsBackAndDeletesItsTools) {
    Change change;
    Handle dc = gfx::CreateCompatibleDC(nullptr);
    {
        DrawTarget target;
        target.dc = dc;
        target.UsePen(0x10);
        target.UseBrush(0x20);
    }
    const Counters c = change.Now();
    EXPECT_EQ(c.pensDeleted, 1);
    EXPECT_EQ(c.brushesDeleted, 1);
    EXPECT_EQ(gfx::GetCurrentObject(dc, gfx::ObjectKind::Pen), gfx::GetStockObject(gfx::Stock::BlackPen));
    EXPECT_EQ(gfx::GetCurrentObject(dc, gfx::ObjectKind::Brush), gfx::GetStockObject(gfx::Stock::WhiteBrush));
    gfx::DeleteDC(dc);
    change.ExpectNothingLeft();
}

TEST(OffscreenBitmap, ResizeKeepsThePictureAtTheSameSizeOnly) {
    Change change;
    OffscreenBitmap image;
    EXPECT_EQ(image.width, -1);
    EXPECT_EQ(image.height, -1);
    image.Resize(window, 8, 6);  // the first Resize always makes one
    Handle first = image.bitmap;
    ASSERT_NE(first, nullptr);
    {
        DrawTarget target;
        image.BeginDrawing(nullptr, target);
        EXPECT_EQ(target.width, 8);
        EXPECT_EQ(target.height, 6);
        target.UseBrush(0x00FF0000);
        target.UsePen(NullTool);
        const gfx::Point box[] = {{0, 0}, {8, 0}, {8, 6}, {0, 6}};
        gfx::Polygon(target.dc, box, 4);
        image.EndDrawing(target);
    }
    image.Resize(window, 8, 6);
    EXPECT_EQ(image.bitmap, first);
    gfx::BitmapInfo info{};
    ASSERT_TRUE(gfx::GetBitmapInfo(image.bitmap, info));
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(info.bits)[8 * 6 - 1], 0x000000FFu);
    EXPECT_EQ(change.Now().bitmapsMade, 1);
    image.Resize(window, 9, 6);
    ASSERT_TRUE(gfx::GetBitmapInfo(image.bitmap, info));
    EXPECT_EQ(info.width, 9);
    EXPECT_EQ(change.Now().bitmapsMade, 2);
    EXPECT_EQ(change.Now().bitmapsDeleted, 1);
    // Each Create takes the window's context and gives it back.
    EXPECT_EQ(change.Now().windowDcsTaken, 2);
    EXPECT_EQ(change.Now().windowDcsReleased, 2);
    image.Release();
    EXPECT_EQ(image.bitmap, nullptr);
    EXPECT_EQ(image.width, 9);  // kept
    change.ExpectNothingLeft();
}

TEST(OffscreenBitmap, EndDrawingLeavesTheTargetNothingToDo) {
    OffscreenBitmap image;
    image.Resize(window, 4, 4);
    Change change;
    Counters ended{};
    {
        DrawTarget target;
        image.BeginDrawingForWindow(window, target);
        target.UsePen(0x00FFFFFF);
        target.UseBrush(0x00000000);
        image.EndDrawing(target);
        EXPECT_EQ(image.dc, nullptr);
        EXPECT_EQ(target.dc, nullptr);
        ended = gfx::GetCounters();
    }
    // Destroying the target selected and deleted nothing more.
    const Counters after = gfx::GetCounters();
    EXPECT_EQ(after.selections, ended.selections);
    EXPECT_EQ(after.pensDeleted, ended.pensDeleted);
    EXPECT_EQ(after.brushesDeleted, ended.brushesDeleted);
    EXPECT_EQ(after.dcsDeleted, ended.dcsDeleted);
    change.ExpectNothingLeft();
}

TEST(OffscreenBitmap, PaintingPassCopiesTheRectangleToTheSamePlace) {
    gfx_test::Canvas screen(8, 6);
    gfx::AttachWindowSurface(window, screen.bitmap);
    OffscreenBitmap image;
    image.Resize(window, 8, 6);
    {
        DrawTarget target;
        image.BeginDrawingForWindow(window, target);
        target.UseBrush(gfx_test::BrushColour);
        target.UsePen(NullTool);
        gfx::Ellipse(target.dc, 0, 0, 8, 6);
        image.EndDrawing(target);
    }
    Change change;
    const gfx::Rect empty{3, 3, 3, 5};
    {
        DrawTarget target;
        Handle paintDc = gfx::GetDC(window);
        image.BeginDrawing(paintDc, target);
        image.CopyRect(paintDc, empty);
        image.EndDrawing(target);
        gfx::ReleaseDC(window, paintDc);
    }
    // An empty rectangle copies nothing but still makes and deletes a context.
    EXPECT_EQ(screen.Count(0), 48);
    EXPECT_EQ(change.Now().dcsMade, 1);
    EXPECT_EQ(change.Now().dcsDeleted, 1);
    {
        DrawTarget target;
        Handle paintDc = gfx::GetDC(window);
        image.BeginDrawing(paintDc, target);
        image.CopyRect(paintDc, gfx::Rect{0, 2, 3, 4});
        image.EndDrawing(target);
        gfx::ReleaseDC(window, paintDc);
    }
    gfx::AttachWindowSurface(window, nullptr);
    EXPECT_EQ(screen.Picture(), "........|........|BBB.....|BBB.....|........|........");
    change.ExpectNothingLeft();
}

TEST(OffscreenBitmap, DrawsOnAnIndexedPictureWithoutAReferenceContext) {
    Change change;
    {
        OffscreenBitmap picture;
        picture.bitmap = gfx::CreateIndexedBitmap(4, 4, nullptr);  // grey table
        picture.width = 4;
        picture.height = 4;
        DrawTarget target;
        picture.BeginDrawing(nullptr, target);
        target.UsePen(NullTool);
        target.UseBrush(0x02 * 0x01000000 + 17 * 4 * 0x010101);
        gfx::FillRect(target.dc, gfx::Rect{0, 0, target.width, target.height}, target.brush.slot.handle);
        picture.EndDrawing(target);
        gfx::BitmapInfo info{};
        ASSERT_TRUE(gfx::GetBitmapInfo(picture.bitmap, info));
        for (int i = 0; i < 16; ++i) EXPECT_EQ(info.bits[i], 68) << i;
        picture.Release();
    }
    change.ExpectNothingLeft();
}

TEST(OffscreenBitmap, AnImageThatCannotBeMadeDrawsNothingAndLeavesNothing) {
    Change change;
    {
        OffscreenBitmap image;
        image.Resize(window, 0, 10);
        EXPECT_EQ(image.bitmap, nullptr);
        EXPECT_EQ(image.width, 0);
        DrawTarget target;
        image.BeginDrawingForWindow(window, target);
        target.UseBrush(0x123456);
        gfx::FillRect(target.dc, gfx::Rect{0, 0, 10, 10}, target.brush.slot.handle);
        image.CopyRect(target.dc, gfx::Rect{0, 0, 10, 10});
        image.EndDrawing(target);
        image.Resize(window, 0, 10);  // the same size: no new attempt
        EXPECT_EQ(change.Now().bitmapsMade, 0);
        image.Resize(window, 3, 10);
        EXPECT_NE(image.bitmap, nullptr);
    }
    change.ExpectNothingLeft();
}

TEST(OffscreenBitmap, EveryPassLeavesNothingUndeleted) {
    Change change;
    {
        OffscreenBitmap image;
        for (int frame = 0; frame < 3; ++frame) {
            image.Resize(window, 20 + frame, 10);
            DrawTarget target;
            image.BeginDrawingForWindow(window, target);
            for (int shade = 0; shade < 10; ++shade) {
                target.UsePen(shade % 3 == 0 ? NullTool : 0);
                target.UseBrush(shade % 4 == 0 ? NullTool : shade * 0x111111);
                gfx::Ellipse(target.dc, shade, 0, shade + 5, 5);
            }
            image.EndDrawing(target);
            DrawTarget paint;
            Handle paintDc = gfx::GetDC(window);
            image.BeginDrawing(paintDc, paint);
            image.CopyRect(paintDc, gfx::Rect{0, 0, 20, 10});
            image.EndDrawing(paint);
            gfx::ReleaseDC(window, paintDc);
        }
    }
    const Counters c = change.Now();
    EXPECT_GT(c.brushesMade, 10);
    EXPECT_EQ(c.dcsMade, 6);
    change.ExpectNothingLeft();
}

}  // namespace
