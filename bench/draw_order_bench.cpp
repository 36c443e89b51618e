// Draw-order rebuilds of full levels: 1024 boxes 1 x 1 covering the whole
// baseplate, listed row by row, in reverse, or in a seeded random order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "catalogue/block_shapes.h"
#include "model/draw_order.h"
#include "model/model.h"

namespace {

enum ListOrder { RowOrder = 0, ReverseOrder = 1, RandomOrder = 2 };

// Fills one layer of the global model with a box 1 x 1 on every cell.
void FillLevel(int level, ListOrder listOrder, unsigned seed) {
    int cells[MaxLevelBlocks];
    for (int i = 0; i < MaxLevelBlocks; ++i) cells[i] = i;
    if (listOrder == ReverseOrder) std::reverse(cells, cells + MaxLevelBlocks);
    if (listOrder == RandomOrder) std::shuffle(cells, cells + MaxLevelBlocks, std::mt19937(seed));
    ModelLayer& layer = model.layers[level];
    std::memset(&layer, 0, sizeof layer);
    for (const int cell : cells) {
        const Block block = Block::Make(0, 0, 0, cell % GridSize, cell / GridSize, level);
        AppendBlock(layer, block, 1, 1);
    }
}

void PrepareLevel(benchmark::State& state) {
    CompileShapes();
    FillLevel(0, static_cast<ListOrder>(state.range(0)), 1234);
}

void BM_BuildDrawOrderFullLevel(benchmark::State& state) {
    PrepareLevel(state);
    ModelLayer& layer = model.layers[0];
    for (auto _ : state) {
        BuildDrawOrder(layer, layer.drawOrders[0], 0);
        benchmark::DoNotOptimize(layer.drawOrders[0][0]);
        benchmark::ClobberMemory();
    }
}

void BM_RebuildDrawOrdersFullLevel(benchmark::State& state) {
    PrepareLevel(state);
    ModelLayer& layer = model.layers[0];
    for (auto _ : state) {
        RebuildDrawOrders(layer);
        benchmark::DoNotOptimize(layer.drawOrders[3][0]);
        benchmark::ClobberMemory();
    }
}

void BM_RebuildAllDrawOrdersFullModel(benchmark::State& state) {
    CompileShapes();
    for (int level = 0; level < LevelCount; ++level) FillLevel(level, RandomOrder, 100u + level);
    for (auto _ : state) {
        RebuildAllDrawOrders();
        benchmark::DoNotOptimize(model.layers[15].drawOrders[3][0]);
        benchmark::ClobberMemory();
    }
}

void ListOrders(benchmark::internal::Benchmark* b) {
    b->ArgName("list")->Arg(RowOrder)->Arg(ReverseOrder)->Arg(RandomOrder)->Unit(benchmark::kMillisecond);
}

}  // namespace

// list = 0 row order, 1 reverse order, 2 seeded random order.
BENCHMARK(BM_BuildDrawOrderFullLevel)->Apply(ListOrders);
BENCHMARK(BM_RebuildDrawOrdersFullLevel)->Apply(ListOrders);
BENCHMARK(BM_RebuildAllDrawOrdersFullModel)->Unit(benchmark::kMillisecond);
