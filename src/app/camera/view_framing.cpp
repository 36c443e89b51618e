// The model view's zoom and pan: steps about a point, Fit Model, Reset View
// and the middle button's drag.
#include "app/camera/view_camera.h"

#include <cmath>

namespace {

double Limited(double pan) { return pan < -PanLimit ? -PanLimit : (pan > PanLimit ? PanLimit : pan); }

// A pan this close to none is none: zooming in and out again about the
// same point comes back to the fitted projection bit for bit, not to one a
// rounding error away from it.
constexpr double NoPan = 1e-9;

double Snapped(double pan) { return pan > -NoPan && pan < NoPan ? 0.0 : pan; }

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

bool SameFraming(const ViewFraming& a, const ViewFraming& b) {
    return a.zoomStep == b.zoomStep && a.panX == b.panX && a.panY == b.panY;
}

}  // namespace

DirtyFlags ViewCamera::ZoomBy(std::int32_t steps, gfx::Point anchor, const ModelView& view) {
    std::int32_t step = framing_.zoomStep + steps;
    step = step < 0 ? 0 : (step > MaxZoomStep ? MaxZoomStep : step);
    if (step == framing_.zoomStep) return 0;
    // A model point at window position w lies at centre + zoom x (its fitted
    // position - centre + scale x pan); the anchor's point keeps its place
    // when the pan grows by (anchor - centre) x (1 / new zoom - 1 / old zoom)
    // over the fitted scale.
    const double scale = ProjectionScale(view.fitted);
    if (scale > 0.0) {
        const double change = 1.0 / ZoomFactorOfStep(step) - 1.0 / ZoomFactorOfStep(framing_.zoomStep);
        framing_.panX = Snapped(Limited(framing_.panX + (anchor.x - view.image.width * 0.5) * change / scale));
        framing_.panY = Snapped(Limited(framing_.panY + (anchor.y - view.image.height * 0.5) * change / scale));
    }
    framing_.zoomStep = step;
    return ZoomChanges;
}

ViewFraming ViewCamera::FramingOf(const ModelView& view, const Model& store) const {
    WindowBounds blocks{};
    const double scale = ProjectionScale(view.fitted);
    if (!BlockBounds(store, view.fitted, blocks) || !(scale > 0.0)) return ViewFraming{0, 0.0, 0.0};
    const double width = view.image.width;
    const double height = view.image.height;
    const double centreX = width * 0.5;
    const double centreY = height * 0.5;
    const double panAcross = Limited((centreX - (blocks.left + blocks.right) * 0.5) / scale);
    const double panDown = Limited((centreY - (blocks.top + blocks.bottom) * 0.5) / scale);
    const double marginX = width * FitMargin;
    const double marginY = height * FitMargin;
    for (std::int32_t step = MaxZoomStep; step > 0; --step) {
        const double zoom = ZoomFactorOfStep(step);
        const double shiftX = scale * panAcross - centreX;
        const double shiftY = scale * panDown - centreY;
        if (centreX + zoom * (blocks.left + shiftX) >= marginX &&
            centreX + zoom * (blocks.right + shiftX) <= width - marginX &&
            centreY + zoom * (blocks.top + shiftY) >= marginY &&
            centreY + zoom * (blocks.bottom + shiftY) <= height - marginY) {
            return ViewFraming{step, panAcross, panDown};
        }
    }
    return ViewFraming{0, panAcross, panDown};
}

bool ViewCamera::IsFramed(const ModelView& view, const Model& store) const {
    return SameFraming(FramingOf(view, store), framing_);
}

DirtyFlags ViewCamera::FitModel(const ModelView& view, const Model& store) {
    const ViewFraming framing = FramingOf(view, store);
    panning_ = false;
    if (SameFraming(framing, framing_)) return 0;
    framing_ = framing;
    return ZoomChanges;
}

DirtyFlags ViewCamera::ResetView() {
    panning_ = false;
    if (IsReset()) return 0;
    framing_ = ViewFraming{0, 0.0, 0.0};
    return ZoomChanges;
}

void ViewCamera::BeginPan(gfx::Point point) {
    panning_ = true;
    panAnchor_ = point;
    anchorPanX_ = framing_.panX;
    anchorPanY_ = framing_.panY;
}

DirtyFlags ViewCamera::DragPan(gfx::Point point, const ModelView& view) {
    const double scale = ProjectionScale(view.projection);
    if (!panning_ || !(scale > 0.0)) return 0;
    const double x = Limited(anchorPanX_ + (point.x - panAnchor_.x) / scale);
    const double y = Limited(anchorPanY_ + (point.y - panAnchor_.y) / scale);
    if (x == framing_.panX && y == framing_.panY) return 0;
    framing_.panX = x;
    framing_.panY = y;
    return ZoomChanges;
}

void ViewCamera::EndPan() { panning_ = false; }
