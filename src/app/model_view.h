// The model view: the right-hand child window, painted by copying its
// off-screen picture of the model, and its projections. The view's camera
// (camera/view_camera.h) keeps the angles, the zoom and the pan that the
// projection is made for.
#pragma once

#include <cstdint>

#include "export/scene_pictures.h"
#include "gfx/gfx.h"
#include "gfx/handles.h"
#include "model/model.h"
#include "model/selection.h"
#include "render/build_cursor.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/projection.h"
#include "render/scene.h"
#include "render/scene_state.h"

// The view's room, as the exports' pictures have it: the baseplate and the
// levels, with room above them for the build cursor's ghost.
constexpr double ViewExtentX = GridSize;
constexpr double ViewExtentY = GridSize;
constexpr double ViewExtentZ = PictureExtentZ;

// Zoom goes in steps of a quarter of a doubling from the fitted scale, up to
// eight times it.
constexpr std::int32_t MaxZoomStep = 12;
// How far a pan may take the view's centre from the model's, in cell widths
// on the screen: a little more than half the model's diagonal.
constexpr double PanLimit = 24.0;

// The zoom factor of a zoom step: two to the power of a quarter of it.
double ZoomFactorOfStep(std::int32_t step);

// A zoom step and a pan that frame what the view shows: the pan is the
// picture's shift in cell widths on the screen, kept through turns of the
// camera and changes of size. At step 0 without pan the projection is the
// fitted one, pixel for pixel.
struct ViewFraming {
    std::int32_t zoomStep;
    double panX;
    double panY;

    double ZoomFactor() const { return ZoomFactorOfStep(zoomStep); }
    bool IsReset() const { return zoomStep == 0 && panX == 0.0 && panY == 0.0; }
};

// The framing of Fit Model keeps this share of the view's width and height
// free on each side.
constexpr double FitMargin = 0.05;

struct ModelView {
    WindowHandle window = nullptr;
    OffscreenBitmap image;  // exactly the view's client size after the first layout
    Projection projection{};
    Projection fitted{};  // at zoom step 0 without pan: the start's projection of the camera
    SceneState scene{};   // what the scene drawing keeps for this view
    // What the cursor draws in image, as it was drawn there last.
    CursorPicture cursorPicture{gfx::Rect{0, 0, 0, 0}, 0};

    ModelView() = default;
    ModelView(const ModelView&) = delete;
    ModelView& operator=(const ModelView&) = delete;

    // Takes the view window the shell created; the image comes with the first layout.
    void CreateModelView(WindowHandle created);
    // The projection for the camera's angles, zoomed and panned as framing
    // says (the view's camera keeps both).
    void UpdateViewProjection(const ViewAngles& angles, const ViewFraming& framing);
    // Draws the scene into image, the levels below shownLevels, with the
    // selection's marks unless it is null and the rubber band's rectangle
    // (window corners) unless that is; nothing happens while there is no
    // image.
    void RenderModelView(const ColourScheme& colours, const BuildCursor& cursor, std::int32_t shownLevels,
                         const Selection* marked = nullptr, const gfx::Rect* band = nullptr);
    // After a change of the cursor alone: draws again, with the same levels,
    // marks and rubber band as the last picture, the part of image that the
    // cursor's old and new pictures take, as the whole scene has it there,
    // and returns that part; nothing, and an empty part, when the cursor
    // shows as it did.
    gfx::Rect RenderCursorChange(const ColourScheme& colours, const BuildCursor& cursor, std::int32_t shownLevels,
                                 const Selection* marked = nullptr, const gfx::Rect* band = nullptr);
    // Copies rect of image to the same place in dc.
    void PaintModelView(gfx::Handle dc, const gfx::Rect& rect);

    // Whether the client point lies in the view, and the view's centre.
    bool Contains(gfx::Point point) const;
    gfx::Point Centre() const;
};
