// Operations on groups of blocks on the full model (16,384 unit boxes):
// a paste of 1,000 blocks into its top four levels, cleared for it, and the
// undo of that paste (each should take less than 5 ms, limit_ms); selecting
// every block (less than 1 ms); and the scene with every block selected
// against the same scene without a selection on a 4K screen's view, whose
// ratio (xUnmarked) should stay under 1.5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "model/block_group.h"
#include "model/group_edit.h"
#include "model/model.h"
#include "model/placement.h"
#include "model/selection.h"
#include "render/colour_scheme.h"
#include "render/scene.h"
#include "support/test_history.h"
#include "support/test_models.h"
#include "view_image.h"

namespace {

constexpr int TopLevelsCleared = 4;
constexpr int GroupLevels = 4;
constexpr int GroupSizeX = 25;
constexpr int GroupSizeY = 10;  // 25 x 10 x 4 = 1,000 blocks

// The full model without its top four levels, and the group of 1,000
// unit boxes in all colours and turns that is pasted on top of it.
void PrepareFullModelAndGroup(BlockGroup& group) {
    PrepareShapes();
    BuildUnitBoxModel();
    for (int level = LevelCount - TopLevelsCleared; level < LevelCount; ++level) model.layers[level].count = 0;
    for (int level = LevelCount - TopLevelsCleared; level < LevelCount; ++level) {
        for (auto& column : model.layers[level].grid) {
            for (std::uint16_t& number : column) number = 0;
        }
    }
    TestHistory().Clear();
    static Block blocks[GroupSizeX * GroupSizeY * GroupLevels];
    int n = 0;
    for (int level = 0; level < GroupLevels; ++level) {
        for (int y = 0; y < GroupSizeY; ++y) {
            for (int x = 0; x < GroupSizeX; ++x, ++n) blocks[n] = Block::Make(0, n % 4, n % 5, x, y, level);
        }
    }
    group.TakeBlocks(blocks, n);
}

constexpr int PasteX = 3;
constexpr int PasteY = 11;
constexpr int PasteLevel = LevelCount - TopLevelsCleared;

void Paste(const BlockGroup& group, benchmark::State& state) {
    static Block placed[MaxGroupBlocks];
    if (PlaceGroup(TestHistory(), group, PasteX, PasteY, PasteLevel, LevelCount, placed).Refused()) {
        state.SkipWithError("the paste was refused");
    }
}

void PasteThousandBlocksOnFullModel(benchmark::State& state) {
    static BlockGroup group;
    PrepareFullModelAndGroup(group);
    for (auto _ : state) {
        Paste(group, state);
        state.PauseTiming();
        if (!TestHistory().Undo()) state.SkipWithError("the undo was refused");
        state.ResumeTiming();
    }
    state.counters["blocks"] = group.count;
    state.counters["limit_ms"] = 5;
}
BENCHMARK(PasteThousandBlocksOnFullModel)->Unit(benchmark::kMillisecond);

void UndoPasteOfThousandBlocksOnFullModel(benchmark::State& state) {
    static BlockGroup group;
    PrepareFullModelAndGroup(group);
    for (auto _ : state) {
        state.PauseTiming();
        Paste(group, state);
        state.ResumeTiming();
        if (!TestHistory().Undo()) state.SkipWithError("the undo was refused");
    }
    state.counters["blocks"] = group.count;
    state.counters["limit_ms"] = 5;
}
BENCHMARK(UndoPasteOfThousandBlocksOnFullModel)->Unit(benchmark::kMillisecond);

void SelectAllOfFullModel(benchmark::State& state) {
    PrepareShapes();
    BuildUnitBoxModel();
    static Selection selection;
    for (auto _ : state) {
        selection.SelectAll(model, LevelCount);
        benchmark::DoNotOptimize(selection.count);
    }
    state.counters["blocks"] = selection.count;
    state.counters["limit_ms"] = 1;
}
BENCHMARK(SelectAllOfFullModel)->Unit(benchmark::kMicrosecond);

constexpr std::int32_t Width4K = 3840;
constexpr std::int32_t Height4K = 2160;

// Seconds of one scene without a selection: the median of a few.
double UnmarkedSeconds(const Projection& projection, ViewImage& image, const ColourScheme& scheme,
                       const BuildCursor& cursor, SceneState& scene) {
    constexpr int Runs = 5;
    double seconds[Runs];
    for (double& s : seconds) {
        const auto start = std::chrono::steady_clock::now();
        DrawScene(model, projection, image.target, scheme, &cursor, scene);
        benchmark::ClobberMemory();
        s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::nth_element(seconds, seconds + Runs / 2, seconds + Runs);
    return seconds[Runs / 2];
}

void DrawFullSceneAllSelected(benchmark::State& state, ViewAngles camera) {
    PrepareShapes();
    BuildUnitBoxModel();
    ColourScheme scheme;
    RebuildColourScheme(scheme, ViewAngles{30, 60});
    const Projection projection = BuildProjection(camera, Vector{32.0, 32.0, 18.0}, Width4K, Height4K);
    const BuildCursor cursor = MiddleCursor(Width4K, Height4K);
    ViewImage image(Width4K, Height4K);
    static SceneState scene{};
    static Selection selection;
    selection.SelectAll(model, LevelCount);
    const double unmarked = UnmarkedSeconds(projection, image, scheme, cursor, scene);
    for (auto _ : state) {
        DrawScene(model, projection, image.target, scheme, &cursor, scene, LevelCount, &selection);
        benchmark::ClobberMemory();
    }
    state.counters["selected"] = selection.count;
    state.counters["unmarked_ms"] = unmarked * 1000.0;
    state.counters["xUnmarked"] =
        benchmark::Counter(unmarked, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["limit_x"] = 1.5;
}

const bool registered = [] {
    for (const ViewAngles camera :
         {ViewAngles{30, 45}, ViewAngles{120, 45}, ViewAngles{210, 45}, ViewAngles{300, 45}, ViewAngles{30, 80}}) {
        const std::string name = "DrawSceneAllSelected/full/3840x2160/" + std::to_string(camera.azimuth) + "," +
                                 std::to_string(camera.elevation);
        benchmark::RegisterBenchmark(name.c_str(), DrawFullSceneAllSelected, camera)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    return true;
}();

}  // namespace
