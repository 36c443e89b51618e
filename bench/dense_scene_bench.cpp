// The whole scene as a camera turn redraws it, for the dense models from
// each of the twelve test views: on a 4K screen's view (3840 x 2160) with
// 1, 2, 4 and 8 threads drawing its bands, and, for the full model, on the
// largest view of a 1600 x 1000 screen with one. Each figure stands beside
// a memset of the same surface, the floor of writing every pixel once: the
// Memset benchmarks time it on their own, and every scene benchmark times
// it again before its runs and reports its own time as a multiple of it
// (xMemset).
//
// Medians of five repetitions; the figures of more than one thread mean
// something only with as many cores to run on (scripts/run-benchmarks with
// VIMO_BENCH_CORES).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "model/model.h"
#include "render/colour_scheme.h"
#include "render/scene.h"
#include "support/test_models.h"
#include "support/test_views.h"
#include "view_image.h"

namespace {

struct Size {
    std::int32_t width;
    std::int32_t height;
};

constexpr Size Screen4K{3840, 2160};
constexpr Size LargestSmallView{1600, 1000};

// Seconds of one memset of the image's pixels: the median of a few, after
// one that brings the pages in.
double MemsetSeconds(const ViewImage& image) {
    std::size_t bytes = 0;
    std::uint8_t* bits = image.Bits(bytes);
    constexpr int Runs = 15;
    double seconds[Runs];
    std::memset(bits, 0, bytes);
    for (double& s : seconds) {
        const auto start = std::chrono::steady_clock::now();
        std::memset(bits, 0x5A, bytes);
        benchmark::ClobberMemory();
        s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::nth_element(seconds, seconds + Runs / 2, seconds + Runs);
    return seconds[Runs / 2];
}

void Memset(benchmark::State& state, Size size) {
    ViewImage image(size.width, size.height);
    std::size_t bytes = 0;
    std::uint8_t* bits = image.Bits(bytes);
    int value = 0;
    for (auto _ : state) {
        std::memset(bits, ++value & 0xFF, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void DrawDenseScene(benchmark::State& state, const DenseModel& dense, Size size, ViewAngles camera, int threads) {
    PrepareShapes();
    dense.build();
    ColourScheme scheme;
    RebuildColourScheme(scheme, ViewAngles{30, 60});
    const Projection projection = BuildProjection(camera, Vector{32.0, 32.0, 18.0}, size.width, size.height);
    const BuildCursor cursor = MiddleCursor(size.width, size.height);
    ViewImage image(size.width, size.height);
    const double memset = MemsetSeconds(image);
    SceneState scene{};
    scene.workers.SetThreads(threads);
    for (auto _ : state) {
        DrawScene(model, projection, image.target, scheme, &cursor, scene);
        benchmark::ClobberMemory();
    }
    state.counters["memset_ms"] = memset * 1000.0;
    // The time of one run over the memset's: rate of the memset's seconds, inverted.
    state.counters["xMemset"] =
        benchmark::Counter(memset, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["blocks"] = TotalBlockCount();
    state.counters["threads"] = threads;
}

std::string SizeName(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

void Register(const DenseModel& dense, Size size, int threads) {
    for (const ViewAngles& camera : testViews) {
        const std::string name = std::string("DrawScene/") + dense.name + "/" + SizeName(size) + "/" +
                                 std::to_string(camera.azimuth) + "," + std::to_string(camera.elevation) +
                                 "/threads:" + std::to_string(threads);
        benchmark::RegisterBenchmark(name.c_str(), DrawDenseScene, dense, size, camera, threads)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
}

const bool registered = [] {
    for (const Size size : {Screen4K, LargestSmallView}) {
        benchmark::RegisterBenchmark(("Memset/" + SizeName(size)).c_str(), Memset, size)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    for (const DenseModel& dense : denseModels) {
        for (const int threads : {1, 2, 4, 8}) Register(dense, Screen4K, threads);
    }
    Register(denseModels[0], LargestSmallView, 1);
    return true;
}();

}  // namespace
