// The model view: the right-hand child window, painted by copying its
// off-screen picture of the model.
#pragma once

#include "render/build_cursor.h"
#include "gfx/gfx.h"
#include "gfx/handles.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/projection.h"

constexpr double ViewExtentX = 32.0;
constexpr double ViewExtentY = 32.0;
constexpr double ViewExtentZ = 18.0;

struct ModelView {
    WindowHandle window = nullptr;
    OffscreenBitmap image;  // exactly the view's client size after the first layout
    Projection projection{};

    ModelView() = default;
    ModelView(const ModelView&) = delete;
    ModelView& operator=(const ModelView&) = delete;

    // Takes the view window the shell created; the image comes with the first layout.
    void CreateModelView(WindowHandle created);
    void UpdateViewProjection(const ViewAngles& angles);
    // Draws the scene into image; nothing happens while there is no image.
    void RenderModelView(const ColourScheme& colours, const BuildCursor& cursor);
    // Copies rect of image to the same place in dc.
    void PaintModelView(gfx::Handle dc, const gfx::Rect& rect);
};
