// The model view: its projection with zoom and pan, the rendering of its
// image and painting.
#include "app/model_view.h"

#include <cmath>

#include "model/model.h"
#include "render/scene.h"

namespace {

double Limited(double pan) { return pan < -PanLimit ? -PanLimit : (pan > PanLimit ? PanLimit : pan); }

// A pan this close to none is none: zooming in and out again about the
// same point comes back to the fitted projection bit for bit, not to one a
// rounding error away from it.
constexpr double NoPan = 1e-9;

double Snapped(double pan) { return pan > -NoPan && pan < NoPan ? 0.0 : pan; }

double FactorOfStep(std::int32_t step) { return std::pow(2.0, step / 4.0); }

// The window box of a set of model points.
struct WindowBounds {
    double left;
    double top;
    double right;
    double bottom;

    void Take(const WindowPosition& p) {
        left = p.x < left ? p.x : left;
        right = p.x > right ? p.x : right;
        top = p.y < top ? p.y : top;
        bottom = p.y > bottom ? p.y : bottom;
    }
};

// The window box of every block's corners in the projection; false for an
// empty store.
bool BlockBounds(const Model& store, const Projection& p, WindowBounds& bounds) {
    bool any = false;
    bounds = WindowBounds{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const ModelLayer& layer : store.layers) {
        for (int k = 0; k < layer.count; ++k) {
            const Block block = layer.blocks[k];
            const CellExtents e = BlockExtents(block);
            const double x = block.X();
            const double y = block.Y();
            const double z = block.Level();
            for (int c = 0; c < 8; ++c) {
                bounds.Take(ProjectExactly(
                    p, Vector{(c & 1) != 0 ? x + e.x : x, (c & 2) != 0 ? y + e.y : y, (c & 4) != 0 ? z + 1 : z}));
            }
            any = true;
        }
    }
    return any;
}

}  // namespace

void ModelView::CreateModelView(WindowHandle created) { window = created; }

void ModelView::UpdateViewProjection(const ViewAngles& angles) {
    fitted = BuildProjection(angles, Vector{ViewExtentX, ViewExtentY, ViewExtentZ}, image.width, image.height);
    projection = IsReset() ? fitted : ZoomProjection(fitted, ZoomFactor(), panX, panY, image.width, image.height);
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

double ModelView::ZoomFactor() const { return FactorOfStep(zoomStep); }

bool ModelView::Contains(gfx::Point point) const {
    return point.x >= 0 && point.y >= 0 && point.x < image.width && point.y < image.height;
}

gfx::Point ModelView::Centre() const { return gfx::Point{image.width / 2, image.height / 2}; }

bool ModelView::ZoomBy(std::int32_t steps, gfx::Point anchor) {
    std::int32_t step = zoomStep + steps;
    step = step < 0 ? 0 : (step > MaxZoomStep ? MaxZoomStep : step);
    if (step == zoomStep) return false;
    // A model point at window position w lies at centre + zoom x (its fitted
    // position - centre + scale x pan); the anchor's point keeps its place
    // when the pan grows by (anchor - centre) x (1 / new zoom - 1 / old zoom)
    // over the fitted scale.
    const double scale = ProjectionScale(fitted);
    if (scale > 0.0) {
        const double change = 1.0 / FactorOfStep(step) - 1.0 / FactorOfStep(zoomStep);
        panX = Snapped(Limited(panX + (anchor.x - image.width * 0.5) * change / scale));
        panY = Snapped(Limited(panY + (anchor.y - image.height * 0.5) * change / scale));
    }
    zoomStep = step;
    return true;
}

ViewFraming ModelView::FramingOf(const Model& store) const {
    WindowBounds blocks{};
    const double scale = ProjectionScale(fitted);
    if (!BlockBounds(store, fitted, blocks) || !(scale > 0.0)) return ViewFraming{0, 0.0, 0.0};
    const double centreX = image.width * 0.5;
    const double centreY = image.height * 0.5;
    const double panAcross = Limited((centreX - (blocks.left + blocks.right) * 0.5) / scale);
    const double panDown = Limited((centreY - (blocks.top + blocks.bottom) * 0.5) / scale);
    const double marginX = image.width * FitMargin;
    const double marginY = image.height * FitMargin;
    for (std::int32_t step = MaxZoomStep; step > 0; --step) {
        const double zoom = FactorOfStep(step);
        const double shiftX = scale * panAcross - centreX;
        const double shiftY = scale * panDown - centreY;
        if (centreX + zoom * (blocks.left + shiftX) >= marginX &&
            centreX + zoom * (blocks.right + shiftX) <= image.width - marginX &&
            centreY + zoom * (blocks.top + shiftY) >= marginY &&
            centreY + zoom * (blocks.bottom + shiftY) <= image.height - marginY) {
            return ViewFraming{step, panAcross, panDown};
        }
    }
    return ViewFraming{0, panAcross, panDown};
}

bool ModelView::IsFramed(const Model& store) const {
    const ViewFraming framing = FramingOf(store);
    return framing.zoomStep == zoomStep && framing.panX == panX && framing.panY == panY;
}

bool ModelView::FitModel(const Model& store) {
    const ViewFraming framing = FramingOf(store);
    panning = false;
    if (framing.zoomStep == zoomStep && framing.panX == panX && framing.panY == panY) return false;
    zoomStep = framing.zoomStep;
    panX = framing.panX;
    panY = framing.panY;
    return true;
}

bool ModelView::ResetView() {
    panning = false;
    if (IsReset()) return false;
    zoomStep = 0;
    panX = 0.0;
    panY = 0.0;
    return true;
}

void ModelView::BeginPan(gfx::Point point) {
    panning = true;
    panAnchor = point;
    anchorPanX = panX;
    anchorPanY = panY;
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
