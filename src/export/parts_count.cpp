#include "export/parts_count.h"

void PartsCount::CountLevels(const Model& counted, int first, int last) {
    for (auto& shapeCounts : counts) {
        for (std::int32_t& count : shapeCounts) {
            count = 0;
        }
    }
    for (int level = first; level <= last && level < LevelCount; ++level) {
        const ModelLayer& layer = counted.layers[level];
        for (std::int32_t k = 0; k < layer.count; ++k) {
            const Block block = layer.blocks[k];
            if (block.Shape() < ShapeCount && block.Colour() < BlockColourCount) {
                ++counts[block.Shape()][block.Colour()];
            }
        }
    }
}

void PartsCount::CountBlocks(const Block* blocks, std::int32_t count) {
    for (auto& shapeCounts : counts) {
        for (std::int32_t& n : shapeCounts) n = 0;
    }
    for (std::int32_t k = 0; k < count; ++k) {
        if (blocks[k].Shape() < ShapeCount && blocks[k].Colour() < BlockColourCount) {
            ++counts[blocks[k].Shape()][blocks[k].Colour()];
        }
    }
}

std::int32_t PartsCount::Total() const {
    std::int32_t total = 0;
    for (const auto& shapeCounts : counts) {
        for (const std::int32_t count : shapeCounts) {
            total += count;
        }
    }
    return total;
}

std::int32_t PartsCount::Kinds() const {
    std::int32_t kinds = 0;
    for (const auto& shapeCounts : counts) {
        for (const std::int32_t count : shapeCounts) {
            kinds += count > 0 ? 1 : 0;
        }
    }
    return kinds;
}
