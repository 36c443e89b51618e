// Shared set-up for the scene tests: a memory picture to draw into, a log of
// the drawing calls, and a model built under the placement rules.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/gfx_test_hooks.h"
#include "model/compile_shapes.h"
#include "model/placement.h"
#include "render/scene.h"

namespace scene_test {

// A bitmap selected into a draw target for the length of one test.
class Picture {
public:
    Picture(int width, int height) {
        target.dc = gfx::CreateCompatibleDC(nullptr);
        bitmap = gfx::CreateCompatibleBitmap(target.dc, width, height);
        Select(width, height);
    }
    // An 8-bit picture with the given colour table.
    Picture(int width, int height, const std::uint32_t* table) {
        target.dc = gfx::CreateCompatibleDC(nullptr);
        bitmap = gfx::CreateIndexedBitmap(width, height, table);
        Select(width, height);
    }
    ~Picture() {
        gfx::SelectObject(target.dc, previous);
        target.Release();
        gfx::DeleteObject(bitmap);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The pixel at (x, y) as a colour value (red in the low byte); 8-bit: its index.
    std::int32_t At(int x, int y) const {
        const std::uint8_t* row =
            info.bits + static_cast<std::ptrdiff_t>(info.bottomUp ? info.height - 1 - y : y) * info.stride;
        if (info.bitsPerPixel == 8) return row[x];
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return static_cast<std::int32_t>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
    }
    std::int32_t At(WindowPoint w) const { return At(w.x, w.y); }
    int Width() const { return info.width; }
    int Height() const { return info.height; }

    // Writes the picture as a 24-bit BMP file; false when it could not.
    bool WriteBmp(const std::string& path) const {
        std::vector<std::uint8_t> bytes(gfx::Bmp24FileSize(info.width, info.height));
        if (bytes.empty() || !gfx::EncodeBmp24(bitmap, bytes.data(), bytes.size())) return false;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }

    DrawTarget target;

private:
    void Select(int width, int height) {
        previous = gfx::SelectObject(target.dc, bitmap);
        target.width = width;
        target.height = height;
        EXPECT_TRUE(gfx::GetBitmapInfo(bitmap, info));
    }

    gfx::Handle bitmap = nullptr;
    gfx::Handle previous = nullptr;
    gfx::BitmapInfo info{};
};

// One drawing call as the log reports it, with its points copied.
struct LoggedCall {
    gfx::DrawOperation operation;
    Colour pen;
    Colour brush;
    std::vector<gfx::Point> points;
    gfx::Rect rect;

    bool operator==(const LoggedCall& other) const {
        if (operation != other.operation || pen != other.pen || brush != other.brush) return false;
        if (points.size() != other.points.size()) return false;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (points[k].x != other.points[k].x || points[k].y != other.points[k].y) return false;
        }
        return rect.left == other.rect.left && rect.top == other.rect.top && rect.right == other.rect.right &&
               rect.bottom == other.rect.bottom;
    }
};

// Records every drawing call while it lives.
class DrawLog {
public:
    DrawLog() { gfx::SetDrawLog(&Record, this); }
    ~DrawLog() { gfx::SetDrawLog(nullptr, nullptr); }
    DrawLog(const DrawLog&) = delete;
    DrawLog& operator=(const DrawLog&) = delete;

    std::vector<LoggedCall> calls;

private:
    static void Record(void* context, const gfx::DrawCall& call) {
        LoggedCall logged{call.operation, call.pen, call.brush, {}, call.rect};
        if (call.operation == gfx::DrawOperation::Polygon || call.operation == gfx::DrawOperation::Polyline) {
            logged.points.assign(call.points, call.points + call.count);
        }
        static_cast<DrawLog*>(context)->calls.push_back(logged);
    }
};

class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CompileShapes(); }
    void SetUp() override {
        ClearModel();
        RebuildColourScheme(scheme, {30, 60});
    }

    // Places a block on top of whatever stands under it; fails the test when refused.
    static int Place(int shape, int rotation, int colour, int x, int y) {
        const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
        const int level = StackHeightOver(x, y, e.x, e.y);
        EXPECT_TRUE(CanPlace(x, y, level, e.x, e.y)) << "shape " << shape << " at " << x << "," << y;
        PlaceBlock(Block::Make(shape, rotation, colour, x, y, level));
        return level;
    }

    static BuildCursor Cursor(const BlockShape* shape, int x, int y, int level) {
        BuildCursor cursor;
        cursor.shape = shape;
        cursor.rotation = 0;
        cursor.colour = 2;
        cursor.hoverX = 100;
        cursor.hoverY = 100;
        cursor.cellX = x;
        cursor.cellY = y;
        cursor.level = level;
        cursor.extentX = shape ? shape->extentX : 1;
        cursor.extentY = shape ? shape->extentY : 1;
        cursor.visible = true;
        return cursor;
    }

    ColourScheme scheme;
    SceneState sceneState{};  // the scene's own, as a view holds it
};

inline Colour Plain(Colour c) { return c & 0x00FFFFFF; }

}  // namespace scene_test
