// The model view: its projection with zoom and pan, the rendering of its
// image and painting.
#include "app/model_view.h"

#include <cmath>

#include "render/scene.h"

namespace {

double Limited(double pan) { return pan < -PanLimit ? -PanLimit : (pan > PanLimit ? PanLimit : pan); }

}  // namespace

void ModelView::CreateModelView(WindowHandle created) { window = created; }

void ModelView::UpdateViewProjection(const ViewAngles& angles) {
    projection = BuildProjection(angles, Vector{ViewExtentX, ViewExtentY, ViewExtentZ}, image.width, image.height);
    if (zoomStep != 0) {
        projection = ZoomProjection(projection, ZoomFactor(), panX, panY, image.width, image.height);
    }
}

void ModelView::RenderModelView(const ColourScheme& colours, const BuildCursor& cursor) {
    if (image.bitmap == nullptr) {
        return;
    }
    DrawTarget target;
    image.BeginDrawingForWindow(window, target);
    DrawScene(model, projection, target, colours, &cursor, scene);
    image.EndDrawing(target);
}

void ModelView::PaintModelView(gfx::Handle dc, const gfx::Rect& rect) {
    DrawTarget target;
    image.BeginDrawing(dc, target);
    image.CopyRect(dc, rect);
    image.EndDrawing(target);
}

double ModelView::ZoomFactor() const { return std::pow(2.0, zoomStep / 4.0); }

bool ModelView::ZoomBy(std::int32_t steps) {
    std::int32_t step = zoomStep + steps;
    step = step < 0 ? 0 : (step > MaxZoomStep ? MaxZoomStep : step);
    if (step == zoomStep) return false;
    zoomStep = step;
    if (zoomStep == 0) {
        panX = 0.0;
        panY = 0.0;
        panning = false;
    }
    return true;
}

bool ModelView::FitModel() {
    const bool changed = zoomStep != 0 || panX != 0.0 || panY != 0.0;
    zoomStep = 0;
    panX = 0.0;
    panY = 0.0;
    panning = false;
    return changed;
}

bool ModelView::BeginPan(gfx::Point point) {
    if (zoomStep == 0) return false;
    panning = true;
    panAnchor = point;
    anchorPanX = panX;
    anchorPanY = panY;
    return true;
}

bool ModelView::DragPan(gfx::Point point) {
    const double scale = ProjectionScale(projection);
    if (!panning || !(scale > 0.0)) return false;
    const double x = Limited(anchorPanX + (point.x - panAnchor.x) / scale);
    const double y = Limited(anchorPanY + (point.y - panAnchor.y) / scale);
    if (x == panX && y == panY) return false;
    panX = x;
    panY = y;
    return true;
}

void ModelView::EndPan() { panning = false; }
