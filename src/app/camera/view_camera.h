// The view's camera: the camera's and the light's angles, the model view's
// zoom and pan, the levels it shows, and the drag with Alt that orbits the
// camera around the model. Its state changes only through its operations;
// each one that can change something returns the fixed set of changes
// (dirty_flags.h) that the Application marks before it updates, 0 when
// nothing changed. The model view (a window's record) is handed to those
// that need its size and its projections.
#pragma once

#include <cstdint>

#include "app/camera/shown_levels.h"
#include "app/dirty_flags.h"
#include "app/model_view.h"
#include "app/view_gesture.h"
#include "gfx/gfx.h"
#include "model/model.h"
#include "render/projection.h"

// Which of the two pairs of angles an operation turns.
enum class AnglesOf { Camera, Light };

// The camera's angles after a drag from start to point in a view width
// pixels wide, which began at the angles from: a drag across the whole width
// turns the camera once around (to the right, the azimuth grows and the
// front of the model follows the pointer), a drag down tilts it toward
// straight down, at the same degrees per pixel, between 0 and 90.
ViewAngles OrbitAngles(const ViewAngles& from, gfx::Point start, gfx::Point point, std::int32_t width);

class ViewCamera {
public:
    const ViewAngles& Angles() const { return camera_; }  // the camera's
    const ViewAngles& Light() const { return light_; }
    const ViewFraming& Framing() const { return framing_; }  // the zoom and the pan
    bool Panning() const { return panning_; }
    const ShownLevels& Shown() const { return shown_; }

    // Both pairs of angles as given, as at the start (render/projection.h).
    void SetAngles(const ViewAngles& camera, const ViewAngles& light);
    // Turns by delta whole degrees: an elevation is held between 0 and 90,
    // an azimuth goes round in 0 to 359, and the camera's azimuth carries
    // the light's with it, so that the light keeps its direction relative
    // to the view.
    DirtyFlags ChangeElevation(AnglesOf which, std::int32_t delta);
    DirtyFlags ChangeAzimuth(AnglesOf which, std::int32_t delta);
    // Turns the camera to angles (azimuth 0..359, elevation 0..90) as the
    // camera commands turn it, the light's azimuth by as much.
    DirtyFlags TurnCameraTo(const ViewAngles& angles);
    // A camera preset's command: the camera turned to its angles as above;
    // the start view gives the light its start angles too. The zoom and pan
    // stay.
    DirtyFlags TurnToPreset(std::uint32_t command);
    // The orbit: a drag of the view's gesture turns the camera from where
    // it stood when the drag began; a cancelled drag keeps the turn it made.
    DirtyFlags Orbit(const Gesture& gesture, std::int32_t viewWidth);

    // Zoom and pan (view_framing.cpp), in steps of a quarter of a doubling
    // from the fitted scale up to eight times it. ZoomBy zooms about the
    // view's client point anchor: the model point under it stays there, as
    // far as the pan's limit lets it.
    bool CanZoomIn() const { return framing_.zoomStep < MaxZoomStep; }
    bool CanZoomOut() const { return framing_.zoomStep > 0; }
    DirtyFlags ZoomBy(std::int32_t steps, gfx::Point anchor, const ModelView& view);
    // Fit Model: the largest zoom step that shows every block of store
    // inside the view with FitMargin free on each side, and the pan that
    // centres them (as far as the pan's limit lets it); at step 0 when even
    // that does not leave the margin, and the fitted projection exactly for
    // an empty store.
    ViewFraming FramingOf(const ModelView& view, const Model& store) const;
    bool IsFramed(const ModelView& view, const Model& store) const;
    DirtyFlags FitModel(const ModelView& view, const Model& store);
    // Reset View: zoom step 0 without pan, the start's picture.
    bool IsReset() const { return framing_.IsReset(); }
    DirtyFlags ResetView();
    // A drag with the middle button pans the view, at any zoom.
    void BeginPan(gfx::Point point);
    DirtyFlags DragPan(gfx::Point point, const ModelView& view);
    void EndPan();

    // The cut-away of the upper levels (shown_levels.h).
    DirtyFlags CutAway(const Model& store);
    DirtyFlags ShowMore(const Model& store);
    DirtyFlags ShowAll();

private:
    ViewAngles camera_{0, 0};
    ViewAngles light_{0, 0};
    ViewFraming framing_{0, 0.0, 0.0};
    // A pan by dragging: where it started, and the pan then.
    bool panning_ = false;
    gfx::Point panAnchor_{0, 0};
    double anchorPanX_ = 0.0;
    double anchorPanY_ = 0.0;
    ShownLevels shown_;
    ViewAngles orbitFrom_{0, 0};  // the camera where the drag that turns it began
};
