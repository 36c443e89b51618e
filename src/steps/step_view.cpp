// Choosing each step's camera and zoom by the pixels its new parts show,
// and drawing its picture.
#include "steps/step_view.h"

#include <cstring>

#include "base/assert.h"
#include "model/draw_order.h"
#include "render/colour_scheme.h"
#include "render/scene.h"

namespace {

// The baseplate and the levels, with room above them as the model view has.
const Vector PictureExtents{GridSize, GridSize, LevelCount + 2};
static_assert(stepCameras[0].azimuth == StartCamera.azimuth && stepCameras[0].elevation == StartCamera.elevation,
              "the first camera of a step is the start view");

// A context of its own on picture, drawing with the context's own pen and
// brush, so that nothing is made for each colour.
void BeginCounting(OffscreenBitmap& picture, DrawTarget& target) {
    picture.BeginDrawing(nullptr, target);
    gfx::SelectObject(target.dc, gfx::GetStockObject(gfx::Stock::DcPen));
    gfx::SelectObject(target.dc, gfx::GetStockObject(gfx::Stock::DcBrush));
    target.contextColours = true;
    target.contextPen = NoTool;
    target.contextBrush = NoTool;
}

void Clear(DrawTarget& target, const gfx::Rect& box) {
    target.UseBrush(0);
    gfx::FillRect(target.dc, box, gfx::GetStockObject(gfx::Stock::DcBrush));
}

}  // namespace

ViewAngles StepLight(const ViewAngles& camera) {
    return ViewAngles{(StartLight.azimuth + camera.azimuth - StartCamera.azimuth + 360) % 360, StartLight.elevation};
}

std::int32_t StepView::SeenCount() const {
    std::int32_t n = 0;
    for (std::int32_t k = 0; k < partCount; ++k) n += seen[k] ? 1 : 0;
    return n;
}

StepShot StepView::Shot() const {
    StepShot shot{static_cast<std::uint8_t>(camera), zoomed, zoom, panX, panY, 0};
    for (std::int32_t k = 0; k < partCount; ++k) shot.seen |= seen[k] ? std::uint64_t{1} << k : 0;
    return shot;
}

bool StepShot::SameView(const StepShot& other) const {
    return camera == other.camera && zoomed == other.zoomed &&
           (!zoomed || (zoom == other.zoom && panX == other.panX && panY == other.panY));
}

Projection StepShot::ProjectionOf(std::int32_t width, std::int32_t height) const {
    const Projection unzoomed = BuildProjection(stepCameras[camera], PictureExtents, width, height);
    return zoomed ? ZoomProjection(unzoomed, zoom, panX, panY, width, height) : unzoomed;
}

StepShot CoverShot(const Model& whole, std::int32_t width, std::int32_t height) {
    StepShot shot{0, false, 1.0, 0.0, 0.0, ~std::uint64_t{0}};
    const Projection unzoomed = BuildProjection(stepCameras[0], PictureExtents, width, height);
    double x0 = width, y0 = height, x1 = 0.0, y1 = 0.0;
    for (const ModelLayer& layer : whole.layers) {
        for (std::int32_t k = 0; k < layer.count; ++k) {
            const Block b = layer.blocks[k];
            const CellExtents e = BlockExtents(b);
            for (int c = 0; c < 8; ++c) {
                const WindowPosition w = ProjectExactly(
                    unzoomed, Vector{b.X() + ((c & 1) != 0 ? e.x : 0.0), b.Y() + ((c & 2) != 0 ? e.y : 0.0),
                                     b.Level() + ((c & 4) != 0 ? 1.0 : 0.0)});
                x0 = w.x < x0 ? w.x : x0;
                x1 = w.x > x1 ? w.x : x1;
                y0 = w.y < y0 ? w.y : y0;
                y1 = w.y > y1 ? w.y : y1;
            }
        }
    }
    if (x1 <= x0 || y1 <= y0) return shot;
    // Room for the studs on top, and a margin of a twentieth each way.
    y0 -= unzoomed.studWidth + unzoomed.studHeight;
    double zoom = 0.9 * width / (x1 - x0);
    zoom = 0.9 * height / (y1 - y0) < zoom ? 0.9 * height / (y1 - y0) : zoom;
    zoom = zoom > MaxStepZoom ? MaxStepZoom : zoom;
    if (zoom <= 1.0) return shot;
    const double scale = ProjectionScale(unzoomed) * zoom;
    shot.zoomed = true;
    shot.zoom = zoom;
    shot.panX = -((x0 + x1) * 0.5 - width * 0.5) * zoom / scale;
    shot.panY = -((y0 + y1) * 0.5 - height * 0.5) * zoom / scale;
    return shot;
}

