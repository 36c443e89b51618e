// The layout tests' set-up: shapes built, and the test models read through
// the import into targets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file/file_io.h"
#include "import/model_import.h"
#include "layout/brick_layout.h"
#include "layout/layout_figures.h"
#include "model/compile_shapes.h"
#include "model/placement.h"
#include "support/test_history.h"
#include "support/vox_files.h"

// Records of a megabyte and more, kept apart from the stack.
struct LayoutWork {
    VoxelImport import;
    BrickLayout layout;
    BrickLayout greedy;
    LayoutMeasure measure;
    LayoutTarget target;
};

inline LayoutWork& Work() {
    static LayoutWork work;
    return work;
}

// Reads a .vox file's bytes into target through the import's reader and
// cells; the reason when it fails, or the empty text.
inline std::string ReadVoxelTarget(const Bytes& bytes, LayoutTarget& target) {
    VoxelImport& import = Work().import;
    File file;
    OpenMemoryFile(bytes.data(), bytes.size(), file);
    const char* why = import.scene.Read(file);
    if (why == nullptr) why = import.cells.Make(import.scene, file, target);
    return why == nullptr ? std::string() : std::string(why);
}

// Every brick, put into the model level by level in the order laid, is
// one that the placing rules accept; each covers cells of the target
// (seen ones in their colour) or cells nobody sees, but for supports.
inline void ExpectBuildable(const BrickLayout& layout, const LayoutTarget& target) {
    ClearModel();
    int perLevel[LevelCount] = {};
    for (int level = 0; level < LevelCount; ++level) {
        for (std::int32_t k = 0; k < layout.count; ++k) {
            const LaidBrick& laid = layout.bricks[k];
            const Block b = laid.block;
            if (b.Level() != level) continue;
            const CellExtents e = BlockExtents(b);
            ASSERT_LE(b.Shape(), 4) << "a box";
            ASSERT_TRUE(CanPlace(b.X(), b.Y(), b.Level(), e.x, e.y)) << b.X() << "," << b.Y() << "," << b.Level();
            PlaceBlock(b);
            perLevel[level] += 1;
            for (int i = 0; i < e.x; ++i) {
                for (int j = 0; j < e.y; ++j) {
                    const int x = b.X() + i;
                    const int y = b.Y() + j;
                    if (laid.role == BrickRole::Support) {
                        EXPECT_FALSE(target.IsModel(level, x, y));
                    } else if (!target.IsModel(level, x, y)) {
                        EXPECT_TRUE(target.IsInside(level, x, y)) << "a seen cell added at " << x << "," << y;
                    } else if (!target.IsHidden(level, x, y)) {
                        EXPECT_EQ(b.Colour(), target.Colour(level, x, y)) << x << "," << y << "," << level;
                    }
                }
            }
        }
        EXPECT_LE(perLevel[level], MaxLevelBlocks);
    }
}

class LayoutTest : public ::testing::Test {
protected:
    EditHistory& history = TestHistory();

    void SetUp() override {
        history.ObserveModel();
        CompileShapes();
    }
};
