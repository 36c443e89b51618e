// The drawing layer's objects: selection and put-back, what may be deleted
// when, the fixed pool, window contexts, the counters, the call log and
// the BMP encoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/gfx_canvas.h"
#include "gfx/gfx_test_hooks.h"

namespace {

using gfx::Handle;
using gfx::Rect;
using gfx_test::BrushColour;
using gfx_test::BrushPixel;
using gfx_test::Canvas;
using gfx_test::PenColour;

TEST(Objects, NewContextHoldsTheDefaultObjectsAndSelectionGivesThemBack) {
    Handle dc = gfx::CreateCompatibleDC(nullptr);
    Handle pen = gfx::CreatePen(PenColour);
    Handle bitmap = gfx::CreateCompatibleBitmap(dc, 4, 4);
    EXPECT_EQ(gfx::SelectObject(dc, pen), gfx::GetStockObject(gfx::Stock::BlackPen));
    EXPECT_EQ(gfx::GetCurrentObject(dc, gfx::ObjectKind::Brush), gfx::GetStockObject(gfx::Stock::WhiteBrush));
    EXPECT_EQ(gfx::SelectObject(dc, bitmap), gfx::GetStockObject(gfx::Stock::DefaultBitmap));
    EXPECT_EQ(gfx::SelectObject(dc, gfx::GetStockObject(gfx::Stock::NullPen)), pen);
    EXPECT_EQ(gfx::GetToolColour(pen), PenColour);
    EXPECT_EQ(gfx::GetToolColour(gfx::GetStockObject(gfx::Stock::NullPen)), gfx::NullColour);
    EXPECT_EQ(gfx::SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(gfx::SelectObject(nullptr, pen), nullptr);
    EXPECT_TRUE(gfx::DeleteObject(pen));
    EXPECT_TRUE(gfx::DeleteDC(dc));  // gives the bitmap back, which can then go
    EXPECT_TRUE(gfx::DeleteObject(bitmap));
}

TEST(Objects, SelectedObjectsAndStockObjectsAreNotDeleted) {
    Handle dc = gfx::CreateCompatibleDC(nullptr);
    Handle brush = gfx::CreateSolidBrush(BrushColour);
    Handle bitmap = gfx::CreateCompatibleBitmap(dc, 2, 2);
    Handle oldBrush = gfx::SelectObject(dc, brush);
    Handle oldBitmap = gfx::SelectObject(dc, bitmap);
    const gfx::Counters before = gfx::GetCounters();
    EXPECT_FALSE(gfx::DeleteObject(brush));
    EXPECT_FALSE(gfx::DeleteObject(bitmap));
    EXPECT_FALSE(gfx::DeleteObject(gfx::GetStockObject(gfx::Stock::NullBrush)));
    EXPECT_FALSE(gfx::DeleteObject(dc));  // contexts go by DeleteDC
    EXPECT_FALSE(gfx::DeleteDC(brush));
    EXPECT_EQ(gfx::GetCounters().brushesDeleted, before.brushesDeleted);
    EXPECT_EQ(gfx::GetCounters().bitmapsDeleted, before.bitmapsDeleted);
    // A bitmap is in one context at a time.
    Handle other = gfx::CreateCompatibleDC(nullptr);
    EXPECT_EQ(gfx::SelectObject(other, bitmap), nullptr);
    EXPECT_EQ(gfx::GetCurrentObject(other, gfx::ObjectKind::Bitmap), gfx::GetStockObject(gfx::Stock::DefaultBitmap));
    gfx::SelectObject(dc, oldBrush);
    gfx::SelectObject(dc, oldBitmap);
    EXPECT_TRUE(gfx::DeleteObject(brush));
    EXPECT_TRUE(gfx::DeleteObject(bitmap));
    EXPECT_FALSE(gfx::DeleteObject(bitmap));  // already gone
    EXPECT_TRUE(gfx::DeleteDC(dc));
    EXPECT_TRUE(gfx::DeleteDC(other));
}

TEST(Objects, ThePoolRunsOutAndRecovers) {
    const int live = gfx::LiveObjectCount();
    std::vector<Handle> pens;
    for (Handle p = gfx::CreatePen(1); p != nullptr; p = gfx::CreatePen(1)) pens.push_back(p);
    EXPECT_EQ(live + static_cast<int>(pens.size()), gfx::MaxObjects);
    EXPECT_EQ(gfx::CreateSolidBrush(2), nullptr);
    EXPECT_EQ(gfx::CreateCompatibleDC(nullptr), nullptr);
    EXPECT_EQ(gfx::CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
    for (Handle p : pens) ASSERT_TRUE(gfx::DeleteObject(p));
    EXPECT_EQ(gfx::LiveObjectCount(), live);
    Handle brush = gfx::CreateSolidBrush(2);
    EXPECT_NE(brush, nullptr);
    gfx::DeleteObject(brush);
}

TEST(Objects, BitmapsOfImpossibleSizesAreNotMade) {
    const std::int32_t sizes[][2] = {{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {1 << 20, 1 << 20}, {INT32_MAX, 1}};
    for (const auto& s : sizes) {
        EXPECT_EQ(gfx::CreateCompatibleBitmap(nullptr, s[0], s[1]), nullptr) << s[0] << " x " << s[1];
        EXPECT_EQ(gfx::CreateIndexedBitmap(s[0], s[1], nullptr), nullptr) << s[0] << " x " << s[1];
    }
}

TEST(Objects, CountersCountWhatIsMadeDeletedAndSelected) {
    gfx::ResetCounters();
    Handle dc = gfx::CreateCompatibleDC(nullptr);
    Handle pen = gfx::CreatePen(0);
    Handle brush = gfx::CreateSolidBrush(0);
    Handle bitmap = gfx::CreateIndexedBitmap(4, 4, nullptr);
    gfx::SelectObject(dc, pen);
    gfx::SelectObject(dc, gfx::GetStockObject(gfx::Stock::BlackPen));
    gfx::DeleteObject(pen);
    gfx::DeleteObject(brush);
    gfx::DeleteObject(bitmap);
    gfx::DeleteDC(dc);
    Handle windowDc = gfx::GetDC(nullptr);
    gfx::ReleaseDC(nullptr, windowDc);
    const gfx::Counters c = gfx::GetCounters();
    EXPECT_EQ(c.pensMade, 1);
    EXPECT_EQ(c.pensDeleted, 1);
    EXPECT_EQ(c.brushesMade, 1);
    EXPECT_EQ(c.brushesDeleted, 1);
    EXPECT_EQ(c.bitmapsMade, 1);
    EXPECT_EQ(c.bitmapsDeleted, 1);
    EXPECT_EQ(c.dcsMade, 1);
    EXPECT_EQ(c.dcsDeleted, 1);
    EXPECT_EQ(c.windowDcsTaken, 1);
    EXPECT_EQ(c.windowDcsReleased, 1);
    EXPECT_EQ(c.selections, 2);
}

TEST(WindowContexts, FillRectAndBitBltReachTheWindowAndShapesDoNot) {
    WindowHandle window = reinterpret_cast<WindowHandle>(0x1234);
    Canvas screen(6, 4);
    gfx::AttachWindowSurface(window, screen.bitmap);
    Canvas image(3, 2);
    image.Use(gfx_test::PenColour, BrushColour);
    gfx::Ellipse(image.dc, 0, 0, 3, 2);
    Handle dc = gfx::GetDC(window);
    Handle brush = gfx::CreateSolidBrush(BrushColour);
    gfx::SelectObject(dc, brush);
    gfx::FillRect(dc, Rect{0, 0, 6, 1}, brush);
    const gfx::Point line[] = {{0, 3}, {6, 3}};
    gfx::Polyline(dc, line, 2);
    gfx::Ellipse(dc, 0, 0, 6, 4);
    gfx::BitBlt(dc, 4, 2, 3, 2, image.dc, 0, 0);  // runs past the window's right edge
    gfx::ReleaseDC(window, dc);
    gfx::AttachWindowSurface(window, nullptr);
    EXPECT_EQ(screen.Picture(), "BBBBBB|......|....PP|....PP");
    EXPECT_TRUE(gfx::DeleteObject(brush));  // released with the context
}

TEST(BitBlt, CopiesOneToOneWithClipping) {
    Canvas from(4, 3), to(4, 3);
    Handle brush = gfx::CreateSolidBrush(BrushColour);
    gfx::FillRect(from.dc, Rect{0, 0, 1, 3}, brush);  // the left column
    // Both corners lie outside their surfaces: source (0, 1) lands on (3, 0).
    gfx::BitBlt(to.dc, 2, -1, 4, 3, from.dc, -1, 0);
    EXPECT_EQ(to.Picture(), "...B|...B|....");
    gfx::BitBlt(to.dc, 0, 0, 0, 3, from.dc, 0, 0);  // empty: nothing
    gfx::BitBlt(to.dc, 0, 0, -2, 3, from.dc, 0, 0);
    EXPECT_EQ(to.Count(BrushPixel), 2);
    // From an 8-bit picture through its colour table.
    std::uint32_t table[256] = {};
    table[9] = 0x00ABCDEF;
    Canvas picture(2, 2, table);
    Handle nine = gfx::CreateSolidBrush(0x00EFCDAB);
    gfx::FillRect(picture.dc, Rect{0, 1, 2, 2}, nine);
    Canvas shown(2, 2);
    gfx::BitBlt(shown.dc, 0, 0, 2, 2, picture.dc, 0, 0);
    EXPECT_EQ(shown.At(0, 0), 0u);
    EXPECT_EQ(shown.At(1, 1), 0x00ABCDEFu);
    gfx::DeleteObject(nine);
    gfx::DeleteObject(brush);
}

// Records the calls that reach the log.
struct CallRecord {
    std::vector<gfx::DrawCall> calls;
    std::vector<std::vector<gfx::Point>> points;
};

void Record(void* context, const gfx::DrawCall& call) {
    CallRecord& r = *static_cast<CallRecord*>(context);
    r.calls.push_back(call);
    r.points.emplace_back(call.points, call.points + call.count);
}

TEST(DrawLog, NamesEachCallWithItsToolsAndPoints) {
    Canvas c(8, 8);
    CallRecord record;
    gfx::SetDrawLog(Record, &record);
    c.Use(PenColour, gfx::NullColour);
    const gfx::Point triangle[] = {{0, 0}, {5, 1}, {2, 6}};
    gfx::Polygon(c.dc, triangle, 3);
    gfx::Ellipse(c.dc, 1, 2, 3, 4);
    Handle brush = gfx::CreateSolidBrush(BrushColour);
    gfx::FillRect(c.dc, Rect{0, 0, 2, 2}, brush);
    gfx::BitBlt(c.dc, 1, 1, 2, 3, c.dc, 4, 4);
    gfx::SetDrawLog(nullptr, nullptr);
    gfx::Polyline(c.dc, triangle, 3);  // after the log is off
    gfx::DeleteObject(brush);
    ASSERT_EQ(record.calls.size(), 4u);
    EXPECT_EQ(record.calls[0].operation, gfx::DrawOperation::Polygon);
    EXPECT_EQ(record.calls[0].pen, PenColour);
    EXPECT_EQ(record.calls[0].brush, gfx::NullColour);
    ASSERT_EQ(record.points[0].size(), 3u);
    EXPECT_EQ(record.points[0][1].x, 5);
    EXPECT_EQ(record.calls[1].operation, gfx::DrawOperation::Ellipse);
    EXPECT_EQ(record.calls[1].rect.bottom, 4);
    EXPECT_EQ(record.calls[2].operation, gfx::DrawOperation::FillRect);
    EXPECT_EQ(record.calls[2].brush, BrushColour);
    EXPECT_EQ(record.calls[3].operation, gfx::DrawOperation::BitBlt);
    EXPECT_EQ(record.calls[3].source, c.dc);
    EXPECT_EQ(record.calls[3].rect.right, 3);
    EXPECT_EQ(record.calls[3].sourceOrigin.y, 4);
    for (const gfx::DrawCall& call : record.calls) EXPECT_EQ(call.dc, c.dc);
}

std::uint32_t Read32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

TEST(Bmp24, WritesHeadersAndPaddedRowsFromTheBottomUp) {
    EXPECT_EQ(gfx::Bmp24FileSize(3, 2), 54u + 2 * 12);
    EXPECT_EQ(gfx::Bmp24FileSize(4, 1), 54u + 12);
    EXPECT_EQ(gfx::Bmp24FileSize(0, 1), 0u);
    EXPECT_EQ(gfx::Bmp24FileSize(1, -1), 0u);
    Canvas c(3, 2);
    Handle brush = gfx::CreateSolidBrush(0x00332211);  // red 0x11, green 0x22, blue 0x33
    gfx::FillRect(c.dc, Rect{0, 0, 1, 1}, brush);      // top left
    gfx::DeleteObject(brush);
    std::vector<std::uint8_t> file(gfx::Bmp24FileSize(3, 2), 0xEE);
    EXPECT_FALSE(gfx::EncodeBmp24(c.bitmap, file.data(), file.size() - 1));
    EXPECT_EQ(file[0], 0xEE);  // nothing written
    ASSERT_TRUE(gfx::EncodeBmp24(c.bitmap, file.data(), file.size()));
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Read32(&file[2]), file.size());
    EXPECT_EQ(Read32(&file[10]), 54u);
    EXPECT_EQ(Read32(&file[18]), 3u);
    EXPECT_EQ(Read32(&file[22]), 2u);
    EXPECT_EQ(file[28], 24);
    // The top row is stored second; its first pixel is blue, green, red.
    const std::uint8_t* top = &file[54 + 12];
    EXPECT_EQ(top[0], 0x33);
    EXPECT_EQ(top[1], 0x22);
    EXPECT_EQ(top[2], 0x11);
    for (int i = 3; i < 12; ++i) EXPECT_EQ(top[i], 0) << i;
    EXPECT_FALSE(gfx::EncodeBmp24(nullptr, file.data(), file.size()));
    EXPECT_FALSE(gfx::EncodeBmp24(gfx::GetStockObject(gfx::Stock::DefaultBitmap), file.data(), file.size()));
}

}  // namespace