StepViewer::~StepViewer() { End(); }

bool StepViewer::Begin(std::int32_t w, std::int32_t h) {
    End();
    width = w;
    height = h;
    builtStep = -1;
    partsLevel = 0;
    firstNew = 0;
    partCount = 0;
    countedStep = -1;
    std::memset(&built, 0, sizeof built);
    identities.Create(nullptr, w, h);
    alone.Create(nullptr, w, h);
    if (identities.bitmap == nullptr || alone.bitmap == nullptr) {
        End();
        return false;
    }
    BeginCounting(identities, identitiesTarget);
    BeginCounting(alone, aloneTarget);
    Clear(aloneTarget, gfx::Rect{0, 0, w, h});
    return true;
}

void StepViewer::End() {
    if (identities.dc != nullptr) identities.EndDrawing(identitiesTarget);
    if (alone.dc != nullptr) alone.EndDrawing(aloneTarget);
    identities.Release();
    alone.Release();
}

std::int32_t StepViewer::CountIn(const OffscreenBitmap& picture, gfx::Rect& box, std::uint32_t identity,
                                 bool tight) const {
    gfx::BitmapInfo info{};
    if (!gfx::GetBitmapInfo(picture.bitmap, info)) return 0;
    std::int32_t n = 0;
    gfx::Rect found{box.right, box.bottom, box.left, box.top};
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
        const std::uint8_t* row = info.bits + static_cast<std::ptrdiff_t>(y) * info.stride;
        for (std::int32_t x = box.left; x < box.right; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
            if (IdentityOfPixel(pixel) != identity) continue;
            ++n;
            found.left = x < found.left ? x : found.left;
            found.right = x + 1 > found.right ? x + 1 : found.right;
            found.top = y < found.top ? y : found.top;
            found.bottom = y + 1;
        }
    }
    if (tight) box = n > 0 ? found : gfx::Rect{0, 0, 0, 0};
    return n;
}

gfx::Rect StepViewer::Count(const StepShot& shot, StepView& view) {
    const Projection projection = shot.ProjectionOf(width, height);
    const gfx::Rect surface{0, 0, width, height};
    const ModelLayer& layer = built.layers[partsLevel];
    gfx::Rect boxes[MaxPartsPerStep];
    gfx::Rect all{0, 0, 0, 0};
    // Each part alone: the pixels it shows, and the box they lie in.
    for (std::int32_t k = 0; k < view.partCount; ++k) {
        const Block part = layer.blocks[firstNew + k];
        const std::uint32_t identity = BlockIdentity(partsLevel, firstNew + k);
        gfx::BeginMeasuring(aloneTarget.dc);
        DrawIdentifiedBlock(
            projection, aloneTarget, blockShapes[part.Shape()],
            Vector{static_cast<double>(part.X()), static_cast<double>(part.Y()), static_cast<double>(partsLevel)},
            part.Rotation(), identity);
        boxes[k] = gfx::EndMeasuring(aloneTarget.dc).bounds.Intersected(surface);
        if (boxes[k].IsEmpty()) {
            view.alonePixels[k] = 0;
            continue;
        }
        const gfx::Rect drawn = boxes[k];
        view.alonePixels[k] = CountIn(alone, boxes[k], identity, true);
        Clear(aloneTarget, drawn);
        all = all.United(boxes[k]);
    }
    // The step's picture, as which block drew each pixel, where the parts are.
    if (!all.IsEmpty()) {
        gfx::SetClipRect(identitiesTarget.dc, &all);
        DrawSceneIdentities(built, projection, identitiesTarget, scene);
        gfx::SetClipRect(identitiesTarget.dc, nullptr);
    }
    for (std::int32_t k = 0; k < view.partCount; ++k) {
        const std::uint32_t identity = BlockIdentity(partsLevel, firstNew + k);
        view.ownPixels[k] = boxes[k].IsEmpty() ? 0 : CountIn(identities, boxes[k], identity, false);
        view.seen[k] = 2 * view.ownPixels[k] >= view.alonePixels[k];
    }
    countedStep = builtStep;
    countedShot = shot;
    countedBox = all;
    return all;
}

