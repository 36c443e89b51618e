// The building steps as a set of files: the page and, in its own folder
// beside it, exactly the pictures it names (PNG files of exactly the pixels
// of each picture's render), linked with their names escaped; the steps of
// the model with at most the step size of parts each, their parts adding
// up to the parts list; text from outside escaped; a replaced page that
// replaces only its own pictures, and a failed write that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/building_steps.h"
#include "export/export_messages.h"
#include "export/part_mapping.h"
#include "export/parts_count.h"
#include "export/scene_pictures.h"
#include "export_fixture.h"
#include "gfx/gfx.h"
#include "steps/step_plan.h"
#include "steps/step_view.h"
#include "support/png_reading.h"
#include "support/test_export_room.h"
#include "support/test_models.h"

namespace {

// Large records: out of the stack.
StepPlan plan;
StepViewer viewer;

class BuildingSteps : public ExportTest {
protected:
    void TearDown() override { ClearFileFaults(); }

    std::string Page(const std::string& name = "index.html") {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(folder.File(name));
        return std::string(bytes.begin(), bytes.end());
    }

    // What a folder beside the page holds, sorted.
    std::vector<std::string> NamesIn(const std::string& name) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.File(name))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A link of the page as the path of the file it leads to, its escapes decoded.
    std::string FileOfLink(const std::string& link) {
        std::string path;
        for (std::size_t k = 0; k < link.size(); ++k) {
            if (link[k] == '%' && k + 2 < link.size()) {
                path += static_cast<char>(std::stoi(link.substr(k + 1, 2), nullptr, 16));
                k += 2;
            } else {
                path += link[k];
            }
        }
        return folder.File(path);
    }

    static std::vector<std::string> Links(const std::string& page) {
        std::vector<std::string> links;
        for (std::size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1)) {
            links.push_back(page.substr(at + 5, page.find('"', at + 5) - at - 5));
        }
        return links;
    }

    // The page's step sections, in order.
    static std::vector<std::string> Steps(const std::string& page) {
        std::vector<std::string> steps;
        const std::string open = "<section class=\"step\">";
        for (std::size_t at = page.find(open); at != std::string::npos;) {
            const std::size_t end = page.find("</section>", at);
            steps.push_back(page.substr(at, end - at));
            at = page.find(open, end);
        }
        return steps;
    }

    // "box 2 x 2, red" and the like, with their counts, of a part list.
    static std::map<std::string, int> Counts(const std::string& text) {
        std::map<std::string, int> counts;
        const std::string open = "<span class=\"count\">", times = "&times;</span> ";
        for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const std::size_t number = at + open.size();
            const std::size_t label = text.find(times, number) + times.size();
            counts[text.substr(label, text.find('<', label) - label)] += std::stoi(text.substr(number));
        }
        return counts;
    }

    static std::string Label(Block block) {
        return std::string(shapeNames[block.Shape()]) + ", " + colourCodes[block.Colour()].name;
    }

    // The pixels of a picture of the drawing layer, as the PNG reader gives them.
    static std::vector<std::uint32_t> PixelsOf(const OffscreenBitmap& picture) {
        std::vector<std::uint8_t> bmp(gfx::Bmp24FileSize(picture.width, picture.height));
        EXPECT_TRUE(gfx::EncodeBmp24(picture.bitmap, bmp.data(), bmp.size()));
        std::int32_t w = 0, h = 0;
        return Bmp24Pixels(bmp, w, h);
    }
};

}  // namespace

