// The largest model stays instant: draw orders beside the pairwise scan, and
// one re-render of the view as a mouse move causes it.
//
// Each draw-order benchmark times the production code in its loop and then
// times the pairwise scan on the same level, reporting both and their ratio
// (literal_ms, speedup), so one run shows the gain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

#include "../tests/model/literal_draw_order.h"
#include "app/build_cursor.h"
#include "model/draw_order.h"
#include "model/model.h"
#include "model/placement.h"
#include "render/colour_scheme.h"
#include "render/scene.h"

namespace {

enum Arrangement { Rows, Reverse, Shuffled, Mixed };

constexpr int UnitBox = 0;  // shape 0: box 1 x 1

std::uint32_t Next(std::mt19937& random, std::uint32_t bound) { return random() % bound; }

void AppendIfFree(ModelLayer& layer, Block block) {
    const CellExtents e = BlockExtents(block);
    if (block.X() + e.x > GridSize || block.Y() + e.y > GridSize || layer.count >= MaxLevelBlocks) return;
    for (int i = 0; i < e.x; ++i) {
        for (int j = 0; j < e.y; ++j) {
            if (layer.grid[block.X() + i][block.Y() + j] != 0) return;
        }
    }
    AppendBlock(layer, block, e.x, e.y);
}

// A full level of unit boxes in the list order given, or a dense level of
// every shape and rotation.
void FillLevel(ModelLayer& layer, int level, Arrangement arrangement, std::uint32_t seed) {
    std::memset(&layer, 0, sizeof layer);
    std::mt19937 random(seed);
    if (arrangement == Mixed) {
        for (int a = 0; a < 6000; ++a) {
            AppendIfFree(layer,
                         Block::Make(static_cast<int>(Next(random, ShapeCount)), static_cast<int>(Next(random, 4)),
                                     static_cast<int>(Next(random, 5)), static_cast<int>(Next(random, GridSize)),
                                     static_cast<int>(Next(random, GridSize)), level));
        }
        return;
    }
    int cells[MaxLevelBlocks];
    for (int i = 0; i < MaxLevelBlocks; ++i) cells[i] = arrangement == Reverse ? MaxLevelBlocks - 1 - i : i;
    if (arrangement == Shuffled) {
        for (int i = MaxLevelBlocks - 1; i > 0; --i) std::swap(cells[i], cells[Next(random, i + 1)]);
    }
    for (int i = 0; i < MaxLevelBlocks; ++i) {
        const int cell = cells[i];
        AppendBlock(layer, Block::Make(UnitBox, i % 4, i % 5, cell % GridSize, cell / GridSize, level), 1, 1);
    }
}

// Every level covered, the levels' list orders taking turns.
void FillFullModel() {
    ClearModel();
    for (int level = 0; level < LevelCount; ++level) {
        FillLevel(model.layers[level], level, static_cast<Arrangement>(level % 3), 100 + level);
    }
}

template <typename Work>
double Milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Times the pairwise scan once after the loop and reports it beside the loop's time.
template <typename Work>
void ReportLiteral(benchmark::State& state, double fastMilliseconds, Work literalWork) {
    const double literalMilliseconds = Milliseconds(literalWork);
    state.counters["literal_ms"] = literalMilliseconds;
    state.counters["speedup"] = literalMilliseconds / fastMilliseconds;
}

void PrepareShapes() {
    static bool compiled = false;
    if (!compiled) CompileShapes();
    compiled = true;
}

ModelLayer benchLayer;
std::uint16_t benchOrder[MaxLevelBlocks];

void BuildDrawOrderOfFullLevel(benchmark::State& state) {
    PrepareShapes();
    const auto arrangement = static_cast<Arrangement>(state.range(0));
    const int quadrant = static_cast<int>(state.range(1));
    FillLevel(benchLayer, 0, arrangement, 7);
    double total = 0;
    for (auto _ : state) {
        total += Milliseconds([&] { BuildDrawOrder(benchLayer, benchOrder, quadrant); });
        benchmark::DoNotOptimize(benchOrder);
    }
    ReportLiteral(state, total / static_cast<double>(state.iterations()),
                  [&] { literal::BuildDrawOrder(benchLayer, benchOrder, quadrant); });
}
BENCHMARK(BuildDrawOrderOfFullLevel)
    ->ArgNames({"list", "quadrant"})
    ->ArgsProduct({{Rows, Reverse, Shuffled}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

void RebuildDrawOrdersOfLevel(benchmark::State& state) {
    PrepareShapes();
    FillLevel(benchLayer, 0, static_cast<Arrangement>(state.range(0)), 7);
    double total = 0;
    for (auto _ : state) {
        total += Milliseconds([&] { RebuildDrawOrders(benchLayer); });
        benchmark::DoNotOptimize(benchLayer.drawOrders);
    }
    state.counters["blocks"] = benchLayer.count;
    ReportLiteral(state, total / static_cast<double>(state.iterations()),
                  [&] { literal::RebuildDrawOrders(benchLayer); });
}
BENCHMARK(RebuildDrawOrdersOfLevel)->ArgName("list")->DenseRange(Rows, Mixed)->Unit(benchmark::kMicrosecond);

void RebuildAllDrawOrdersOfFullModel(benchmark::State& state) {
    PrepareShapes();
    FillFullModel();
    double total = 0;
    for (auto _ : state) {
        total += Milliseconds([] { RebuildAllDrawOrders(); });
        benchmark::DoNotOptimize(model.layers[0].drawOrders);
    }
    ReportLiteral(state, total / static_cast<double>(state.iterations()), [] {
        for (ModelLayer& layer : model.layers) literal::RebuildDrawOrders(layer);
    });
}
BENCHMARK(RebuildAllDrawOrdersOfFullModel)->Unit(benchmark::kMillisecond)->Iterations(20);

// A model of 2,000 blocks of every shape, placed under the placement rules
// level by level, each level thinner than the one below, as a user builds
// floors, walls and roofs.
void FillTypicalModel() {
    ClearModel();
    std::mt19937 random(2024);
    int placed = 0;
    for (int level = 0; level < LevelCount && placed < 2000; ++level) {
        for (int attempt = 0; attempt < 2000 && placed < 2000; ++attempt) {
            const int shape = static_cast<int>(Next(random, ShapeCount));
            const int rotation = static_cast<int>(Next(random, 4));
            const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
            const int x = static_cast<int>(Next(random, GridSize - e.x + 1));
            const int y = static_cast<int>(Next(random, GridSize - e.y + 1));
            if (!CanPlace(x, y, level, e.x, e.y)) continue;
            PlaceBlock(Block::Make(shape, rotation, static_cast<int>(Next(random, 5)), x, y, level));
            ++placed;
        }
    }
}

constexpr int ViewWidth = 1600;
constexpr int ViewHeight = 1000;

// The model view's image at its largest: a 32-bit surface in a memory device context.
struct ViewImage {
    gfx::Handle bitmap = nullptr;
    gfx::Handle previous = nullptr;
    DrawTarget target;

    ViewImage() {
        target.dc = gfx::CreateCompatibleDC(nullptr);
        bitmap = gfx::CreateCompatibleBitmap(target.dc, ViewWidth, ViewHeight);
        previous = gfx::SelectObject(target.dc, bitmap);
        target.width = ViewWidth;
        target.height = ViewHeight;
    }
    ~ViewImage() {
        gfx::SelectObject(target.dc, previous);
        target.Release();
        gfx::DeleteObject(bitmap);
    }
    ViewImage(const ViewImage&) = delete;
    ViewImage& operator=(const ViewImage&) = delete;
};

// One mouse move: the cursor has moved, so the whole scene is drawn again.
void DrawSceneForMouseMove(benchmark::State& state) {
    PrepareShapes();
    const bool full = state.range(0) == 1;
    if (full) {
        FillFullModel();
        RebuildAllDrawOrders();
    } else {
        FillTypicalModel();
    }
    ColourScheme scheme;
    RebuildColourScheme(scheme, ViewAngles{30, 60});
    const Projection projection = BuildProjection(ViewAngles{15, 45}, Vector{32.0, 32.0, 18.0}, ViewWidth, ViewHeight);
    BuildCursor cursor;
    cursor.shape = &blockShapes[2];
    cursor.colour = 2;
    cursor.hoverX = ViewWidth / 2;
    cursor.hoverY = ViewHeight / 2;
    cursor.cellX = 15;
    cursor.cellY = 15;
    cursor.extentX = blockShapes[2].extentX;
    cursor.extentY = blockShapes[2].extentY;
    cursor.level = StackHeightOver(15, 15, cursor.extentX, cursor.extentY);
    cursor.visible = true;

    ViewImage image;
    for (auto _ : state) {
        DrawScene(projection, image.target, scheme, &cursor);
        benchmark::ClobberMemory();
    }
    int levels = 0;
    for (const ModelLayer& layer : model.layers) levels += layer.count > 0 ? 1 : 0;
    state.counters["blocks"] = TotalBlockCount();
    state.counters["levels"] = levels;
}
BENCHMARK(DrawSceneForMouseMove)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
