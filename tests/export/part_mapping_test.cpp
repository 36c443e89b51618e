// The mapping to real parts against the parts' facts: for every shape and
// turn, the placed LDraw part covers exactly the block's cells, its studs
// stand on the block's stud cells and its slopes fall the block's ways (for
// the nearest matches, the ways it has are among the block's); and the
// LDraw lines of a model made by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/ldraw_model.h"
#include "export/part_mapping.h"
#include "export_fixture.h"
#include "render/scene.h"
#include "steps/step_plan.h"
#include "support/test_export_room.h"
#include "support/test_models.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// A point of the part's frame where the placement puts it, in LDU.
std::pair<int, int> Placed(const LdrawPlacement& placement, int x, int z) {
    const auto& m = placement.matrix;
    return {m[0] * x + m[2] * z + placement.x, m[6] * x + m[8] * z + placement.z};
}

// The face class of a slope falling along (dx, dz) in LDraw, which is (dx, dy) in the model.
int SlopeClassOf(int dx, int dz) {
    if (dx < 0) return 5;
    if (dz > 0) return 6;
    if (dx > 0) return 7;
    return 8;
}

using ExportMapping = ExportTest;

}  // namespace

TEST_F(ExportMapping, EveryPartCoversItsBlocksCellsWithItsStudsAndSlopesInEveryTurn) {
    const int bx = 5, by = 7, level = 3;
    for (int s = 0; s < ShapeCount; ++s) {
        const PartMapping& mapping = partMappings[s];
        const PartFacts& facts = mapping.facts;
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(std::string(shapeNames[s]) + ", rotation " + std::to_string(r));
            const Block block = Block::Make(s, r, 0, bx, by, level);
            const LdrawPlacement placement = PlaceLdrawPart(block);
            const auto& m = placement.matrix;
            // A turn about Y, not a mirror.
            EXPECT_EQ(m[1], 0);
            EXPECT_EQ(m[3], 0);
            EXPECT_EQ(m[4], 1);
            EXPECT_EQ(m[5], 0);
            EXPECT_EQ(m[7], 0);
            EXPECT_EQ(m[0] * m[8] - m[2] * m[6], 1);
            EXPECT_EQ(placement.y, -24 * (level + 1));

            const CellExtents extents = BlockExtents(block);
            const auto a = Placed(placement, facts.minX, facts.minZ);
            const auto b = Placed(placement, facts.maxX, facts.maxZ);
            EXPECT_EQ(std::min(a.first, b.first), 20 * bx);
            EXPECT_EQ(std::max(a.first, b.first), 20 * (bx + extents.x));
            EXPECT_EQ(std::min(a.second, b.second), 20 * by);
            EXPECT_EQ(std::max(a.second, b.second), 20 * (by + extents.y));

            Cells partStuds;
            for (int k = 0; k < facts.studCount; ++k) {
                const auto at = Placed(placement, facts.studs[k][0], facts.studs[k][1]);
                EXPECT_EQ(at.first % 20, 10) << "stud " << k << " off a cell's centre";
                EXPECT_EQ(at.second % 20, 10) << "stud " << k << " off a cell's centre";
                partStuds.insert({at.first / 20, at.second / 20});
            }
            Cells blockStuds;
            for (int i = 0; i < extents.x; ++i) {
                for (int j = 0; j < extents.y; ++j) {
                    if (BlockCellAt(block, bx + i, by + j) == 'o') blockStuds.insert({bx + i, by + j});
                }
            }
            EXPECT_EQ(partStuds == blockStuds, mapping.sameStuds);

            std::set<int> partFalls;
            const std::pair<std::uint32_t, std::pair<int, int>> ways[] = {
                {FallsMinusX, {-1, 0}}, {FallsPlusX, {1, 0}}, {FallsMinusZ, {0, -1}}, {FallsPlusZ, {0, 1}}};
            for (const auto& [bit, way] : ways) {
                if ((facts.falls & bit) == 0) continue;
                const int dx = m[0] * way.first + m[2] * way.second;
                const int dz = m[6] * way.first + m[8] * way.second;
                partFalls.insert(SlopeClassOf(dx, dz));
            }
            std::set<int> blockFalls;
            const BlockShape& shape = blockShapes[s];
            for (int f = 0; f < shape.faceCount; ++f) {
                const int c = RotateFaceClass(shape.faces[f].faceClass, r);
                if (c >= 5) blockFalls.insert(c);
            }
            if (mapping.nearestNote == nullptr) {
                EXPECT_TRUE(mapping.sameStuds);
                EXPECT_EQ(partFalls, blockFalls);
            } else {
                for (const int c : partFalls)
                    EXPECT_EQ(blockFalls.count(c), 1u) << "the part falls where the block does not";
            }
        }
    }
}