// The pictures go into the page's own folder, named as browsers name a
// saved page's files; beside the page nothing else is written, not even
// over files named as the pictures are.
TEST_F(BuildingSteps, ThePageNamesEveryStepAndPictureInItsFolderAndEachPictureIsItsRenderAsPng) {
    BuildSmallHouseModel();
    for (const char* mine : {"notes.txt", "cover.png", "step-0001.png"}) {
        WriteWholeFile(folder.File(mine), {'m', 'i', 'n', 'e'});
    }
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("house steps.html").c_str(), "house.bmp", TestExportRoom()),
              nullptr);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"cover.png", "house steps.html", "house steps_files",
                                                        "notes.txt", "step-0001.png"}));
    for (const char* mine : {"notes.txt", "cover.png", "step-0001.png"}) {
        EXPECT_EQ(ReadWholeFile(folder.File(mine)), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'})) << mine;
    }
    plan.Make(model, DefaultPartsPerStep);
    ASSERT_GT(plan.stepCount, LevelCount / 2);
    std::vector<std::string> expected{"cover.png"};
    for (const std::string part : {"part-00-white.png", "part-01-white.png", "part-07-red.png", "part-10-red.png"}) {
        expected.push_back(part);
    }
    for (std::int32_t step = 1; step <= plan.stepCount; ++step) {
        char name[32];
        StepPictureName(step, name);
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn("house steps_files"), expected);

    const std::string page = Page("house steps.html");
    EXPECT_NE(page.find("<title>house: building steps</title>"), std::string::npos);
    EXPECT_NE(page.find("55 parts in " + std::to_string(plan.stepCount) +
                        " steps &middot; 8 &times; 6 cells, 7 levels high (6.4 &times; 4.8 &times; 6.7 cm)"),
              std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("counter(page)"), std::string::npos);
    EXPECT_NE(page.find("section.step { break-inside: avoid;"), std::string::npos);
    const std::vector<std::string> steps = Steps(page);
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(plan.stepCount));
    for (std::int32_t step = 0; step < plan.stepCount; ++step) {
        char name[32];
        StepPictureName(step + 1, name);
        EXPECT_EQ(steps[step].find("<h2>Step " + std::to_string(step + 1) + " of " + std::to_string(plan.stepCount) +
                                   " &middot; level " + std::to_string(plan.Level(step) + 1) + "</h2>"),
                  std::string(steps[step]).find("<h2>"))
            << step;
        EXPECT_NE(steps[step].find(std::string("src=\"house%20steps_files/") + name + "\""), std::string::npos) << step;
    }
    // Every link leads to a picture of the folder, and every picture there has one.
    std::set<std::string> linked;
    for (const std::string& link : Links(page)) {
        EXPECT_EQ(link.rfind("house%20steps_files/", 0), 0u) << link;
        EXPECT_TRUE(FileExists(FileOfLink(link))) << link;
        linked.insert(FileOfLink(link));
    }
    EXPECT_EQ(linked.size(), expected.size());

    // Each picture is a PNG of exactly the pixels of its render: the cover
    // framed on the model, each step as its view shows it.
    ASSERT_TRUE(viewer.Begin(StepPictureWidth, StepPictureHeight));
    for (std::int32_t step = 0; step < plan.stepCount; ++step) {
        StepView view;
        viewer.View(plan, step, view);
        OffscreenBitmap picture;
        ASSERT_TRUE(viewer.Draw(view.Shot(), picture));
        char name[32];
        StepPictureName(step + 1, name);
        const ReadPng read = ReadPngFile(folder.File(std::string("house steps_files/") + name));
        ASSERT_TRUE(read.ok) << name << ": " << read.failure;
        EXPECT_EQ(read.width, StepPictureWidth);
        EXPECT_EQ(read.height, StepPictureHeight);
        EXPECT_TRUE(read.pixels == PixelsOf(picture)) << name;
    }
    viewer.End();
    OffscreenBitmap cover;
    const StepShot shot = CoverShot(model, StepPictureWidth, StepPictureHeight);
    ASSERT_TRUE(DrawFramedPicture(model, cover,
                                  PictureFraming{shot.ProjectionOf(StepPictureWidth, StepPictureHeight), StartLight,
                                                 StepPictureWidth, StepPictureHeight, LevelCount},
                                  viewer.scene));
    EXPECT_TRUE(ReadPngFile(folder.File("house steps_files/cover.png")).pixels == PixelsOf(cover));
    OffscreenBitmap part;
    ASSERT_TRUE(DrawPartPicture(7, 0, part));
    const ReadPng read = ReadPngFile(folder.File("house steps_files/part-07-red.png"));
    EXPECT_EQ(read.width, PartPictureWidth);
    EXPECT_TRUE(read.pixels == PixelsOf(part));
}

