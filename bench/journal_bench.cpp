// The edit journal's cost per step: one step appended to the journal file
// and flushed to the disk (fsync), timed one by one over 1,000 steps, with
// the median and the worst reported. The journal lies on the machine's disk
// in the temp folder (or the folder VIMO_BENCH_JOURNAL_FOLDER names), over
// the typical model of 2,000 blocks. A step puts in, then takes out again,
// one block (as a click does) or a group of 1,024 (as a group's paste does).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "journal/edit_journal.h"
#include "model/compile_shapes.h"
#include "model/model.h"
#include "support/test_models.h"

namespace {

void JournalStepAppendAndFlush(benchmark::State& state) {
    CompileShapes();
    BuildTypicalModel();
    const char* chosen = std::getenv("VIMO_BENCH_JOURNAL_FOLDER");
    const std::filesystem::path folder =
        chosen != nullptr ? std::filesystem::path(chosen)
                          : std::filesystem::temp_directory_path() / ("vimo-journal-bench-" + std::to_string(getpid()));
    static EditJournal journal;
    journal.UseFolder(folder.string().c_str());
    journal.NewBase("");

    // Blocks on the free top level, each at the end of its list.
    const auto blocks = static_cast<std::int32_t>(state.range(0));
    static PlacedBlock group[MaxLevelBlocks];
    for (std::int32_t k = 0; k < blocks; ++k) {
        group[k] = PlacedBlock{Block::Make(0, 0, k % 5, k % GridSize, k / GridSize, LevelCount - 1),
                               static_cast<std::uint16_t>(k)};
    }
    // Taken away again last first, each from the end of the list.
    static PlacedBlock reversed[MaxLevelBlocks];
    for (std::int32_t k = 0; k < blocks; ++k) reversed[k] = group[blocks - 1 - k];
    const StepChange put{nullptr, 0, group, blocks, false};
    const StepChange take{reversed, blocks, nullptr, 0, true};
    journal.OnStepApplied(take);  // begins the journal; the model as it stands is its base

    std::vector<double> times;
    times.reserve(1000);
    bool putting = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        journal.OnStepApplied(putting ? put : take);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e6);
        putting = !putting;
    }
    if (journal.missesSteps || !journal.IsOpen()) state.SkipWithError("a step did not reach the journal");
    journal.End();
    std::filesystem::remove_all(folder);

    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["bytes_per_step"] = static_cast<double>(8 + 14 + 6 * blocks);
}
BENCHMARK(JournalStepAppendAndFlush)
    ->ArgName("blocks")
    ->Arg(1)
    ->Arg(MaxLevelBlocks)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
