// The clipboard's group format: a group written and read back block for
// block, the bytes it is made of, and every kind of damaged or foreign
// clipboard refused with the group left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "file/clipboard_format.h"
#include "model/compile_shapes.h"
#include "model/model.h"

namespace {

class ClipboardFormatTest : public ::testing::Test {
protected:
    void SetUp() override { CompileShapes(); }

    static std::vector<std::uint8_t> Encoded(const BlockGroup& group) {
        static std::uint8_t bytes[MaxGroupFormatBytes];
        const std::size_t size = EncodeGroup(group, bytes, sizeof bytes);
        return std::vector<std::uint8_t>(bytes, bytes + size);
    }

    static void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

    BlockGroup group{};
    BlockGroup decoded{};
};

TEST_F(ClipboardFormatTest, AGroupOfEveryShapeTurnAndColourComesBackBlockForBlock) {
    std::vector<Block> blocks;
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            // A column of cells 4 wide per shape, one level per turn, away
            // from the corner so that the group's corner is not at 0.
            blocks.push_back(Block::Make(shape, rotation, (shape + rotation) % BlockColourCount, 3 + 4 * (shape % 7),
                                         2 + 4 * (shape / 7), 5 + rotation));
        }
    }
    group.TakeBlocks(blocks.data(), static_cast<std::int32_t>(blocks.size()));
    ASSERT_EQ(group.count, 68);
    const std::vector<std::uint8_t> bytes = Encoded(group);
    ASSERT_EQ(bytes.size(), GroupFormatHeaderBytes + 4 * 68);
    EXPECT_EQ(std::memcmp(bytes.data(), "VGRP\x01\x00\x00\x00\x44\x00\x00\x00", 12), 0);
    // The first block, a box 1 x 1 in turn 0 and colour 0, at the group's corner
    // along x and y, on its lowest level.
    EXPECT_EQ(bytes[12] | bytes[13] << 8 | bytes[14] << 16 | bytes[15] << 24, 0);

    decoded.count = 7;
    ASSERT_EQ(DecodeGroup(bytes.data(), bytes.size(), decoded), nullptr);
    ASSERT_EQ(decoded.count, group.count);
    EXPECT_EQ(decoded.sizeX, group.sizeX);
    EXPECT_EQ(decoded.sizeY, group.sizeY);
    EXPECT_EQ(decoded.levels, 4);
    for (int k = 0; k < group.count; ++k) {
        EXPECT_EQ(std::memcmp(&decoded.blocks[k], &group.blocks[k], sizeof(GroupBlock)), 0) << k;
        EXPECT_EQ(AbsoluteBlock(decoded.blocks[k], 3, 2, 5), blocks[static_cast<std::size_t>(k)]) << k;
    }
    // More bytes than the count needs are left alone.
    std::vector<std::uint8_t> longer = bytes;
    longer.resize(bytes.size() + 9, 0xEE);
    EXPECT_EQ(DecodeGroup(longer.data(), longer.size(), decoded), nullptr);
    EXPECT_EQ(decoded.count, 68);
}

TEST_F(ClipboardFormatTest, DamagedAndForeignClipboardsAreRefusedAndLeaveTheGroupAsItWas) {
    const Block two[2] = {Block::Make(2, 0, 1, 0, 0, 0), Block::Make(0, 0, 2, 1, 1, 1)};
    group.TakeBlocks(two, 2);
    const std::vector<std::uint8_t> good = Encoded(group);
    ASSERT_EQ(good.size(), 20u);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, ClipboardTooShort});
    cases.push_back({"half a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 6), ClipboardTooShort});
    cases.push_back({"one block short", std::vector<std::uint8_t>(good.begin(), good.end() - 4), ClipboardTooShort});
    cases.push_back({"a byte short", std::vector<std::uint8_t>(good.begin(), good.end() - 1), ClipboardTooShort});
    std::vector<std::uint8_t> b = good;
    b[0] = 'W';
    cases.push_back({"another kind", b, ClipboardNotAGroup});
    b = good;
    Put32(b, 4, 2);
    cases.push_back({"another version", b, ClipboardNotAGroup});
    b = good;
    Put32(b, 8, 0);
    cases.push_back({"no blocks", b, ClipboardNotAGroup});
    b = good;
    Put32(b, 8, LevelCount * MaxLevelBlocks + 1);
    cases.push_back({"more blocks than a model", b, ClipboardTooManyBlocks});
    b = good;
    Put32(b, 8, 0xFFFFFFFFu);
    cases.push_back({"a count that overflows", b, ClipboardTooManyBlocks});
    const std::uint32_t outOfRange[] = {
        Block::Make(17, 0, 0, 0, 0, 0).bits,               // no such shape
        Block::Make(2, 0, 5, 0, 0, 0).bits,                // no such colour
        Block::Make(4, 0, 0, 29, 0, 0).bits,               // a box 4 x 2 past the baseplate's edge
        Block::Make(1, 0, 0, 0, 31, 0).bits,               // a box 1 x 2 past the far edge
        Block::Make(0, 0, 0, 1, 1, 0).bits | 0x01000000u,  // high bits set
        Block::Make(0, 0, 0, 1, 0, 0).bits,                // in a cell of the box 2 x 2
    };
    for (std::uint32_t bits : outOfRange) {
        b = good;
        Put32(b, 16, bits);
        cases.push_back({"a block that cannot be", b, ClipboardBlockOutOfRange});
    }
    b = good;
    Put32(b, 12, Block::Make(2, 0, 1, 3, 3, 1).bits);  // nothing left at the corner
    cases.push_back({"not from the lowest corner", b, ClipboardBlockOutOfRange});

    decoded = group;
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeGroup(c.bytes.data(), c.bytes.size(), decoded), c.message) << c.what;
        EXPECT_EQ(decoded.count, 2) << c.what;
        EXPECT_EQ(std::memcmp(decoded.blocks, group.blocks, 2 * sizeof(GroupBlock)), 0) << c.what;
    }

    // An empty group, and one that does not fit, encode to nothing.
    BlockGroup none{};
    EXPECT_EQ(Encoded(none).size(), 0u);
    std::uint8_t small[19];
    EXPECT_EQ(EncodeGroup(group, small, sizeof small), 0u);
}

}  // namespace