TEST_F(BuildingSteps, TheStepsHoldAtMostTheirSizeOfPartsThatAddUpToThePartsList) {
    BuildSmallHouseModel();
    PartsCount all;
    all.CountModel(model);
    for (const int parts : {1, 3, DefaultPartsPerStep, MaxPartsPerStep}) {
        SCOPED_TRACE(parts);
        ASSERT_EQ(ExportBuildingSteps(model, folder.File("steps.html").c_str(), "house.bmp", TestExportRoom(), parts),
                  nullptr);
        plan.Make(model, parts);
        const std::string page = Page("steps.html");
        const std::vector<std::string> steps = Steps(page);
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(plan.stepCount));
        std::map<std::string, int> total;
        for (std::int32_t step = 0; step < plan.stepCount; ++step) {
            const std::map<std::string, int> counts = Counts(steps[step]);
            std::map<std::string, int> planned;
            for (std::int32_t k = 0; k < plan.Size(step); ++k) ++planned[Label(plan.Parts(step)[k])];
            EXPECT_EQ(counts, planned) << "step " << step + 1;
            int sum = 0;
            for (const auto& c : counts) sum += c.second, total[c.first] += c.second;
            EXPECT_LE(sum, parts);
            EXPECT_NE(steps[step].find(std::to_string(sum) + (sum == 1 ? " part" : " parts") + " in step " +
                                       std::to_string(step + 1)),
                      std::string::npos);
        }
        // The parts list at the end: the model's own counts, which the steps add up to.
        const std::string list = page.substr(page.find("<section class=\"parts-list\">"));
        for (int shape = 0; shape < ShapeCount; ++shape) {
            for (int colour = 0; colour < BlockColourCount; ++colour) {
                const int count = all.counts[shape][colour];
                const std::string label = Label(Block::Make(shape, 0, colour, 0, 0, 0));
                EXPECT_EQ(total.count(label) != 0 ? total[label] : 0, count) << label;
                if (count == 0) continue;
                EXPECT_NE(list.find(std::string("<td>") + shapeNames[shape] + "</td><td>" + colourCodes[colour].name +
                                    "</td><td class=\"number\">" + std::to_string(count) + "</td>"),
                          std::string::npos)
                    << label;
            }
        }
    }
}

// A page's name is the folder's name in its links, with every character
// that a link or the page would read otherwise escaped; an extension other
// than .html goes as well, a name without one keeps all of it.
TEST_F(BuildingSteps, TheFolderIsNamedAfterThePageAndItsLinksAreEscaped) {
    const struct {
        const char* page;
        const char* folder;
        const char* link;
    } cases[] = {
        {"a#b?c%d&\"f'<.html", "a#b?c%d&\"f'<_files", "a%23b%3Fc%25d%26%22f%27%3C_files/cover.png"},
        {"caf\xc3\xa9 \xe2\x80\x94 plans.htm", "caf\xc3\xa9 \xe2\x80\x94 plans_files",
         "caf%C3%A9%20%E2%80%94%20plans_files/cover.png"},
        {"steps", "steps_files", "steps_files/cover.png"},
        {".html", ".html_files", ".html_files/cover.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_EQ(ExportBuildingSteps(model, folder.File(c.page).c_str(), "house.bmp", TestExportRoom()), nullptr);
        const std::vector<std::string> links = Links(Page(c.page));
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0], c.link);
        EXPECT_EQ(FileOfLink(links[0]), folder.File(std::string(c.folder) + "/cover.png"));
        EXPECT_TRUE(FileExists(folder.File(std::string(c.folder) + "/cover.png")));
    }
}

TEST_F(BuildingSteps, TextFromOutsideIsEscaped) {
    BuildSmallHouseModel();
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("index.html").c_str(),
                                  "<script>alert(\"x\")</script> & 'co' \x01\xff\xc3\xa9.bmp", TestExportRoom()),
              nullptr);
    const std::string page = Page();
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(
        page.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;co&#39; &#xFFFD;&#xFFFD;\xc3\xa9"),
        std::string::npos);
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), nullptr, TestExportRoom()), nullptr);
    EXPECT_NE(Page().find("<h1>Untitled model</h1>"), std::string::npos);
}

