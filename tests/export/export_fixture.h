// Shared set-up of the export tests: freshly built shapes and an empty
// model, blocks placed by hand, and a writer's output read back as text,
// with the 32-bit values of a binary one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file/file_io.h"
#include "file/file_test_support.h"
#include "model/block.h"
#include "model/compile_shapes.h"
#include "model/model.h"
#include "model/placement.h"
#include "support/test_export_room.h"

// The 32-bit value at byte at of a binary file read back, on a machine of
// the files' byte order (little-endian).
inline std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

inline float F32(const std::string& bytes, std::size_t at) {
    float v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { CompileShapes(); }

    // Places the block as the program does (no rules asked), draw orders and all.
    static void Place(int shape, int rotation, int colour, int x, int y, int level) {
        PlaceBlock(Block::Make(shape, rotation, colour, x, y, level));
    }

    // What write puts into a new file (none of that name may be there yet),
    // read back whole.
    template <typename Write>
    std::string Written(Write write, const std::string& name = "out") {
        const std::string path = folder.File(name);
        std::remove(path.c_str());
        File file;
        EXPECT_EQ(CreateReplacementFile(path.c_str(), path.c_str(), file, TestExportRoom().writing.save.replacement),
                  ReplacementOutcome::Created);
        EXPECT_TRUE(write(file));
        EXPECT_TRUE(file.Close());
        const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
        return std::string(bytes.begin(), bytes.end());
    }

    ScratchFolder folder;
};