void StepViewer::Build(const StepPlan& plan, std::int32_t step) {
    VIMO_ASSERT(step >= 0 && step < plan.stepCount);
    if (step == builtStep) return;
    const std::int32_t from = step == builtStep + 1 ? step : 0;
    if (from == 0) std::memset(built.layers, 0, sizeof built.layers);
    for (std::int32_t s = from; s <= step; ++s) {
        ModelLayer& layer = built.layers[plan.Level(s)];
        firstNew = layer.count;
        for (std::int32_t k = 0; k < plan.Size(s); ++k) {
            const Block part = plan.Parts(s)[k];
            const CellExtents extents = BlockExtents(part);
            AppendBlock(layer, part, extents.x, extents.y);
        }
    }
    // The draw orders of the levels that changed.
    for (int level = plan.Level(from); level <= plan.Level(step); ++level) RebuildDrawOrders(built.layers[level]);
    builtStep = step;
    partsLevel = plan.Level(step);
    partCount = plan.Size(step);
    newParts.Clear();
    for (std::int32_t k = 0; k < plan.Size(step); ++k) newParts.Add(plan.Parts(step)[k]);
}

void StepViewer::View(const StepPlan& plan, std::int32_t step, StepView& view) {
    Build(plan, step);
    view.step = step;
    view.partCount = plan.Size(step);
    view.zoomed = false;
    view.zoom = 1.0;
    view.panX = 0.0;
    view.panY = 0.0;
    // The first camera that shows every part, else the first that shows the most.
    StepView best = view;
    gfx::Rect bestBox{0, 0, 0, 0};
    best.camera = -1;
    for (int camera = 0; camera < StepCameraCount; ++camera) {
        view.camera = camera;
        const StepShot unzoomed{static_cast<std::uint8_t>(camera), false, 1.0, 0.0, 0.0, 0};
        view.projection = unzoomed.ProjectionOf(width, height);
        const gfx::Rect box = Count(unzoomed, view);
        if (best.camera < 0 || view.SeenCount() > best.SeenCount()) {
            best = view;
            bestBox = box;
        }
        best.camerasTried = camera + 1;
        if (view.SeenCount() == view.partCount) break;
    }
    view = best;

    // A step in a small part of the picture is seen from nearer.
    const std::int64_t boxArea = std::int64_t{bestBox.right - bestBox.left} * (bestBox.bottom - bestBox.top);
    if (bestBox.IsEmpty() || 4 * boxArea >= std::int64_t{width} * height) return;
    const double boxWidth = bestBox.right - bestBox.left;
    const double boxHeight = bestBox.bottom - bestBox.top;
    double zoom = width / (2.0 * boxWidth);
    zoom = height / (2.0 * boxHeight) < zoom ? height / (2.0 * boxHeight) : zoom;
    zoom = zoom > MaxStepZoom ? MaxStepZoom : zoom;
    if (zoom <= 1.0) return;
    // The box's centre to the picture's centre.
    const double scale = ProjectionScale(view.projection) * zoom;
    const double panX = -((bestBox.left + bestBox.right) * 0.5 - width * 0.5) * zoom / scale;
    const double panY = -((bestBox.top + bestBox.bottom) * 0.5 - height * 0.5) * zoom / scale;
    view.zoomed = true;
    view.zoom = zoom;
    view.panX = panX;
    view.panY = panY;
    const StepShot zoomed = view.Shot();
    view.projection = zoomed.ProjectionOf(width, height);
    Count(zoomed, view);
}

void StepViewer::Outline(DrawTarget& target, const ColourScheme& scheme) const {
    if (partCount == 0 || countedBox.IsEmpty()) return;
    const Colour first = IdentityColour(BlockIdentity(partsLevel, firstNew));
    const Colour last = IdentityColour(BlockIdentity(partsLevel, firstNew + partCount - 1));
    BrushSlot border;
    border.SetColour(scheme.edgeColour);
    const gfx::OutlineBand bands[2] = {{NewPartsOutline + OutlineBorder, border.handle},
                                       {NewPartsOutline, scheme.highlightBrush.handle}};
    gfx::FillAround(target.dc, identitiesTarget.dc, countedBox, first, last, bands, 2);
}

bool StepViewer::Draw(const StepShot& shot, OffscreenBitmap& picture) {
    VIMO_ASSERT(builtStep >= 0 && shot.camera < StepCameraCount);
    picture.Create(nullptr, width, height);
    if (picture.bitmap == nullptr) return false;
    // The step viewed last was counted as it is drawn; any other is counted again.
    if (countedStep != builtStep || !countedShot.SameView(shot)) {
        StepView view{};
        view.partCount = partCount;
        Count(shot, view);
    }
    ColourScheme scheme;
    RebuildColourScheme(scheme, StepLight(stepCameras[shot.camera]));
    DrawTarget target;
    picture.BeginDrawing(nullptr, target);
    DrawScene(built, shot.ProjectionOf(width, height), target, scheme, nullptr, scene, LevelCount, &newParts);
    Outline(target, scheme);
    picture.EndDrawing(target);
    return true;
}