TEST_F(BuildingSteps, AnEmptyModelHasACoverAndAnEmptyPartsList) {
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("steps.html").c_str(), "empty.bmp", TestExportRoom()), nullptr);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"steps.html", "steps_files"}));
    EXPECT_EQ(NamesIn("steps_files"), (std::vector<std::string>{"cover.png"}));
    const std::string page = Page("steps.html");
    EXPECT_NE(page.find("0 parts in 0 steps</p>"), std::string::npos);
    EXPECT_NE(page.find("The model has no blocks."), std::string::npos);
}

// Written again, the page replaces the pictures that it names in its
// folder and nothing else there; a failed write changes nothing, and a
// folder that it made goes again.
TEST_F(BuildingSteps, ReplacingThePageReplacesItsPicturesAndAFailedWriteChangesNothing) {
    BuildSmallHouseModel();
    for (const int n : {1, 2, 16}) {
        fileFaults.failWriteNumber = n;
        EXPECT_STREQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), "house.bmp", TestExportRoom()),
                     CannotWriteExport);
        ClearFileFaults();
        EXPECT_TRUE(folder.Names().empty()) << "failing write " << n;
    }
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), "house.bmp", TestExportRoom()), nullptr);
    WriteWholeFile(folder.File("index_files/notes.txt"), {'m', 'i', 'n', 'e'});
    WriteWholeFile(folder.File("index_files/step-0099.png"), {'o', 'l', 'd'});
    const std::vector<std::uint8_t> oldPage = ReadWholeFile(folder.File("index.html"));
    const std::vector<std::uint8_t> oldCover = ReadWholeFile(folder.File("index_files/cover.png"));
    const std::vector<std::string> pictures = NamesIn("index_files");

    Place(4, 0, 1, 0, 20, 0);
    for (const int n : {1, 2, 8, 16}) {
        fileFaults.failWriteNumber = n;
        EXPECT_STREQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), "house.bmp", TestExportRoom()),
                     CannotWriteExport);
        ClearFileFaults();
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"index.html", "index_files"})) << "failing write " << n;
        EXPECT_EQ(NamesIn("index_files"), pictures) << "failing write " << n;
        EXPECT_EQ(ReadWholeFile(folder.File("index.html")), oldPage);
        EXPECT_EQ(ReadWholeFile(folder.File("index_files/cover.png")), oldCover);
    }
    ASSERT_EQ(ExportBuildingSteps(model, folder.File("index.html").c_str(), "house.bmp", TestExportRoom()), nullptr);
    EXPECT_NE(ReadWholeFile(folder.File("index_files/cover.png")), oldCover);
    EXPECT_EQ(ReadWholeFile(folder.File("index_files/notes.txt")), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(ReadWholeFile(folder.File("index_files/step-0099.png")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    // The new page's pictures, and the files of the folder that are not its own.
    plan.Make(model, DefaultPartsPerStep);
    std::vector<std::string> expected{"cover.png", "notes.txt", "step-0099.png"};
    for (std::int32_t step = 1; step <= plan.stepCount; ++step) {
        char name[32];
        StepPictureName(step, name);
        expected.push_back(name);
    }
    for (const char* part :
         {"part-00-white.png", "part-01-white.png", "part-04-white.png", "part-07-red.png", "part-10-red.png"}) {
        expected.push_back(part);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn("index_files"), expected);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"index.html", "index_files"}));
}

// Where the folder cannot be: beside a page in a folder that is missing, or
// where a file has the folder's name.
TEST_F(BuildingSteps, APageWhoseFolderCannotBeMadeIsRefused) {
    BuildSmallHouseModel();
    EXPECT_STREQ(ExportBuildingSteps(model, folder.File("missing/index.html").c_str(), "house.bmp", TestExportRoom()),
                 CannotCreateExport);
    WriteWholeFile(folder.File("page_files"), {'m', 'i', 'n', 'e'});
    EXPECT_STREQ(ExportBuildingSteps(model, folder.File("page.html").c_str(), "house.bmp", TestExportRoom()),
                 CannotCreateExport);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"page_files"}));
    EXPECT_EQ(ReadWholeFile(folder.File("page_files")), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
}
