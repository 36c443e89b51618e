// The work of the building steps, step by step, on one thread: cutting the
// model into steps, then for each step choosing its view (for each camera
// tried, and for the zoom, a picture of which block drew each pixel, where
// the new parts are), drawing its picture and writing it as a PNG file in
// memory. Beside each step the test draws the model as built so far once
// more at the picture's size, as DrawScene draws a view: xRender is the
// steps' work over those renders, added up over all steps, and limit_x the
// mean of k + 2 for k the cameras tried, which xRender should stay under.
// png_kb is the mean size of a step's picture; cameras the mean of k;
// view_ms, draw_ms and png_ms the means of a step's three parts of work.
//
// On the random model (about 320 steps) and the full model (2,048 steps of
// 8 parts).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "export/building_steps.h"
#include "model/model.h"
#include "png/png_file.h"
#include "render/colour_scheme.h"
#include "render/scene.h"
#include "steps/step_plan.h"
#include "steps/step_view.h"
#include "support/test_models.h"
#include "view_image.h"

namespace {

// Large records: in static storage.
StepPlan plan;
StepViewer viewer;
PngWriter png;
SceneState renderScene;

struct CountedOutput : PngOutput {
    std::uint64_t bytes = 0;
    bool Put(const std::uint8_t*, std::size_t size) override {
        bytes += size;
        return true;
    }
};

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StepsOfModel(benchmark::State& state, void (*build)()) {
    PrepareShapes();
    build();
    viewer.scene.workers.SetThreads(1);
    renderScene.workers.SetThreads(1);
    ColourScheme scheme;
    RebuildColourScheme(scheme, StepLight(stepCameras[0]));
    ViewImage image(StepPictureWidth, StepPictureHeight);
    double work = 0.0, renders = 0.0, viewing = 0.0, drawing = 0.0, writing = 0.0;
    std::int64_t cameras = 0, steps = 0;
    std::uint64_t pngBytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        plan.Make(model, DefaultPartsPerStep);
        if (!viewer.Begin(StepPictureWidth, StepPictureHeight)) {
            state.SkipWithError("no pictures");
            break;
        }
        double iteration = Since(start);
        for (std::int32_t step = 0; step < plan.stepCount; ++step) {
            const auto began = std::chrono::steady_clock::now();
            StepView view{};
            viewer.View(plan, step, view);
            const auto viewed = std::chrono::steady_clock::now();
            OffscreenBitmap picture;
            CountedOutput out;
            bool drawn = viewer.Draw(view.Shot(), picture);
            const auto pictured = std::chrono::steady_clock::now();
            drawn = drawn && png.Write(picture.bitmap, out);
            iteration += Since(began);
            viewing += std::chrono::duration<double>(viewed - began).count();
            drawing += std::chrono::duration<double>(pictured - viewed).count();
            writing += Since(pictured);
            if (!drawn) {
                state.SkipWithError("a step's picture failed");
                break;
            }
            const auto rendered = std::chrono::steady_clock::now();
            DrawScene(viewer.built, view.projection, image.target, scheme, nullptr, renderScene);
            renders += Since(rendered);
            cameras += view.camerasTried;
            pngBytes += out.bytes;
            ++steps;
        }
        state.SetIterationTime(iteration);
        work += iteration;
    }
    if (steps == 0) return;
    state.counters["steps"] = static_cast<double>(plan.stepCount);
    state.counters["step_ms"] = work * 1000.0 / static_cast<double>(steps);
    state.counters["view_ms"] = viewing * 1000.0 / static_cast<double>(steps);
    state.counters["draw_ms"] = drawing * 1000.0 / static_cast<double>(steps);
    state.counters["png_ms"] = writing * 1000.0 / static_cast<double>(steps);
    state.counters["render_ms"] = renders * 1000.0 / static_cast<double>(steps);
    state.counters["xRender"] = work / renders;
    state.counters["cameras"] = static_cast<double>(cameras) / static_cast<double>(steps);
    state.counters["limit_x"] = static_cast<double>(cameras + 2 * steps) / static_cast<double>(steps);
    state.counters["png_kb"] = static_cast<double>(pngBytes) / 1024.0 / static_cast<double>(steps);
}

BENCHMARK_CAPTURE(StepsOfModel, random, BuildRandomMixedModel)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(StepsOfModel, full, BuildUnitBoxModel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
