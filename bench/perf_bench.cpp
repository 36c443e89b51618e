// One re-render of the model view as a mouse move causes it: the whole
// scene with the real colour scheme and a visible build cursor, into a
// 1600 x 1000 32-bit image, for a full model (every cell of every level
// covered) and a typical one of 2,000 blocks.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "model/compile_shapes.h"
#include "model/model.h"
#include "model/placement.h"
#include "render/build_cursor.h"
#include "render/colour_scheme.h"
#include "render/scene.h"
#include "support/test_models.h"
#include "view_image.h"

namespace {

constexpr int ViewWidth = 1600;
constexpr int ViewHeight = 1000;

// One mouse move: the cursor has moved, so the whole scene is drawn again.
void DrawSceneForMouseMove(benchmark::State& state) {
    PrepareShapes();
    const bool full = state.range(0) == 1;
    if (full) {
        BuildUnitBoxModel();
    } else {
        BuildTypicalModel();
    }
    ColourScheme scheme;
    RebuildColourScheme(scheme, ViewAngles{30, 60});
    const Projection projection = BuildProjection(ViewAngles{15, 45}, Vector{32.0, 32.0, 18.0}, ViewWidth, ViewHeight);
    const BuildCursor cursor = MiddleCursor(ViewWidth, ViewHeight);

    ViewImage image(ViewWidth, ViewHeight);
    SceneState scene{};
    for (auto _ : state) {
        DrawScene(model, projection, image.target, scheme, &cursor, scene);
        benchmark::ClobberMemory();
    }
    int levels = 0;
    for (const ModelLayer& layer : model.layers) levels += layer.count > 0 ? 1 : 0;
    state.counters["blocks"] = TotalBlockCount();
    state.counters["levels"] = levels;
}
BENCHMARK(DrawSceneForMouseMove)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
