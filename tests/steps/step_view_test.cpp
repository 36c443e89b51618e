// How the steps are seen, checked against pictures the test draws itself
// through the scene drawing: for every step of the dense and random test
// models (of the full model, of its two lowest and two highest levels),
// each new part's pixels in the step's picture and alone are what
// the view counted, the seen rule holds for each, no earlier camera shows
// every part, and the picture is zoomed exactly when the parts take up less
// than a quarter of it, onto their area. The picture itself is the scene of
// the model so far with the new parts outlined; a part that other parts
// hide from the start view makes another camera chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/compile_shapes.h"
#include "model/draw_order.h"
#include "model/model.h"
#include "model/placement.h"
#include "render/colour_scheme.h"
#include "render/scene.h"
#include "steps/step_plan.h"
#include "steps/step_view.h"
#include "support/corner_bounds.h"
#include "support/test_models.h"

namespace {

// Large records: out of the stack.
StepPlan plan;
StepViewer viewer;
Model single;
SceneState scene;

const Vector Extents{GridSize, GridSize, LevelCount + 2};

// A 32-bit picture of the test's own, read as colour values (red in the low byte).
class Canvas {
public:
    Canvas(std::int32_t w, std::int32_t h) : width(w), height(h) {
        picture.Create(nullptr, w, h);
        picture.BeginDrawing(nullptr, target);
        EXPECT_TRUE(gfx::GetBitmapInfo(picture.bitmap, info));
    }
    ~Canvas() { picture.EndDrawing(target); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::vector<std::uint32_t> Pixels() const { return PixelsOf(picture); }
    // Pixel (x, y) as 0x00RRGGBB, once what was drawn has been played.
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, info.bits + static_cast<std::ptrdiff_t>(y) * info.stride + 4 * x, 4);
        return pixel;
    }

    static std::vector<std::uint32_t> PixelsOf(const OffscreenBitmap& bitmap) {
        gfx::BitmapInfo info{};
        EXPECT_TRUE(gfx::GetBitmapInfo(bitmap.bitmap, info));
        const auto w = static_cast<std::size_t>(info.width);
        std::vector<std::uint32_t> pixels(w * static_cast<std::size_t>(info.height));
        for (std::int32_t y = 0; y < info.height; ++y) {
            std::memcpy(&pixels[static_cast<std::size_t>(y) * w],
                        info.bits + static_cast<std::ptrdiff_t>(y) * info.stride, 4 * w);
        }
        return pixels;
    }

    std::int32_t width;
    std::int32_t height;
    OffscreenBitmap picture;
    DrawTarget target;
    gfx::BitmapInfo info{};
};

struct PartCount {
    std::int32_t own;
    std::int32_t alone;
    gfx::Rect box;  // of its pixels alone
};

// The pictures a test counts in: which block drew each pixel of the step's
// picture, and of one part drawn alone.
struct Counting {
    Canvas ids;
    Canvas alone;
    Counting(std::int32_t w, std::int32_t h) : ids(w, h), alone(w, h) {}
};

// The pixels a block's picture can reach: its box's corners, and room for
// its studs and edges; within the surface.
gfx::Rect ReachOf(Block part, const Projection& p, std::int32_t w, std::int32_t h) {
    const CellExtents e = BlockExtents(part);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int c = 0; c < 8; ++c) {
        const WindowPosition at =
            ProjectExactly(p, Vector{part.X() + ((c & 1) != 0 ? e.x : 0.0), part.Y() + ((c & 2) != 0 ? e.y : 0.0),
                                     part.Level() + ((c & 4) != 0 ? 1.0 : 0.0)});
        x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
    }
    const double margin = p.studWidth + p.studHeight + 4.0;
    const gfx::Rect reach{static_cast<std::int32_t>(x0 - margin), static_cast<std::int32_t>(y0 - margin),
                          static_cast<std::int32_t>(x1 + margin), static_cast<std::int32_t>(y1 + margin)};
    return reach.Intersected(gfx::Rect{0, 0, w, h});
}

// A part's pixels through projection: alone, drawn as the only block of a
// model, and its own in the picture of which block drew each pixel.
PartCount CountPart(Counting& counting, std::uint32_t identity, Block part, const Projection& projection) {
    std::memset(&single, 0, sizeof single);
    const CellExtents e = BlockExtents(part);
    AppendBlock(single.layers[part.Level()], part, e.x, e.y);
    RebuildDrawOrders(single.layers[part.Level()]);
    const gfx::Rect reach = ReachOf(part, projection, counting.alone.width, counting.alone.height);
    gfx::SetClipRect(counting.alone.target.dc, &reach);
    DrawSceneIdentities(single, projection, counting.alone.target, scene);
    gfx::SetClipRect(counting.alone.target.dc, nullptr);
    const std::uint32_t itself = BlockIdentity(part.Level(), 0);
    PartCount count{0, 0, gfx::Rect{reach.right, reach.bottom, reach.left, reach.top}};
    for (std::int32_t y = reach.top; y < reach.bottom; ++y) {
        for (std::int32_t x = reach.left; x < reach.right; ++x) {
            if (IdentityOfPixel(counting.alone.At(x, y)) == itself) {
                ++count.alone;
                count.box = gfx::Rect{std::min(count.box.left, x), std::min(count.box.top, y),
                                      std::max(count.box.right, x + 1), std::max(count.box.bottom, y + 1)};
            }
            count.own += IdentityOfPixel(counting.ids.At(x, y)) == identity ? 1 : 0;
        }
    }
    return count;
}

