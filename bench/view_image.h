// The model view's image for the scene benchmarks: a 32-bit surface of a
// given size selected into a memory device context, and the build cursor
// as a mouse move over the middle of the view leaves it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/gfx.h"
#include "model/compile_shapes.h"
#include "model/placement.h"
#include "render/build_cursor.h"
#include "render/draw_tools.h"

inline void PrepareShapes() {
    static bool compiled = false;
    if (!compiled) CompileShapes();
    compiled = true;
}

struct ViewImage {
    gfx::Handle bitmap = nullptr;
    gfx::Handle previous = nullptr;
    DrawTarget target;

    ViewImage(std::int32_t width, std::int32_t height) {
        target.dc = gfx::CreateCompatibleDC(nullptr);
        bitmap = gfx::CreateCompatibleBitmap(target.dc, width, height);
        previous = gfx::SelectObject(target.dc, bitmap);
        target.width = width;
        target.height = height;
    }
    ~ViewImage() {
        gfx::SelectObject(target.dc, previous);
        target.Release();
        gfx::DeleteObject(bitmap);
    }
    ViewImage(const ViewImage&) = delete;
    ViewImage& operator=(const ViewImage&) = delete;

    // The pixels, for writing straight into them.
    std::uint8_t* Bits(std::size_t& bytes) const {
        gfx::BitmapInfo info{};
        gfx::GetBitmapInfo(bitmap, info);
        bytes = std::size_t(info.stride) * std::size_t(info.height);
        return info.bits;
    }
};

// A 2 x 2 box floating over cell (15, 15), its outline on the model below.
inline BuildCursor MiddleCursor(std::int32_t width, std::int32_t height) {
    BuildCursor cursor;
    cursor.shape = &blockShapes[2];
    cursor.colour = 2;
    cursor.hoverX = width / 2;
    cursor.hoverY = height / 2;
    cursor.cellX = 15;
    cursor.cellY = 15;
    cursor.extentX = blockShapes[2].extentX;
    cursor.extentY = blockShapes[2].extentY;
    cursor.level = StackHeightOver(15, 15, cursor.extentX, cursor.extentY);
    cursor.visible = true;
    return cursor;
}
