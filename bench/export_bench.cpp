// The exports of the full model (16,384 blocks) as whole vimo-tool
// processes, as a user runs them: start, load the model file, write the
// export safely, exit. Each should take less than 100 ms (limit_ms); the
// building steps, of the random model (about 320 steps) and of the full
// model (2,048 steps), each a picture drawn, written as PNG and pushed onto
// the disk, less than LimitPerStepMs a step. ToolInfo, which only loads
// the file, shows what the start and the load take by themselves;
// ToolImport reads the full model's LDraw export back and saves it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file/model_file.h"
#include "model/compile_shapes.h"
#include "steps/step_plan.h"
#include "support/test_export_room.h"
#include "support/test_models.h"

extern char** environ;

namespace {

std::string Folder() {
    const char* temporary = std::getenv("TMPDIR");
    static const std::string folder =
        std::string(temporary != nullptr ? temporary : "/tmp") + "/vimo-bench-export-" + std::to_string(::getpid());
    return folder;
}

// A model saved as a file, and how many building steps it has.
struct ModelFile {
    std::string path;
    std::int32_t steps;
};

ModelFile SaveModel(const char* name, void (*build)()) {
    ::mkdir(Folder().c_str(), 0755);
    CompileShapes();
    build();
    const std::string file = Folder() + "/" + name + ".bmp";
    SaveModelFile(file.c_str(), ViewAngles{15, 45}, ViewAngles{30, 60}, TestExportRoom().writing);
    StepPlan& plan = TestExportRoom().steps.plan;
    plan.Make(model, DefaultPartsPerStep);
    return ModelFile{file, plan.stepCount};
}

const ModelFile& FullModel() {
    static const ModelFile saved = SaveModel("full", BuildUnitBoxModel);
    return saved;
}

const ModelFile& RandomModel() {
    static const ModelFile saved = SaveModel("random", BuildRandomMixedModel);
    return saved;
}

// Runs vimo-tool with the arguments, its output thrown away; its exit status.
int RunTool(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string tool = VIMO_TOOL_PATH;
    argv.push_back(tool.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunEach(benchmark::State& state, const std::vector<std::string>& arguments, double limitMs,
             const std::string& model = FullModel().path) {
    std::vector<std::string> full = arguments;
    full.insert(full.begin() + 1, model);
    for (auto _ : state) {
        if (RunTool(full) != 0) {
            state.SkipWithError("vimo-tool failed");
            break;
        }
    }
    state.counters["limit_ms"] = limitMs;
}

void ToolInfo(benchmark::State& state) { RunEach(state, {"info"}, 100); }
BENCHMARK(ToolInfo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void ToolExport(benchmark::State& state, const char* extension) {
    RunEach(state, {"export", Folder() + "/full." + extension}, 100);
}
BENCHMARK_CAPTURE(ToolExport, csv, "csv")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(ToolExport, xml, "xml")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(ToolExport, ldr, "ldr")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(ToolExport, stl, "stl")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(ToolExport, obj, "obj")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_CAPTURE(ToolExport, glb, "glb")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The full model's own LDraw export read back and saved as a Vimo model.
void ToolImport(benchmark::State& state) {
    const std::string ldr = Folder() + "/full-import.ldr";
    if (RunTool({"export", FullModel().path, ldr}) != 0) {
        state.SkipWithError("vimo-tool export failed");
        return;
    }
    const std::string imported = Folder() + "/imported.bmp";
    for (auto _ : state) {
        // An import never writes over a model: each run makes a new one.
        state.PauseTiming();
        std::remove(imported.c_str());
        state.ResumeTiming();
        if (RunTool({"import", ldr, imported}) != 0) {
            state.SkipWithError("vimo-tool import failed");
            break;
        }
    }
    state.counters["limit_ms"] = 100;
}
BENCHMARK(ToolImport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The building steps' limit, for each of its steps.
constexpr double LimitPerStepMs = 10.0;

void ToolSteps(benchmark::State& state, const char* name, const ModelFile& (*saved)()) {
    const std::string folder = Folder() + "/steps-" + name;
    ::mkdir(folder.c_str(), 0755);
    RunEach(state, {"steps", folder}, LimitPerStepMs * saved().steps, saved().path);
    state.counters["steps"] = saved().steps;
}
BENCHMARK_CAPTURE(ToolSteps, random, "random", RandomModel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(ToolSteps, full, "full", FullModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