// The parts of step through projection, in the model built so far.
std::vector<PartCount> CountStep(Counting& counting, std::int32_t step, const Projection& projection) {
    DrawSceneIdentities(viewer.built, projection, counting.ids.target, scene);
    const int level = plan.Level(step);
    const std::int32_t first = viewer.built.layers[level].count - plan.Size(step);
    std::vector<PartCount> counts;
    for (std::int32_t k = 0; k < plan.Size(step); ++k) {
        EXPECT_EQ(viewer.built.layers[level].blocks[first + k], plan.Parts(step)[k]);
        counts.push_back(CountPart(counting, BlockIdentity(level, first + k), plan.Parts(step)[k], projection));
    }
    return counts;
}

bool AllSeen(const std::vector<PartCount>& counts) {
    for (const PartCount& c : counts) {
        if (2 * c.own < c.alone) return false;
    }
    return true;
}

// Every view of the global model's steps against the test's own counts,
// of the steps on the levels that checked says.
template <typename Checked>
void ExpectViewsAsCounted(const char* name, std::int32_t w, std::int32_t h, bool checkEarlierCameras, Checked checked) {
    SCOPED_TRACE(name);
    plan.Make(model, DefaultPartsPerStep);
    ASSERT_TRUE(viewer.Begin(w, h));
    Counting counting(w, h);
    for (std::int32_t step = 0; step < plan.stepCount; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        StepView view{};
        viewer.View(plan, step, view);
        ASSERT_EQ(view.partCount, plan.Size(step));
        ASSERT_GE(view.camerasTried, view.camera + 1);
        if (!checked(plan.Level(step))) continue;
        const std::vector<PartCount> counts = CountStep(counting, step, view.projection);
        for (std::int32_t k = 0; k < view.partCount; ++k) {
            ASSERT_EQ(view.alonePixels[k], counts[k].alone) << "part " << k;
            ASSERT_EQ(view.ownPixels[k], counts[k].own) << "part " << k;
            ASSERT_EQ(view.seen[k], 2 * counts[k].own >= counts[k].alone) << "part " << k;
            ASSERT_GT(counts[k].alone, 0) << "part " << k << " is not in the picture";
        }
        // Zoomed exactly when the parts' box takes less than a quarter of
        // the camera's unzoomed picture, and then onto the box.
        const Projection unzoomed = BuildProjection(stepCameras[view.camera], Extents, w, h);
        const std::vector<PartCount> whole = view.zoomed ? CountStep(counting, step, unzoomed) : counts;
        gfx::Rect box{0, 0, 0, 0};
        for (const PartCount& c : whole) box = box.United(c.box);
        const std::int64_t area = std::int64_t{box.right - box.left} * (box.bottom - box.top);
        const bool small = 4 * area < std::int64_t{w} * h;
        const bool narrow = 2 * (box.right - box.left) >= w || 2 * (box.bottom - box.top) >= h;
        ASSERT_EQ(view.zoomed, small && !narrow);
        if (view.zoomed) {
            gfx::Rect zoomedBox{0, 0, 0, 0};
            for (const PartCount& c : counts) zoomedBox = zoomedBox.United(c.box);
            EXPECT_LE(std::abs(zoomedBox.left + zoomedBox.right - w), 8) << "centred across";
            EXPECT_LE(std::abs(zoomedBox.top + zoomedBox.bottom - h), 8) << "centred down";
            EXPECT_LE(2 * (zoomedBox.right - zoomedBox.left), w + 4);
            EXPECT_LE(2 * (zoomedBox.bottom - zoomedBox.top), h + 4);
        }
        if (checkEarlierCameras) {
            for (int camera = 0; camera < view.camera; ++camera) {
                EXPECT_FALSE(AllSeen(CountStep(counting, step, BuildProjection(stepCameras[camera], Extents, w, h))))
                    << "camera " << camera << " shows every part";
            }
        }
    }
}

