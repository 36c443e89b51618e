// The model view: its projection, the rendering of its image and painting.
#include "app/model_view.h"

#include "render/scene.h"

void ModelView::CreateModelView(WindowHandle created) { window = created; }

void ModelView::UpdateViewProjection(const ViewAngles& angles) {
    projection = BuildProjection(angles, Vector{ViewExtentX, ViewExtentY, ViewExtentZ}, image.width, image.height);
}

void ModelView::RenderModelView(const ColourScheme& colours, const BuildCursor& cursor) {
    if (image.bitmap == nullptr) {
        return;
    }
    DrawTarget target;
    image.BeginDrawingForWindow(window, target);
    DrawScene(projection, target, colours, &cursor);
    image.EndDrawing(target);
}

void ModelView::PaintModelView(gfx::Handle dc, const gfx::Rect& rect) {
    DrawTarget target;
    image.BeginDrawing(dc, target);
    image.CopyRect(dc, rect);
    image.EndDrawing(target);
}
