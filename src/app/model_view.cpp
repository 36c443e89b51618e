// The model view: its projection with zoom and pan, the rendering of its
// image and painting.
#include "app/model_view.h"

#include <cmath>

#include "model/model.h"
#include "render/scene.h"

void ModelView::CreateModelView(WindowHandle created) { window = created; }

double ZoomFactorOfStep(std::int32_t step) { return std::pow(2.0, step / 4.0); }

void ModelView::UpdateViewProjection(const ViewAngles& angles, const ViewFraming& framing) {
    fitted = BuildProjection(angles, Vector{ViewExtentX, ViewExtentY, ViewExtentZ}, image.width, image.height);
    projection = framing.IsReset() ? fitted
                                   : ZoomProjection(fitted, framing.ZoomFactor(), framing.panX, framing.panY,
                                                    image.width, image.height);
}

namespace {

// The rubber band over the picture, in the colour of the marks it makes.
void DrawRubberBand(DrawTarget& target, const ColourScheme& colours, const gfx::Rect& band) {
    const gfx::Point corners[5] = {{band.left, band.top},
                                   {band.right, band.top},
                                   {band.right, band.bottom},
                                   {band.left, band.bottom},
                                   {band.left, band.top}};
    target.UsePen(colours.highlightColour);
    gfx::Polyline(target.dc, corners, 5);
}

}  // namespace

void ModelView::RenderModelView(const ColourScheme& colours, const BuildCursor& cursor, std::int32_t shownLevels,
                                const Selection* marked, const gfx::Rect* band) {
    if (image.bitmap == nullptr) {
        return;
    }
    DrawTarget target;
    image.BeginDrawingForWindow(window, target);
    DrawScene(model, projection, target, colours, &cursor, scene, shownLevels, marked);
    if (band != nullptr) DrawRubberBand(target, colours, *band);
    image.EndDrawing(target);
    cursorPicture = MeasureCursor(model, projection, colours, cursor, scene, shownLevels);
}

gfx::Rect ModelView::RenderCursorChange(const ColourScheme& colours, const BuildCursor& cursor,
                                        std::int32_t shownLevels, const Selection* marked, const gfx::Rect* band) {
    const gfx::Rect none{0, 0, 0, 0};
    if (image.bitmap == nullptr) {
        return none;
    }
    const CursorPicture now = MeasureCursor(model, projection, colours, cursor, scene, shownLevels);
    if (now == cursorPicture) {
        return none;
    }
    // Outside the two pictures the scene is the same pixel for pixel.
    const gfx::Rect part =
        cursorPicture.bounds.United(now.bounds).Intersected(gfx::Rect{0, 0, image.width, image.height});
    cursorPicture = now;
    if (part.IsEmpty()) {
        return none;
    }
    DrawTarget target;
    image.BeginDrawingForWindow(window, target);
    gfx::SetClipRect(target.dc, &part);
    DrawScene(model, projection, target, colours, &cursor, scene, shownLevels, marked);
    if (band != nullptr) DrawRubberBand(target, colours, *band);
    image.EndDrawing(target);
    return part;
}

void ModelView::PaintModelView(gfx::Handle dc, const gfx::Rect& rect) {
    DrawTarget target;
    image.BeginDrawing(dc, target);
    image.CopyRect(dc, rect);
    image.EndDrawing(target);
}

bool ModelView::Contains(gfx::Point point) const {
    return point.x >= 0 && point.y >= 0 && point.x < image.width && point.y < image.height;
}

gfx::Point ModelView::Centre() const { return gfx::Point{image.width / 2, image.height / 2}; }