// A step's picture by the plain rule: the scene of built with the step's
// parts (those from place first of level) marked; every pixel outside what
// the picture of which block drew each pixel gives them, but within
// NewPartsOutline of it, in the highlight colour, and within OutlineBorder
// beyond that in the edge colour.
std::vector<std::uint32_t> OutlinedStep(const Model& built, const StepView& view, std::int32_t w, std::int32_t h,
                                        int level, std::int32_t first) {
    ColourScheme scheme;
    RebuildColourScheme(scheme, StepLight(stepCameras[view.camera]));
    Selection marked{};
    marked.Clear();
    for (std::int32_t k = 0; k < view.partCount; ++k) marked.Add(built.layers[level].blocks[first + k]);
    Canvas drawn(w, h), ids(w, h);
    DrawScene(built, view.projection, drawn.target, scheme, nullptr, scene, LevelCount, &marked);
    DrawSceneIdentities(built, view.projection, ids.target, scene);
    std::vector<std::uint32_t> pixels = drawn.Pixels();
    const std::uint32_t lowest = BlockIdentity(level, first);
    auto isNew = [&](std::int32_t x, std::int32_t y) {
        const std::uint32_t id = IdentityOfPixel(ids.At(x, y));
        return id >= lowest && id < lowest + static_cast<std::uint32_t>(view.partCount);
    };
    const std::int32_t reach = NewPartsOutline + OutlineBorder;
    // A colour value (red in the low byte) as the pixel 0x00RRGGBB.
    auto pixelOf = [](Colour colour) {
        const auto c = static_cast<std::uint32_t>(colour);
        return (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    };
    const std::uint32_t highlight = pixelOf(scheme.highlightColour);
    const std::uint32_t edge = pixelOf(scheme.edgeColour);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            if (isNew(x, y)) continue;
            std::int32_t nearest = reach * reach + 1;
            for (std::int32_t v = std::max(0, y - reach); v <= std::min(h - 1, y + reach); ++v) {
                for (std::int32_t u = std::max(0, x - reach); u <= std::min(w - 1, x + reach); ++u) {
                    const std::int32_t d = (u - x) * (u - x) + (v - y) * (v - y);
                    if (d < nearest && isNew(u, v)) nearest = d;
                }
            }
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x];
            if (nearest <= NewPartsOutline * NewPartsOutline) {
                pixel = highlight;
            } else if (nearest <= reach * reach) {
                pixel = edge;
            }
        }
    }
    return pixels;
}

class StepViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        CompileShapes();
        scene.workers.SetThreads(1);
        viewer.scene.workers.SetThreads(1);
    }
};

}  // namespace

TEST_F(StepViewTest, EveryStepOfTheRandomModelIsSeenAsCounted) {
    BuildRandomMixedModel();
    ExpectViewsAsCounted("random", 800, 600, true, [](int) { return true; });
}

class DenseStepViewTest : public StepViewTest, public ::testing::WithParamInterface<DenseModel> {};

TEST_P(DenseStepViewTest, EveryStepIsSeenAsCounted) {
    GetParam().build();
    // The levels of the full model all look alike but the lowest and the
    // highest: its middle levels are viewed, and not counted again.
    const bool full = std::string(GetParam().name) == "full";
    ExpectViewsAsCounted(GetParam().name, 320, 240, false,
                         [full](int level) { return !full || level < 2 || level >= LevelCount - 2; });
}

