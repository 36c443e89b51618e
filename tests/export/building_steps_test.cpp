// The building steps: the files written and only those, the page's steps
// and parts, text from outside escaped, each step's own blocks marked in
// its picture, and a failed write that changes nothing in the folder.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "export/building_steps.h"
#include "export/export_messages.h"
#include "export/part_mapping.h"
#include "export/scene_pictures.h"
#include "export_fixture.h"
#include "gfx/gfx.h"
#include "render/colour_scheme.h"

namespace {

class BuildingSteps : public ExportTest {
protected:
    void TearDown() override { ClearFileFaults(); }

    // Four levels: two red 2 x 2 boxes; a white slope on one of them and a
    // yellow box on the other; another yellow box; a blue ridge end on top.
    void BuildSmallModel() {
        Place(2, 0, 0, 4, 4, 0);
        Place(2, 0, 0, 10, 4, 0);
        Place(6, 0, 1, 4, 4, 1);
        Place(0, 0, 3, 10, 4, 1);
        Place(0, 0, 3, 10, 4, 2);
        Place(11, 0, 2, 10, 4, 3);
    }

    std::string Page() {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(folder.File("index.html"));
        return std::string(bytes.begin(), bytes.end());
    }

    static int Occurrences(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    // The distinct colours of a picture's pixels.
    static std::set<std::uint32_t> ColoursOf(const OffscreenBitmap& picture) {
        std::vector<std::uint8_t> bmp(gfx::Bmp24FileSize(picture.width, picture.height));
        EXPECT_TRUE(gfx::EncodeBmp24(picture.bitmap, bmp.data(), bmp.size()));
        std::set<std::uint32_t> colours;
        for (std::size_t p = 54; p + 2 < bmp.size(); p += 3) {
            colours.insert(std::uint32_t{bmp[p + 2]} | std::uint32_t{bmp[p + 1]} << 8 | std::uint32_t{bmp[p]} << 16);
        }
        return colours;
    }
};

}  // namespace

TEST_F(BuildingSteps, ThePageHasAStepForEachLevelWithBlocksAndEveryPictureItNames) {
    BuildSmallModel();
    WriteWholeFile(folder.File("notes.txt"), {'m', 'i', 'n', 'e'});
    WriteWholeFile(folder.File("step-09.bmp"), {'o', 'l', 'd'});
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), "house.bmp"), nullptr);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"cover.bmp", "index.html", "notes.txt", "part-00-yellow.bmp", "part-02-red.bmp",
                                        "part-06-white.bmp", "part-11-blue.bmp", "step-01.bmp", "step-02.bmp",
                                        "step-03.bmp", "step-04.bmp", "step-09.bmp"}));
    EXPECT_EQ(ReadWholeFile(folder.File("notes.txt")), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(ReadWholeFile(folder.File("step-09.bmp")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    const std::string page = Page();
    EXPECT_NE(page.find("<title>house: building steps</title>"), std::string::npos);
    EXPECT_NE(page.find("6 blocks in 4 steps"), std::string::npos);
    EXPECT_EQ(Occurrences(page, "<section class=\"step\">"), 4);
    EXPECT_NE(page.find("@media print"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Step 2 is level 2: the white slope and a yellow box.
    const std::string step2 =
        page.substr(page.find("Step 2 of 4"), page.find("Step 3 of 4") - page.find("Step 2 of 4"));
    EXPECT_NE(step2.find("<span class=\"count\">1&times;</span> slope 2 x 2, white"), std::string::npos) << step2;
    EXPECT_NE(step2.find("<span class=\"count\">1&times;</span> box 1 x 1, yellow"), std::string::npos) << step2;
    EXPECT_EQ(step2.find("red"), std::string::npos) << step2;
    EXPECT_NE(page.find("<td class=\"number\">2</td><td>3003 / 4</td><td>3003 / 5</td>"), std::string::npos);
    // Every picture the page names is there, as a 24-bit BMP of its size.
    for (std::size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1)) {
        const std::string name = page.substr(at + 5, page.find('"', at + 5) - at - 5);
        const std::vector<std::uint8_t> bmp = ReadWholeFile(folder.File(name));
        ASSERT_GT(bmp.size(), 54u) << name;
        EXPECT_EQ(bmp[28], 24) << name;
        const bool part = name.rfind("part-", 0) == 0;
        EXPECT_EQ(bmp[18] | bmp[19] << 8, part ? PartPictureWidth : StepPictureWidth) << name;
    }
}

TEST_F(BuildingSteps, TextFromOutsideIsEscaped) {
    BuildSmallModel();
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("index.html").c_str(),
                                  "<script>alert(\"x\")</script> & 'co' \x01\xff\xc3\xa9.bmp"),
              nullptr);
    const std::string page = Page();
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(
        page.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;co&#39; &#xFFFD;&#xFFFD;\xc3\xa9"),
        std::string::npos);
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), nullptr), nullptr);
    EXPECT_NE(Page().find("<h1>Untitled model</h1>"), std::string::npos);
}

