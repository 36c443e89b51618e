// How each building step is seen: the model as built so far, the step's
// new parts outlined in the highlight colour and the earlier parts drawn as
// usual, from the first of five cameras under which every new part is seen,
// zoomed to the step's area when its parts take up little of the picture.
// The new parts' edges are drawn in the highlight colour, and around what
// the picture shows of them goes a band of it, edged in the edge colour
// (NewPartsOutline, OutlineBorder), over what lies beside them: their own
// pixels stay as the scene draws them.
//
// A new part is seen when at least half of the pixels that it shows drawn
// alone from the camera are its own in the step's picture. Both are counted
// in pictures of which block drew each pixel, drawn by the scene drawing
// itself (DrawSceneIdentities, DrawIdentifiedBlock), so they are exactly
// the pixels of the step's picture. Where no camera shows every new part,
// the one that shows the most is taken (the first of those), and the view
// tells which parts are not seen. When the box of the new parts' pixels
// covers less than a quarter of the unzoomed picture, the picture is
// zoomed onto that box so that it takes at most half the picture's width
// and height (up to MaxStepZoom times), and the parts are counted again.
//
// The work for one step is at most k + 2 pictures of the model, k the
// number of cameras tried: one picture of which block drew each pixel for
// each camera, clipped to the new parts' box, one more for the zoomed view,
// and the step's picture itself, whose outline goes around the new parts'
// pixels of the last of those when it is drawn right after the step is
// viewed (otherwise they are counted once more).
#pragma once

#include <cstdint>

#include "model/model.h"
#include "model/selection.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/projection.h"
#include "render/scene_state.h"
#include "steps/step_plan.h"

constexpr int StepCameraCount = 5;
// The start view, the three other sides at the same elevation, and the
// start's azimuth from nearly straight down.
constexpr ViewAngles stepCameras[StepCameraCount] = {{15, 45}, {105, 45}, {195, 45}, {285, 45}, {15, 80}};
constexpr double MaxStepZoom = 4.0;
// The outline around what a step's picture shows of its new parts: this
// many pixels of the highlight colour (printed 80 mm wide, about 0.5 mm),
// and beyond them OutlineBorder pixels of the edge colour, so that it
// stands out on the green baseplate as on any block.
constexpr std::int32_t NewPartsOutline = 5;
constexpr std::int32_t OutlineBorder = 3;

// The light of a step's picture: at the start light's angle to the camera,
// so that every camera shows the model lit as the start view does.
ViewAngles StepLight(const ViewAngles& camera);

// How a step is seen, in a few bytes, kept for each step of a model: the
// camera, the zoom onto the step's area, and which of its parts are seen.
struct StepShot {
    std::uint8_t camera;  // of stepCameras
    bool zoomed;
    double zoom;  // ZoomProjection of the camera's unzoomed projection
    double panX;
    double panY;
    std::uint64_t seen;  // bit k: part k of the step is seen

    // The projection of the step's picture, of width x height.
    Projection ProjectionOf(std::int32_t width, std::int32_t height) const;
    // Whether two shots see the model through the same projection.
    bool SameView(const StepShot& other) const;
    bool Seen(std::int32_t part) const { return (seen >> part & 1u) != 0; }
};

// The cover's view: the whole model from the start camera, zoomed onto its
// blocks so that they fill most of the picture (up to MaxStepZoom times);
// every part counts as seen.
StepShot CoverShot(const Model& whole, std::int32_t width, std::int32_t height);

struct StepView {
    std::int32_t step;
    int camera;  // of stepCameras
    int camerasTried;
    bool zoomed;
    double zoom;
    double panX;
    double panY;
    Projection projection;  // of the step's picture
    std::int32_t partCount;
    // By place in the step's parts: the pixels a part has in the picture,
    // those it shows drawn alone, and whether it is seen.
    std::int32_t ownPixels[MaxPartsPerStep];
    std::int32_t alonePixels[MaxPartsPerStep];
    bool seen[MaxPartsPerStep];

    std::int32_t SeenCount() const;
    StepShot Shot() const;
};

// The working room of the steps' views: the model as built up to a step,
// the scene's state and the pictures that count pixels. At about 360 KB
// (and two pictures' pixels from the drawing layer) it is a member of its
// owner's room (the building steps' room of an export), in static storage.
// The steps go fastest in order, each built onto the last; any other step
// is built afresh.
struct StepViewer {
    Model built;
    SceneState scene;
    Selection newParts;
    OffscreenBitmap identities;  // which block drew each pixel of the step's picture
    OffscreenBitmap alone;       // one part drawn alone
    DrawTarget identitiesTarget;
    DrawTarget aloneTarget;
    std::int32_t width;
    std::int32_t height;
    std::int32_t builtStep;  // the step whose parts built ends with, -1: none
    int partsLevel;          // the level of the step's parts
    std::int32_t firstNew;   // the place of the step's first part in its level's list
    std::int32_t partCount;  // the step's parts
    // What the identities picture holds: the model built up to countedStep
    // (-1: nothing) seen as countedShot says, inside countedBox, the box of
    // the new parts drawn alone.
    std::int32_t countedStep;
    StepShot countedShot;
    gfx::Rect countedBox;

    StepViewer() = default;
    StepViewer(const StepViewer&) = delete;
    StepViewer& operator=(const StepViewer&) = delete;
    ~StepViewer();

    // Begins from the empty baseplate, for pictures of width x height.
    // False when the pictures cannot be made.
    bool Begin(std::int32_t w, std::int32_t h);
    // The model as built up to step of plan, that step's parts the new ones.
    void Build(const StepPlan& plan, std::int32_t step);
    // Builds step and finds how it is seen.
    void View(const StepPlan& plan, std::int32_t step, StepView& view);
    // The picture of the step built last, as shot says, the new parts
    // outlined around what it shows of them; false when it cannot be made.
    bool Draw(const StepShot& shot, OffscreenBitmap& picture);
    // Where the pictures' drawing ends; Begin makes them again.
    void End();

private:
    // Counts the new parts' pixels as shot sees them into view; their box.
    gfx::Rect Count(const StepShot& shot, StepView& view);
    // The outline around the new parts' pixels of the identities picture.
    void Outline(DrawTarget& target, const ColourScheme& scheme) const;
    // The pixels of identity in box of picture; with tight, box shrinks to them.
    std::int32_t CountIn(const OffscreenBitmap& picture, gfx::Rect& box, std::uint32_t identity, bool tight) const;
};