INSTANTIATE_TEST_SUITE_P(DenseModels, DenseStepViewTest, ::testing::ValuesIn(denseModels),
                         [](const ::testing::TestParamInfo<DenseModel>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(StepViewTest, APartHiddenFromTheStartViewIsSeenFromAnother) {
    // One part a step. A red unit box whose two sides toward the start
    // camera the grey boxes of earlier steps hide: the start view shows
    // only its top.
    ClearModel();
    const int around[3][2] = {{8, 9}, {8, 10}, {9, 9}};
    for (const auto& cell : around) PlaceBlock(Block::Make(0, 0, 4, cell[0], cell[1], 0));
    PlaceBlock(Block::Make(0, 0, 0, 9, 10, 0));
    plan.Make(model, 1);
    ASSERT_EQ(plan.stepCount, 4);
    ASSERT_EQ(plan.Parts(3)[0].Colour(), 0) << "the red box comes last, after the boxes around it";
    ASSERT_TRUE(viewer.Begin(400, 300));
    StepView view{};
    for (std::int32_t step = 0; step < plan.stepCount; ++step) viewer.View(plan, step, view);
    EXPECT_NE(view.camera, 0);
    EXPECT_EQ(view.SeenCount(), 1);
    EXPECT_GE(view.camerasTried, 2);
    EXPECT_TRUE(view.zoomed);

    // The picture: the model so far, the new part's edges in the highlight
    // colour and around it the outline.
    OffscreenBitmap picture;
    ASSERT_TRUE(viewer.Draw(view.Shot(), picture));
    const std::vector<std::uint32_t> expected = OutlinedStep(model, view, 400, 300, 0, 3);
    EXPECT_TRUE(Canvas::PixelsOf(picture) == expected);
}

// Steps of a few parts and of several, seen unzoomed and zoomed, whole and
// partly hidden: each picture is the scene with the new parts marked and
// outlined around exactly the pixels they show, their own left as they are.
TEST_F(StepViewTest, TheNewPartsAreOutlinedAroundWhatThePictureShowsOfThem) {
    int zoomed = 0, unzoomed = 0;
    for (const bool house : {true, false}) {
        if (house) {
            BuildSmallHouseModel();
        } else {
            BuildRandomMixedModel();
        }
        plan.Make(model, house ? 3 : MaxPartsPerStep);
        ASSERT_TRUE(viewer.Begin(320, 240));
        for (std::int32_t step = 0; step < plan.stepCount; ++step) {
            StepView view{};
            viewer.View(plan, step, view);
            // The first few zoomed and unzoomed steps of each model.
            if ((view.zoomed ? zoomed : unzoomed) >= (house ? 3 : 6)) continue;
            SCOPED_TRACE(testing::Message() << (house ? "house" : "random") << ", step " << step);
            OffscreenBitmap picture;
            ASSERT_TRUE(viewer.Draw(view.Shot(), picture));
            const int level = plan.Level(step);
            const std::int32_t first = viewer.built.layers[level].count - plan.Size(step);
            EXPECT_TRUE(Canvas::PixelsOf(picture) == OutlinedStep(viewer.built, view, 320, 240, level, first));
            (view.zoomed ? zoomed : unzoomed) += 1;
        }
    }
    EXPECT_GT(zoomed, 0);
    EXPECT_GT(unzoomed, 0);
}

TEST_F(StepViewTest, AStepBuiltAfreshHasThePictureOfTheStepsInOrder) {
    BuildSmallHouseModel();
    plan.Make(model, 3);
    ASSERT_GT(plan.stepCount, 10);
    ASSERT_TRUE(viewer.Begin(320, 240));
    std::vector<StepShot> shots;
    std::vector<std::vector<std::uint32_t>> inOrder;
    for (std::int32_t step = 0; step < plan.stepCount; ++step) {
        StepView view{};
        viewer.View(plan, step, view);
        shots.push_back(view.Shot());
        const Projection again = shots.back().ProjectionOf(320, 240);
        EXPECT_TRUE(again.xFromX == view.projection.xFromX && again.xOrigin == view.projection.xOrigin &&
                    again.yFromZ == view.projection.yFromZ && again.yOrigin == view.projection.yOrigin &&
                    again.studWidth == view.projection.studWidth && again.quadrant == view.projection.quadrant)
            << "step " << step;
        for (std::int32_t k = 0; k < MaxPartsPerStep; ++k) {
            EXPECT_EQ(shots.back().Seen(k), k < view.partCount && view.seen[k]) << "step " << step << " part " << k;
        }
        OffscreenBitmap picture;
        ASSERT_TRUE(viewer.Draw(shots.back(), picture));
        inOrder.push_back(Canvas::PixelsOf(picture));
    }
    // Backwards, each step built afresh; and the shot's projection is the view's.
    for (std::int32_t step = plan.stepCount - 1; step >= 0; step -= 3) {
        viewer.Build(plan, step);
        OffscreenBitmap picture;
        ASSERT_TRUE(viewer.Draw(shots[step], picture));
        EXPECT_TRUE(Canvas::PixelsOf(picture) == inOrder[step]) << "step " << step;
    }
}

TEST_F(StepViewTest, TheCoverIsFramedOnTheWholeModel) {
    // The house's blocks, seen through the cover's shot, fill most of the
    // picture and stay inside it; a model that fills the baseplate is seen
    // about as the start view sees it, an empty one unzoomed.
    BuildSmallHouseModel();
    const StepShot cover = CoverShot(model, 800, 600);
    ASSERT_TRUE(cover.zoomed);
    EXPECT_EQ(cover.camera, 0);
    const Projection p = cover.ProjectionOf(800, 600);
    WindowPosition low{};
    const WindowPosition high = CornerBounds(model, p, low);
    EXPECT_GE(low.x, 0.0);
    EXPECT_GE(low.y, 0.0);
    EXPECT_LE(high.x, 800.0);
    EXPECT_LE(high.y, 600.0);
    EXPECT_TRUE(high.x - low.x >= 0.8 * 800 || high.y - low.y >= 0.8 * 600)
        << high.x - low.x << " x " << high.y - low.y;

    BuildUnitBoxModel();
    const StepShot full = CoverShot(model, 800, 600);
    EXPECT_TRUE(!full.zoomed || full.zoom < 1.25) << full.zoom;
    ClearModel();
    EXPECT_FALSE(CoverShot(model, 800, 600).zoomed);
}