TEST_F(BuildingSteps, AnEmptyModelHasACoverAndAnEmptyPartsList) {
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("steps.html").c_str(), "empty.bmp"), nullptr);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"cover.bmp", "steps.html"}));
    const std::vector<std::uint8_t> bytes = ReadWholeFile(folder.File("steps.html"));
    const std::string page(bytes.begin(), bytes.end());
    EXPECT_NE(page.find("0 blocks in 0 steps"), std::string::npos);
    EXPECT_NE(page.find("The model has no blocks."), std::string::npos);
}

TEST_F(BuildingSteps, AStepShowsItsOwnBlocksInTheirColoursAndTheLevelsBelowFaded) {
    Place(2, 0, 0, 4, 4, 0);    // red, level 0
    Place(2, 0, 0, 20, 20, 1);  // red, level 1, where nothing below hides it
    ColourScheme scheme;
    RebuildColourScheme(scheme, StartLight);
    const auto top = static_cast<std::uint32_t>(scheme.shades[0]) & 0xFFFFFF;  // red's top
    OffscreenBitmap first, second, cover;
    ASSERT_TRUE(DrawStepPicture(model, 0, first));
    ASSERT_TRUE(DrawStepPicture(model, 1, second));
    ASSERT_TRUE(DrawModelPicture(model, cover, StartCamera, StartLight, StepPictureWidth, StepPictureHeight));
    const std::set<std::uint32_t> firstColours = ColoursOf(first);
    const std::set<std::uint32_t> secondColours = ColoursOf(second);
    EXPECT_EQ(firstColours.count(top), 1u);
    EXPECT_EQ(secondColours.count(top), 1u);
    // The first level is faded in the second step: colours that neither the
    // first step nor the whole model has.
    int faded = 0;
    for (const std::uint32_t c : secondColours) faded += firstColours.count(c) == 0 && ColoursOf(cover).count(c) == 0;
    EXPECT_GT(faded, 2);
    // Drawing a step leaves the model as it was.
    EXPECT_EQ(model.layers[1].count, 1);
    EXPECT_EQ(model.layers[0].count, 1);
}

TEST_F(BuildingSteps, AFailedWriteChangesNothingInTheFolder) {
    BuildSmallModel();
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), "house.bmp"), nullptr);
    const std::vector<std::string> names = folder.Names();
    const std::vector<std::uint8_t> page = ReadWholeFile(folder.File("index.html"));
    Place(4, 0, 1, 0, 20, 0);
    for (const int n : {1, 2, 40, 90}) {
        fileFaults.failWriteNumber = n;
        EXPECT_STREQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), "house.bmp"), CannotWriteExport);
        ClearFileFaults();
        EXPECT_EQ(folder.Names(), names) << "failing write " << n;
        EXPECT_EQ(ReadWholeFile(folder.File("index.html")), page);
    }
    EXPECT_STREQ(ExportBuildingSteps(model, folder.File("missing/index.html").c_str(), "house.bmp"),
                 CannotCreateExport);
    EXPECT_EQ(folder.Names(), names);
}
