// Drawing on a part of a picture: the clip rectangle, the context's own pen
// and brush colours, band contexts drawing one picture on several threads at
// once, and the measure of what a run of calls reaches. Each is held against
// drawing the same seeded runs at once on one ordinary context.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "gfx/gfx.h"
#include "random_shapes.h"

namespace {

using gfx::Handle;
using gfx::Point;
using gfx::Rect;
using namespace gfx_test;

// The pixel (x, y) of a 32-bit picture's raw bytes.
std::uint32_t PixelAt(const std::vector<std::uint8_t>& raw, std::int32_t width, std::int32_t x, std::int32_t y) {
    std::uint32_t p = 0;
    std::memcpy(&p, raw.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4, 4);
    return p;
}

bool Inside(const Rect& r, std::int32_t x, std::int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(ClipRect, DrawsInsideAsWithoutItAndLeavesTheRestAlone) {
    Tools tools;
    const Size pictureSizes[] = {{150, 37}, {65, 17}, {3, 200}};
    for (const Size size : pictureSizes) {
        const Rect clips[] = {
            {10, 5, 40, 20},                                        // inside
            {-7, -3, 20, 9},                                        // over the top left corner
            {size.width - 5, 2, size.width + 50, size.height},      // over the right side
            {0, size.height / 2, size.width, size.height / 2 + 1},  // one row
            {size.width + 1, 0, size.width + 9, 5},                 // beside the bitmap: nothing
            {-100, -100, 10000, 10000},                             // all of it
        };
        for (const Rect& clip : clips) {
            for (const bool hold : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << size.width << " x " << size.height << ", clip " << clip.left << "," << clip.top << ","
                             << clip.right << "," << clip.bottom << (hold ? ", held" : ", at once"));
                Picture whole(size.width, size.height), part(size.width, size.height);
                gfx::SetClipRect(part.dc, &clip);
                const Rect box = Rect{0, 0, size.width, size.height}.Intersected(clip);
                EXPECT_EQ(gfx::GetClipBox(part.dc).IsEmpty(), box.IsEmpty());
                if (!box.IsEmpty()) {
                    EXPECT_EQ(gfx::GetClipBox(part.dc), box);
                }
                // A clip without pixels has nothing to hold for.
                if (hold) {
                    EXPECT_EQ(gfx::HoldDrawing(part.dc), !box.IsEmpty());
                }
                Shapes shapes(3, size.width, size.height, tools.Count());
                for (int k = 0; k < 300; ++k) {
                    const Shape s = shapes.Next();
                    Draw(whole.dc, s, tools);
                    Draw(part.dc, s, tools);
                }
                gfx::DrawHeld(part.dc);
                const std::vector<std::uint8_t> expected = whole.Raw(), got = part.Raw();
                ASSERT_FALSE(Blank(expected));
                int wrong = 0;
                for (std::int32_t y = 0; y < size.height; ++y) {
                    for (std::int32_t x = 0; x < size.width; ++x) {
                        const std::uint32_t want = Inside(clip, x, y) ? PixelAt(expected, size.width, x, y) : 0;
                        wrong += PixelAt(got, size.width, x, y) != want;
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST(ClipRect, HeldDrawingFollowsChangesOfTheClip) {
    // The clip moves while the drawing is held: every shape lands only where
    // the clip was when it was drawn, as drawing at once puts it.
    Tools tools;
    const Size size{150, 37};
    Picture atOnce(size.width, size.height), held(size.width, size.height);
    ASSERT_TRUE(gfx::HoldDrawing(held.dc));
    Shapes shapes(8, size.width, size.height, tools.Count());
    std::mt19937 random(4);
    for (int k = 0; k < 2000; ++k) {
        if (k % 150 == 0) {
            const std::int32_t x = static_cast<std::int32_t>(random() % 160) - 10;
            const std::int32_t y = static_cast<std::int32_t>(random() % 50) - 5;
            const Rect clip{x, y, x + static_cast<std::int32_t>(random() % 90),
                            y + static_cast<std::int32_t>(random() % 30)};
            const bool none = random() % 5 == 0;
            for (Handle dc : {atOnce.dc, held.dc}) gfx::SetClipRect(dc, none ? nullptr : &clip);
        }
        const Shape s = shapes.Next();
        Draw(atOnce.dc, s, tools);
        Draw(held.dc, s, tools);
    }
    gfx::DrawHeld(held.dc);
    ASSERT_FALSE(Blank(atOnce.Raw()));
    EXPECT_EQ(held.Raw(), atOnce.Raw());
}

TEST(DcColours, DrawAsPensAndBrushesOfTheSameColours) {
    Tools tools;
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "8-bit" : "32-bit");
        const Size size{65, 40};
        Picture made(size.width, size.height, indexed), own(size.width, size.height, indexed);
        // The colours are the context's whether or not DcPen and DcBrush are selected.
        EXPECT_EQ(gfx::SetDcPenColour(own.dc, 0x00123456), 0x00000000);
        EXPECT_EQ(gfx::SetDcBrushColour(own.dc, 0x00654321), 0x00FFFFFF);
        gfx::SelectObject(own.dc, gfx::GetStockObject(gfx::Stock::DcPen));
        gfx::SelectObject(own.dc, gfx::GetStockObject(gfx::Stock::DcBrush));
        EXPECT_EQ(gfx::SetDcPenColour(own.dc, gfx::NullColour), 0x00123456);
        Shapes shapes(21, size.width, size.height, tools.Count());
        for (int k = 0; k < 400; ++k) {
            const Shape s = shapes.Next();
            Draw(made.dc, s, tools);
            DrawInDcColours(own.dc, s, tools);
        }
        ASSERT_FALSE(Blank(made.Raw()));
        EXPECT_EQ(own.Raw(), made.Raw());
    }
}

// Draws the run into picture by band contexts of rows bandRows high, taken
// in turn by threads threads, each band held and played on its own.
void DrawInBands(const Picture& picture, const std::vector<Shape>& run, const Tools& tools, int threads,
                 std::int32_t bandRows) {
    std::vector<Handle> bands;
    for (int t = 0; t < threads; ++t) {
        bands.push_back(gfx::CreateBandDC(picture.dc));
        ASSERT_NE(bands.back(), nullptr);
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::int32_t top = t * bandRows; top < picture.info.height; top += threads * bandRows) {
                const Rect band{0, top, picture.info.width, top + bandRows};
                gfx::SetClipRect(bands[std::size_t(t)], &band);
                const gfx::HeldDrawing held(bands[std::size_t(t)]);
                for (const Shape& s : run) DrawInDcColours(bands[std::size_t(t)], s, tools);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    for (Handle band : bands) EXPECT_TRUE(gfx::DeleteDC(band));
}

TEST(BandContexts, DrawOnePictureOnThreadsAtOnceAsOneContextDoes) {
    Tools tools;
    const Size size{300, 203};
    Shapes shapes(17, size.width, size.height, tools.Count());
    std::vector<Shape> run;
    for (int k = 0; k < 3000; ++k) run.push_back(shapes.Next());
    Picture one(size.width, size.height);
    {
        const gfx::HeldDrawing held(one.dc);
        for (const Shape& s : run) Draw(one.dc, s, tools);
    }
    ASSERT_FALSE(Blank(one.Raw()));
    struct Split {
        int threads;
        std::int32_t bandRows;
    };
    for (const Split split : {Split{1, 203}, Split{2, 16}, Split{3, 7}, Split{gfx::BandContextCount, 1},
                              Split{gfx::BandContextCount, 64}}) {
        SCOPED_TRACE(testing::Message() << split.threads << " threads, bands of " << split.bandRows << " rows");
        Picture banded(size.width, size.height);
        DrawInBands(banded, run, tools, split.threads, split.bandRows);
        EXPECT_EQ(banded.Raw(), one.Raw());
    }
}

TEST(BandContexts, AreFewAndKeepTheirBitmap) {
    Picture picture(40, 30), indexed(40, 30, true);
    Handle pixelless = gfx::CreateCompatibleDC(nullptr);
    EXPECT_EQ(gfx::CreateBandDC(indexed.dc), nullptr);
    EXPECT_EQ(gfx::CreateBandDC(pixelless), nullptr);
    EXPECT_EQ(gfx::CreateBandDC(nullptr), nullptr);
    gfx::DeleteDC(pixelless);

    std::vector<Handle> bands;
    for (int k = 0; k < gfx::BandContextCount; ++k) bands.push_back(gfx::CreateBandDC(picture.dc));
    for (Handle band : bands) ASSERT_NE(band, nullptr);
    EXPECT_EQ(gfx::CreateBandDC(picture.dc), nullptr);  // all in use
    EXPECT_EQ(gfx::GetCurrentObject(bands[0], gfx::ObjectKind::Pen), gfx::GetStockObject(gfx::Stock::DcPen));
    EXPECT_EQ(gfx::GetCurrentObject(bands[0], gfx::ObjectKind::Brush), gfx::GetStockObject(gfx::Stock::DcBrush));
    EXPECT_EQ(gfx::GetCurrentObject(bands[0], gfx::ObjectKind::Bitmap), picture.bitmap);
    EXPECT_EQ(gfx::SelectObject(bands[0], indexed.bitmap), nullptr);  // a band keeps its bitmap
    EXPECT_FALSE(gfx::DeleteObject(picture.bitmap));                  // in use by the bands

    // A band's holding is its own: the picture's context holds at the same time.
    ASSERT_TRUE(gfx::HoldDrawing(picture.dc));
    ASSERT_TRUE(gfx::HoldDrawing(bands[1]));
    gfx::SetDcBrushColour(bands[1], 0x000000FF);
    gfx::FillRect(bands[1], Rect{0, 0, 40, 30}, gfx::GetStockObject(gfx::Stock::DcBrush));
    EXPECT_TRUE(Blank(picture.Raw()));
    gfx::DrawHeld(bands[1]);
    EXPECT_EQ(PixelAt(picture.Raw(), 40, 39, 29), 0x00FF0000u);
    gfx::DrawHeld(picture.dc);

    EXPECT_TRUE(gfx::DeleteDC(bands.back()));
    bands.pop_back();
    Handle again = gfx::CreateBandDC(picture.dc);
    EXPECT_NE(again, nullptr);
    bands.push_back(again);
    for (Handle band : bands) EXPECT_TRUE(gfx::DeleteDC(band));
}

TEST(Measuring, BoundsHoldEveryPixelTheCallsDraw) {
    Tools tools;
    const Size size{150, 37};
    Shapes shapes(31, size.width, size.height, tools.Count());
    int drawn = 0;
    for (int k = 0; k < 600; ++k) {
        SCOPED_TRACE(testing::Message() << "shape " << k);
        const Shape s = shapes.Next();
        Picture picture(size.width, size.height);
        gfx::BeginMeasuring(picture.dc);
        Draw(picture.dc, s, tools);
        const gfx::DrawingMeasure m = gfx::EndMeasuring(picture.dc);
        const std::vector<std::uint8_t> raw = picture.Raw();
        bool any = false;
        for (std::int32_t y = 0; y < size.height; ++y) {
            for (std::int32_t x = 0; x < size.width; ++x) {
                if (PixelAt(raw, size.width, x, y) == 0) continue;
                any = true;
                ASSERT_TRUE(Inside(m.bounds, x, y)) << x << "," << y;
            }
        }
        drawn += any ? 1 : 0;
        // A call that draws nothing adds nothing.
        if (s.pen == 0 && s.brush == 0) {
            EXPECT_TRUE(m.bounds.IsEmpty());
        }
    }
    EXPECT_GT(drawn, 300);
}

TEST(Measuring, TheDigestTellsRunsApart) {
    Tools tools;
    const std::vector<Shape> run = {
        Shape{Kind::Rect, 0, 2, {Point{3, 4}, Point{20, 9}}},
        Shape{Kind::Polygon, 1, 3, {Point{5, 5}, Point{30, 8}, Point{12, 30}}},
        Shape{Kind::Polyline, 2, 0, {Point{0, 0}, Point{50, 20}, Point{10, 35}}},
        Shape{Kind::Ellipse, 3, 4, {Point{40, 10}, Point{55, 18}}},
        Shape{Kind::Polygon, 4, 0, {Point{1, 30}, Point{9, 31}, Point{8, 39}, Point{0, 38}}},
    };
    const auto measure = [&](const std::vector<Shape>& shapes, Handle dc) {
        gfx::BeginMeasuring(dc);
        for (const Shape& s : shapes) Draw(dc, s, tools);
        return gfx::EndMeasuring(dc);
    };
    Picture picture(60, 40);
    const gfx::DrawingMeasure first = measure(run, picture.dc);
    EXPECT_EQ(first.bounds, (Rect{0, 0, 55, 40}));  // the ellipse reaches x 54, the rows y 39
    // The same calls on a context without pixels measure the same.
    Handle pixelless = gfx::CreateCompatibleDC(nullptr);
    const gfx::DrawingMeasure again = measure(run, pixelless);
    EXPECT_EQ(again.digest, first.digest);
    EXPECT_EQ(again.bounds, first.bounds);

    std::vector<Shape> moved = run, repainted = run, outlined = run, reordered = run, unseen = run;
    moved[1].points[2].y += 1;
    repainted[0].brush = 5;
    outlined[3].pen = 0;
    std::swap(reordered[1], reordered[4]);
    unseen.push_back(Shape{Kind::Polygon, 0, 0, {Point{1, 1}, Point{9, 1}, Point{5, 9}}});  // draws nothing
    for (const std::vector<Shape>* other : {&moved, &repainted, &outlined, &reordered}) {
        EXPECT_NE(measure(*other, pixelless).digest, first.digest);
    }
    EXPECT_EQ(measure(unseen, pixelless).digest, first.digest);
    // Drawing that is not measured adds nothing to the next measure.
    Draw(pixelless, run[1], tools);
    EXPECT_EQ(measure(run, pixelless).digest, first.digest);
    gfx::SelectObject(pixelless, gfx::GetStockObject(gfx::Stock::BlackPen));
    gfx::SelectObject(pixelless, gfx::GetStockObject(gfx::Stock::WhiteBrush));
    gfx::DeleteDC(pixelless);
}

}  // namespace
