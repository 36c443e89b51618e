// Undo and redo of one block on a full level: 1024 unit boxes in shuffled
// list order on level 1, over a full level 0. The step is either the
// placement of the level's last block or the removal of the first one in its
// list (which renumbers every other); each iteration undoes and redoes it,
// draw orders included.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <utility>

#include "model/compile_shapes.h"
#include "model/draw_order.h"
#include "model/model.h"
#include "model/placement.h"
#include "support/test_history.h"

namespace {

constexpr int UnitBox = 0;  // shape 0: box 1 x 1

void FillShuffled(int level, std::uint32_t seed) {
    int cells[MaxLevelBlocks];
    for (int i = 0; i < MaxLevelBlocks; ++i) cells[i] = i;
    std::mt19937 random(seed);
    for (int i = MaxLevelBlocks - 1; i > 0; --i) {
        std::swap(cells[i], cells[random() % static_cast<std::uint32_t>(i + 1)]);
    }
    for (int i = 0; i < MaxLevelBlocks; ++i) {
        const Block block = Block::Make(UnitBox, i % 4, i % 5, cells[i] % GridSize, cells[i] / GridSize, level);
        AppendBlock(model.layers[level], block, 1, 1);
    }
}

void UndoAndRedoOnFullLevel(benchmark::State& state) {
    static bool compiled = false;
    if (!compiled) CompileShapes();
    compiled = true;
    const bool removal = state.range(0) == 1;

    ClearModel();
    FillShuffled(0, 3);
    FillShuffled(1, 5);
    ModelLayer& layer = model.layers[1];
    const Block first = layer.blocks[0];
    const Block last = layer.blocks[MaxLevelBlocks - 1];
    if (!removal) DeleteBlock(layer, MaxLevelBlocks);
    RebuildAllDrawOrders();
    EditHistory& history = TestHistory();
    history.Clear();
    const bool recorded =
        removal ? history.RemoveAndRecord(first.X(), first.Y(), 1, 1, 1) : history.PlaceAndRecord(last);
    if (!recorded) {
        state.SkipWithError("the step was refused");
        return;
    }
    static ModelLayer after;
    std::memcpy(&after, &layer, sizeof layer);

    for (auto _ : state) {
        if (!history.Undo() || !history.Redo()) {
            state.SkipWithError("undo or redo was refused");
            return;
        }
        benchmark::DoNotOptimize(layer.drawOrders);
    }
    if (std::memcmp(&after, &layer, sizeof layer) != 0) state.SkipWithError("the level did not come back");
}
BENCHMARK(UndoAndRedoOnFullLevel)->ArgName("removal")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
