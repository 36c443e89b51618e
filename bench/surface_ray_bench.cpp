// One cast of the viewing ray into the model, as one mouse move in the aim
// at surface mode makes it, at 1,024 pointers over the model's picture in a
// 1600 x 1000 view seen from above, at a slant and nearly level. Models: full (a unit box on
// every cell of every level), typical (2,000 blocks of every shape), ridges
// (the baseplate covered with 4 x 2 ridges, whose boxes a low ray crosses
// without meeting them) and empty (every ray walks the whole model). For
// comparison, the slow search of every face of every block on the full model.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "model/compile_shapes.h"
#include "model/model.h"
#include "model/placement.h"
#include "render/surface_ray.h"
#include "support/surface_reference.h"
#include "support/test_models.h"

namespace {

enum ModelKind { Full, Typical, Ridges, Empty };

constexpr int ViewWidth = 1600;
constexpr int ViewHeight = 1000;
constexpr int PointerCount = 1024;
constexpr int RidgeShape = 10;  // ridge 4 x 2

void FillModel(ModelKind kind) {
    static bool compiled = false;
    if (!compiled) CompileShapes();
    compiled = true;
    ClearModel();
    if (kind == Full) {
        BuildUnitBoxModel();
    } else if (kind == Typical) {
        BuildTypicalModel();
    } else if (kind == Ridges) {
        for (int x = 0; x < GridSize; x += 4) {
            for (int y = 0; y < GridSize; y += 2) PlaceBlock(Block::Make(RidgeShape, 0, 1, x, y, 0));
        }
    }
}

// Pointers over the model's picture: where random points of its box project.
void Pointers(const Projection& projection, WindowPoint* pointers) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> side(0.0, GridSize);
    std::uniform_real_distribution<double> height(0.0, LevelCount);
    for (int k = 0; k < PointerCount; ++k) {
        const double x = side(random);
        const double y = side(random);
        pointers[k] = ProjectPoint(projection, x, y, height(random));
    }
}

void CastIntoModel(benchmark::State& state) {
    FillModel(static_cast<ModelKind>(state.range(0)));
    const Projection projection =
        BuildProjection({15, static_cast<std::int32_t>(state.range(1))}, {32, 32, 18}, ViewWidth, ViewHeight);
    WindowPoint pointers[PointerCount];
    Pointers(projection, pointers);
    int k = 0;
    std::int64_t blockHits = 0;
    for (auto _ : state) {
        SurfaceHit hit{};
        CastSurfaceRay(model, projection, pointers[k], hit);
        benchmark::DoNotOptimize(hit);
        if (hit.kind == SurfaceKind::BlockFace) ++blockHits;
        k = (k + 1) % PointerCount;
    }
    state.counters["block_hits"] =
        benchmark::Counter(static_cast<double>(blockHits) / static_cast<double>(state.iterations()));
}
BENCHMARK(CastIntoModel)
    ->ArgNames({"model", "elevation"})
    ->ArgsProduct({{Full, Typical, Ridges, Empty}, {5, 45, 90}})
    ->Unit(benchmark::kMicrosecond);

void SlowSearchOfFullModel(benchmark::State& state) {
    FillModel(Full);
    const ViewAngles angles{15, 45};
    const Projection projection = BuildProjection(angles, {32, 32, 18}, ViewWidth, ViewHeight);
    const Vector d = DirectionOfAngles(angles);
    const Vector view{d.x, d.y, d.z / 1.5};  // in model coordinates, where a level is 1.5 cells high
    WindowPoint pointers[PointerCount];
    Pointers(projection, pointers);
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface_reference::FacesUnder(projection, pointers[k], view, 1e-6));
        k = (k + 1) % PointerCount;
    }
}
BENCHMARK(SlowSearchOfFullModel)->Unit(benchmark::kMillisecond);

}  // namespace