TEST_F(ExportMapping, ColourCodesAreTheRealOnes) {
    const int ldraw[BlockColourCount] = {4, 15, 1, 14, 71};
    const int shop[BlockColourCount] = {5, 1, 7, 3, 86};
    const int rebrickable[BlockColourCount] = {4, 15, 1, 14, 71};
    const char* names[BlockColourCount] = {"red", "white", "blue", "yellow", "grey"};
    for (int c = 0; c < BlockColourCount; ++c) {
        EXPECT_EQ(colourCodes[c].ldraw, ldraw[c]);
        EXPECT_EQ(colourCodes[c].shop, shop[c]);
        EXPECT_EQ(colourCodes[c].rebrickable, rebrickable[c]);
        EXPECT_STREQ(colourCodes[c].name, names[c]);
    }
}

TEST_F(ExportMapping, TheLdrawModelOfAHandMadeModel) {
    Place(4, 0, 0, 0, 0, 0);   // box 4 x 2, red, at the corner
    Place(1, 0, 1, 5, 0, 0);   // box 1 x 2, white: the part is turned to lie along y
    Place(5, 2, 2, 0, 0, 1);   // slope 1 x 2, blue, turned half round: the stud at y = 0
    Place(12, 1, 3, 2, 0, 1);  // ridge junction, yellow: the nearest part, with its note and its shape
    const std::string text =
        Written([](File& file) { return WriteLdrawModel(file, model, TestExportRoom().steps.plan, "my house.ldr"); });
    EXPECT_EQ(text,
              "0 my house\r\n"
              "0 Name: my house.ldr\r\n"
              "0 // " +
                  std::string(partMappings[12].nearestNote) +
                  "\r\n"
                  "1 4 40 -24 20 1 0 0 0 1 0 0 0 1 3001.dat\r\n"
                  "1 15 110 -24 20 0 0 1 0 1 0 -1 0 0 3004.dat\r\n"
                  "0 STEP\r\n"
                  "0 !VIMO SHAPE 12\r\n"
                  "1 14 60 -48 20 0 0 1 0 1 0 -1 0 0 3043.dat\r\n"
                  "1 1 10 -48 10 -1 0 0 0 1 0 0 0 -1 3040b.dat\r\n");
}

TEST_F(ExportMapping, TheLdrawStepsAreTheBuildingSteps) {
    // Levels of many blocks: "0 STEP" between two building steps and after
    // no other, each step's parts on its level.
    BuildRandomMixedModel();
    static StepPlan plan;
    plan.Make(model, DefaultPartsPerStep);
    ASSERT_GT(plan.stepCount, 2 * LevelCount);
    const std::string text =
        Written([](File& file) { return WriteLdrawModel(file, model, TestExportRoom().steps.plan, "random.ldr"); });
    std::vector<std::vector<std::string>> steps(1);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line == "0 STEP") {
            steps.emplace_back();
        } else if (line.rfind("1 ", 0) == 0) {
            steps.back().push_back(line);
        }
    }
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(plan.stepCount));
    for (std::int32_t s = 0; s < plan.stepCount; ++s) {
        ASSERT_EQ(steps[s].size(), static_cast<std::size_t>(plan.Size(s))) << "step " << s;
        const std::string y = " " + std::to_string(-LduPerLevel * (plan.Level(s) + 1)) + " ";
        for (std::size_t k = 0; k < steps[s].size(); ++k) {
            const Block part = plan.Parts(s)[k];
            const LdrawPlacement placed = PlaceLdrawPart(part);
            const std::string start = "1 " + std::to_string(colourCodes[part.Colour()].ldraw) + " " +
                                      std::to_string(placed.x) + y + std::to_string(placed.z) + " ";
            EXPECT_EQ(steps[s][k].substr(0, start.size()), start) << "step " << s;
        }
    }
}

// The export names the shape of each block whose part stands for two shapes,
// and of no other.
TEST_F(ExportMapping, TheShapesThatShareAPartAreNamedBeforeTheirLines) {
    const int shared[] = {6, 9, 12, 13, 14, 16};
    for (int shape = 0; shape < ShapeCount; ++shape) {
        const bool named = std::find(std::begin(shared), std::end(shared), shape) != std::end(shared);
        EXPECT_EQ(SharesLdrawPart(shape), named) << "shape " << shape;
    }
    Place(9, 0, 0, 0, 0, 0);
    Place(6, 1, 1, 4, 0, 0);
    Place(2, 0, 2, 8, 0, 0);
    const std::string text =
        Written([](File& file) { return WriteLdrawModel(file, model, TestExportRoom().steps.plan, "m.ldr"); });
    EXPECT_NE(text.find("0 !VIMO SHAPE 9\r\n1 4 "), std::string::npos) << text;
    EXPECT_NE(text.find("0 !VIMO SHAPE 6\r\n1 15 "), std::string::npos) << text;
    EXPECT_EQ(text.find("0 !VIMO SHAPE 2"), std::string::npos) << text;
}

TEST_F(ExportMapping, AnEmptyModelIsTheHeaderAlone) {
    const std::string text =
        Written([](File& file) { return WriteLdrawModel(file, model, TestExportRoom().steps.plan, "empty"); });
    EXPECT_EQ(text, "0 empty\r\n0 Name: empty\r\n");
}
