// vimo-tool run as a program: usage, info, render, resave, export, steps
// and import.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file/bitmap_fixtures.h"
#include "file/bitmap_format.h"
#include "file/file_test_support.h"
#include "file/model_file.h"
#include "model/compile_shapes.h"
#include "model/model.h"
#include "support/png_reading.h"
#include "support/test_rooms.h"
#include "support/vox_files.h"

namespace {

// The tool is built beside the tests folder of the same build.
std::string ToolPath() {
    if (const char* given = std::getenv("VIMO_TOOL")) {
        return given;
    }
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        return "vimo-tool";
    }
    std::string path(self, static_cast<std::size_t>(length));
    path = path.substr(0, path.find_last_of('/'));
    return path.substr(0, path.find_last_of('/')) + "/vimo-tool";
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

struct ToolRun {
    int status;
    std::string output;  // standard output and error together
};

// Runs the tool through the shell, after the shell words in prefix.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& prefix = "") {
    std::string line = prefix + " " + Quoted(ToolPath());
    for (const std::string& argument : arguments) {
        line += " " + Quoted(argument);
    }
    line += " 2>&1";
    ToolRun run{-1, ""};
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return run;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FileExists(ToolPath())) << "build vimo-tool first: " << ToolPath();
        CompileShapes();
        BuildRandomModel(31, 700);
        blocks = ModelBlocks();
        modelPath = folder.File("model.bmp");
        ASSERT_EQ(SaveModelFile(modelPath.c_str(), ViewAngles{15, 45}, ViewAngles{30, 60}, TestWritingRoom()), nullptr);
    }
    ScratchFolder folder;
    std::string modelPath;
    std::vector<std::vector<Block>> blocks;
};

}  // namespace

TEST_F(Tool, HelpAndBadArgumentsShowTheUsage) {
    const ToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Contains(help.output, "usage: vimo-tool info FILE")) << help.output;

    const std::string out = folder.File("out.bmp");
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate", modelPath},
        {"info"},
        {"info", modelPath, "--camera", "10,10"},
        {"render", modelPath},
        {"render", modelPath, out, "--camera"},
        {"render", modelPath, out, "--camera", "360,10"},
        {"render", modelPath, out, "--camera", "10,91"},
        {"render", modelPath, out, "--camera", "-1,10"},
        {"render", modelPath, out, "--light", "10"},
        {"render", modelPath, out, "--light", "10,20,30"},
        {"render", modelPath, out, "--size", "0x10"},
        {"render", modelPath, out, "--size", "10x"},
        {"render", modelPath, out, "--size", "9000x10"},
        {"resave", modelPath, out, "--size", "10x10"},
        {"resave", modelPath, out, "extra"},
    };
    for (const auto& arguments : bad) {
        std::string shown;
        for (const auto& a : arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_TRUE(Contains(run.output, "usage: vimo-tool")) << run.output;
    }
    EXPECT_FALSE(FileExists(out));
}

TEST_F(Tool, InfoTellsSizeLevelsAndDroppedBlocks) {
    const ToolRun run = RunTool({"info", modelPath});
    ASSERT_EQ(run.status, 0) << run.output;
    const PictureSize size = PictureSizeFor(TotalBlockCount());
    EXPECT_TRUE(Contains(run.output, "picture: " + std::to_string(size.width) + " x " + std::to_string(size.height)))
        << run.output;
    EXPECT_TRUE(Contains(run.output, "blocks listed: " + std::to_string(TotalBlockCount()) + "\n")) << run.output;
    EXPECT_TRUE(Contains(run.output, "level  0: " + std::to_string(blocks[0].size()) + "\n")) << run.output;
    EXPECT_TRUE(Contains(run.output, "blocks dropped: 0\n")) << run.output;
    EXPECT_TRUE(Contains(run.output, "\nkind: Vimo model\n")) << run.output;

    const std::uint32_t ground = BlockNumberOf(SingleStudBox(), 0, 0, 3, 4, 0);
    const std::uint32_t floating = BlockNumberOf(SingleStudBox(), 0, 0, 9, 9, 2);
    const std::string handMade = folder.File("hand made.bmp");
    WriteWholeFile(handMade, MakeBitmap(BitmapLayout{}, 4, {0x550000, ground, floating, 0xFFFFFF}));
    const ToolRun dropped = RunTool({"info", handMade});
    ASSERT_EQ(dropped.status, 0) << dropped.output;
    EXPECT_TRUE(Contains(dropped.output, "blocks listed: 4\nblocks loaded: 1\n")) << dropped.output;
    EXPECT_TRUE(Contains(dropped.output, "blocks dropped: 3\n  refused number: 2\n  placement refused: 1\n"))
        << dropped.output;
    // Its colour table is not one that Vimo writes.
    EXPECT_TRUE(
        Contains(dropped.output, "\nkind: picture not written by Vimo (the program opens it as an untitled copy)\n"))
        << dropped.output;
}

TEST_F(Tool, BadFilesGiveTheirOwnMessage) {
    const std::string text = folder.File("notes.txt");
    WriteWholeFile(text, std::vector<std::uint8_t>(40, 'x'));
    const std::string out = folder.File("out.bmp");
    for (const std::string action : {"info", "render", "resave"}) {
        std::vector<std::string> arguments = {action, text};
        if (action != "info") arguments.push_back(out);
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 1) << action;
        EXPECT_TRUE(Contains(run.output, "File is not a bitmap file")) << run.output;
    }
    EXPECT_FALSE(FileExists(out));
    const ToolRun missing = RunTool({"info", folder.File("missing.bmp")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Contains(missing.output, "Create open file for reading")) << missing.output;
}

TEST_F(Tool, RenderWritesA24BitPictureWithEdges) {
    const std::string out = folder.File("picture.bmp");
    const ToolRun run = RunTool({"render", modelPath, out, "--size", "320x200", "--camera", "200,30"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::uint8_t> bytes = ReadWholeFile(out);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(LittleEndianAt(bytes, 0, 2), 0x4D42u);
    EXPECT_EQ(LittleEndianAt(bytes, 18, 4), 320u);
    EXPECT_EQ(LittleEndianAt(bytes, 22, 4), 200u);
    EXPECT_EQ(LittleEndianAt(bytes, 28, 2), 24u);
    const std::uint32_t offset = LittleEndianAt(bytes, 10, 4);
    ASSERT_EQ(bytes.size(), offset + 320u * 3u * 200u);
    std::size_t black = 0, background = 0;
    for (std::size_t p = offset; p + 2 < bytes.size(); p += 3) {
        black += bytes[p] == 0 && bytes[p + 1] == 0 && bytes[p + 2] == 0;
        background += bytes[p] == 255 && bytes[p + 1] == 224 && bytes[p + 2] == 192;  // blue, green, red
    }
    EXPECT_GT(black, 100u) << "no edges";
    EXPECT_GT(background, 1000u) << "no background";

    const ToolRun standard = RunTool({"render", modelPath, out});
    ASSERT_EQ(standard.status, 0) << standard.output;
    const std::vector<std::uint8_t> large = ReadWholeFile(out);
    EXPECT_EQ(LittleEndianAt(large, 18, 4), 800u);
    EXPECT_EQ(LittleEndianAt(large, 22, 4), 600u);
}

TEST_F(Tool, RenderWritesAPngOfExactlyThePixelsOfTheBmp) {
    const std::vector<std::string> options = {"--size", "333x217", "--camera", "200,30", "--light", "100,20"};
    std::vector<std::string> bmp = {"render", modelPath, folder.File("picture.bmp")};
    std::vector<std::string> png = {"render", modelPath, folder.File("picture.PNG")};
    bmp.insert(bmp.end(), options.begin(), options.end());
    png.insert(png.end(), options.begin(), options.end());
    ASSERT_EQ(RunTool(bmp).status, 0);
    const ToolRun run = RunTool(png);
    ASSERT_EQ(run.status, 0) << run.output;
    std::int32_t width = 0, height = 0;
    const std::vector<std::uint32_t> expected = Bmp24Pixels(ReadWholeFile(folder.File("picture.bmp")), width, height);
    ASSERT_EQ(width, 333);
    ASSERT_EQ(height, 217);
    const ReadPng read = ReadPngFile(folder.File("picture.PNG"));
    ASSERT_TRUE(read.ok) << read.failure;
    EXPECT_EQ(read.width, 333);
    EXPECT_EQ(read.height, 217);
    EXPECT_TRUE(read.pixels == expected) << "the PNG's pixels differ from the BMP's";
}

TEST_F(Tool, ResaveKeepsTheModelAndTurnsThePicture) {
    const std::string out = folder.File("turned.bmp");
    const ToolRun run = RunTool({"resave", modelPath, out, "--camera", "195,45", "--light", "100,20"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::uint8_t> original = ReadWholeFile(modelPath);
    const std::vector<std::uint8_t> turned = ReadWholeFile(out);
    ASSERT_EQ(turned.size(), original.size());
    EXPECT_FALSE(std::equal(original.begin() + 54, original.end(), turned.begin() + 54));
    ClearModel();
    ASSERT_EQ(LoadModelFile(out.c_str()), nullptr);
    EXPECT_TRUE(ModelBlocks() == blocks);

    // The message, and the system's reason on a line of its own.
    const std::string missing = folder.File("missing/out.bmp");
    const ToolRun nowhere = RunTool({"resave", modelPath, missing});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.output, "vimo-tool: Unable to save file '" + missing +
                                  "': Create create file for writing\nvimo-tool: " + std::strerror(ENOENT) + "\n");

    // Saving a model over itself is what resave is for.
    const std::vector<std::uint8_t> before = ReadWholeFile(modelPath);
    const ToolRun over = RunTool({"resave", modelPath, modelPath, "--camera", "100,10"});
    ASSERT_EQ(over.status, 0) << over.output;
    EXPECT_FALSE(ReadWholeFile(modelPath) == before);
    ClearModel();
    ASSERT_EQ(LoadModelFile(modelPath.c_str()), nullptr);
    EXPECT_TRUE(ModelBlocks() == blocks);
}

// Outputs that must not be written: a pipe (render and resave once
// waited on one for ever, then replaced it), a device (made in the scratch
// folder as root; else links to the system's own, which an unprivileged
// save cannot touch), a link to one, and for render the model file itself
// under any of its names. Each is refused, and nothing on disk changes.
TEST_F(Tool, OutputsThatAreNotRegularFilesOrTheInputAreRefused) {
    ASSERT_TRUE(MakeSpecialFiles(folder));
    ASSERT_EQ(::link(modelPath.c_str(), folder.File("model-name.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("model.bmp", folder.File("model-link.bmp").c_str()), 0);
    struct Case {
        const char* action;
        const char* output;
        const char* said;
    };
    // A picture is written as the exports are, a model as the program saves it.
    const std::string notRegular = "\nvimo-tool: Not a regular file\n";
    const Case cases[] = {
        {"render", "pipe", "pipe"},
        {"resave", "pipe", "pipe"},
        {"render", "pipe-link", "pipe"},
        {"resave", "device-null", "device"},
        {"render", "device-full", "device"},
        {"resave", "device-full", "device"},
        {"render", "model.bmp", "input"},
        {"render", "model-name.bmp", "input"},
        {"render", "model-link.bmp", "input"},
    };
    const std::vector<std::uint8_t> modelBytes = ReadWholeFile(modelPath);
    const std::vector<std::string> names = folder.Names();
    for (const Case& c : cases) {
        const std::string output = folder.File(c.output);
        SCOPED_TRACE(std::string(c.action) + " to " + c.output);
        struct stat before;
        ASSERT_EQ(::lstat(output.c_str(), &before), 0);
        // A tool that opened the pipe would wait for a reader: the timeout ends it.
        const ToolRun run = RunTool({c.action, modelPath, output}, "timeout 20");
        EXPECT_EQ(run.status, 1) << run.output;
        if (std::string(c.said) == "input") {
            EXPECT_EQ(run.output, "vimo-tool: '" + output + "' is the model file '" + modelPath +
                                      "' itself; it is not written over\n");
        } else {
            const std::string message = std::string(c.action) == "render" ? "Cannot create the exported file"
                                                                          : "Create create file for writing";
            EXPECT_EQ(run.output, "vimo-tool: Unable to save file '" + output + "': " + message + notRegular);
        }
        struct stat after;
        ASSERT_EQ(::lstat(output.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_TRUE(ReadWholeFile(modelPath) == modelBytes);
        EXPECT_EQ(folder.Names(), names);
    }
}

// A picture that cannot be written whole (here the file size limit stands
// in for a full disk) leaves the old picture as it was, and no part of the
// new one anywhere.
TEST_F(Tool, ARenderThatCannotBeWrittenWholeLeavesTheOldPicture) {
    const std::string out = folder.File("picture.bmp");
    const std::vector<std::uint8_t> old(1000, 'o');
    WriteWholeFile(out, old);
    // With the size-limit signal ignored, a write past the limit fails as
    // on a full disk; 64 blocks of 512 bytes are far less than the picture.
    const ToolRun run = RunTool({"render", modelPath, out}, "trap '' XFSZ; ulimit -f 64;");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "vimo-tool: Unable to save file '" + out +
                              "': Cannot write the picture\nvimo-tool: " + std::strerror(EFBIG) + "\n");
    EXPECT_TRUE(ReadWholeFile(out) == old);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"model.bmp", "picture.bmp"}));
}

TEST_F(Tool, ExportAndStepsWriteTheirFilesOrSayWhyNotInOneLine) {
    const ToolRun help = RunTool({"--help"});
    EXPECT_TRUE(Contains(help.output, "vimo-tool export FILE OUT [--author NAME]\n")) << help.output;
    EXPECT_TRUE(Contains(help.output, "vimo-tool steps FILE OUT [--parts-per-step N]\n")) << help.output;

    for (const std::string name : {"list.csv", "LIST.XML", "model.ldr", "print.stl", "mesh.Obj", "view.GLB"}) {
        const ToolRun run = RunTool({"export", modelPath, folder.File(name)});
        EXPECT_EQ(run.status, 0) << name << ": " << run.output;
        EXPECT_TRUE(FileExists(folder.File(name))) << name;
    }
    EXPECT_TRUE(FileExists(folder.File("mesh.Mtl")));
    const std::vector<std::uint8_t> csv = ReadWholeFile(folder.File("list.csv"));
    EXPECT_EQ(std::string(csv.begin(), csv.begin() + 6), "shape,");
    const std::vector<std::uint8_t> glb = ReadWholeFile(folder.File("view.GLB"));
    EXPECT_EQ(std::string(glb.begin(), glb.begin() + 4), "glTF");
    // The parts database's list, asked for before or after the files.
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"export", "--rebrickable", modelPath, folder.File("rb.csv")},
                                               {"export", modelPath, folder.File("RB2.CSV"), "--rebrickable"}}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        const std::vector<std::uint8_t> list =
            ReadWholeFile(arguments.back() == "--rebrickable" ? arguments[2] : arguments[3]);
        EXPECT_EQ(std::string(list.begin(), list.begin() + 21), "Part,Color,Quantity\r\n");
    }
    EXPECT_EQ(RunTool({"export", "--rebrickable", modelPath, folder.File("rb.xml")}).status, 2);

    const std::string steps = folder.File("steps");
    ASSERT_EQ(::mkdir(steps.c_str(), 0755), 0);
    const ToolRun stepped = RunTool({"steps", modelPath, steps});
    EXPECT_EQ(stepped.status, 0) << stepped.output;
    EXPECT_TRUE(FileExists(steps + "/index.html"));
    EXPECT_TRUE(FileExists(steps + "/index_files/cover.png"));
    EXPECT_TRUE(FileExists(steps + "/index_files/step-0001.png"));
    // Larger steps are fewer; a step size out of 1 to 64 is refused with the usage.
    auto stepsOnThePage = [&steps] {
        const std::vector<std::uint8_t> page = ReadWholeFile(steps + "/index.html");
        const std::string text(page.begin(), page.end());
        int n = 0;
        for (std::size_t at = text.find("<section class=\"step\">"); at != std::string::npos;
             at = text.find("<section class=\"step\">", at + 1)) {
            ++n;
        }
        return n;
    };
    const int eight = stepsOnThePage();
    ASSERT_EQ(RunTool({"steps", modelPath, steps, "--parts-per-step", "64"}).status, 0);
    EXPECT_LT(stepsOnThePage(), eight);
    for (const std::string bad : {"0", "65", "-1", "eight", ""}) {
        const ToolRun run = RunTool({"steps", modelPath, steps, "--parts-per-step", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_TRUE(Contains(run.output, "--parts-per-step needs N from 1 to 64")) << run.output;
    }

    const std::vector<std::string> before = folder.Names();
    const std::string text = folder.File("notes.txt");
    WriteWholeFile(text, std::vector<std::uint8_t>(40, 'x'));
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } refused[] = {
        {{"export", modelPath, folder.File("out.txt")}, "Unknown export file type"},
        {{"export", text, folder.File("out.csv")}, "File is not a bitmap file"},
        {{"export", modelPath, folder.File("missing/out.csv")}, "Cannot create the exported file"},
        {{"export", modelPath, steps}, "Unknown export file type"},
        {{"steps", modelPath, folder.File("missing/deeper")}, "Cannot create the exported file"},
        {{"steps", modelPath, text}, "Cannot create the exported file"},
        {{"steps", text, steps}, "File is not a bitmap file"},
    };
    for (const auto& r : refused) {
        const ToolRun run = RunTool(r.arguments);
        EXPECT_EQ(run.status, 1) << r.arguments[2];
        EXPECT_TRUE(Contains(run.output, r.message)) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
    std::vector<std::string> after = folder.Names();
    after.erase(std::remove(after.begin(), after.end(), "notes.txt"), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(RunTool({"export", modelPath}).status, 2);
    EXPECT_EQ(RunTool({"steps", modelPath, steps, "--camera", "1,1"}).status, 2);
}

// OUT ending in .html is the page, with its folder of pictures beside it;
// any other OUT is a folder, made when it is missing, for index.html and
// index_files/. A failed write leaves nothing of its own: not the folders
// that it made.
TEST_F(Tool, StepsTakeAPageOrAFolderForIt) {
    const struct {
        std::string out;
        std::string page;
        std::string pictures;
    } cases[] = {
        {"house steps.HTML", "house steps.HTML", "house steps_files"},
        {"made", "made/index.html", "made/index_files"},
        {"made/", "made/index.html", "made/index_files"},  // written again into the folder made before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        const ToolRun run = RunTool({"steps", modelPath, folder.File(c.out)});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(FileExists(folder.File(c.page)));
        EXPECT_TRUE(FileExists(folder.File(c.pictures + "/cover.png")));
        EXPECT_TRUE(FileExists(folder.File(c.pictures + "/step-0001.png")));
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"house steps.HTML", "house steps_files", "made", "model.bmp"}));
    // Here the file size limit (2 KB, less than the page's style alone)
    // stands in for a full disk.
    const std::vector<std::string> before = folder.Names();
    for (const std::string out : {"other", "other.html"}) {
        const ToolRun run = RunTool({"steps", modelPath, folder.File(out)}, "trap '' XFSZ; ulimit -f 4;");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(Contains(run.output, std::strerror(EFBIG))) << run.output;
        EXPECT_EQ(folder.Names(), before) << out;
    }
}

TEST_F(Tool, ImportLaysOutAVoxelModelAndSaysSoInOneLine) {
    const Bytes bytes = VoxFileOf(LayoutTestModels()[2]);  // the figure with arms
    const std::string vox = folder.File("figure.VOX");     // the extension in any case
    WriteWholeFile(vox, bytes);
    const std::string out = folder.File("figure.bmp");
    const ToolRun run = RunTool({"import", vox, out});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Imported 496 cells as ")) << run.output;
    EXPECT_TRUE(Contains(run.output, " support bricks under ")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    ASSERT_EQ(LoadModelFile(out.c_str()), nullptr);
    const int bricks = TotalBlockCount();
    EXPECT_GT(bricks, 0);

    // Without supports, the cells nothing holds are left out; supports in
    // another colour are that colour.
    const ToolRun alone = RunTool({"import", vox, folder.File("alone.bmp"), "--no-supports"});
    ASSERT_EQ(alone.status, 0) << alone.output;
    EXPECT_TRUE(Contains(alone.output, " cells left out.\n")) << alone.output;
    const std::string red = folder.File("red.bmp");
    const ToolRun redRun = RunTool({"import", vox, red, "--support-colour", "Red"});
    ASSERT_EQ(redRun.status, 0) << redRun.output;
    ASSERT_EQ(LoadModelFile(red.c_str()), nullptr);
    EXPECT_EQ(TotalBlockCount(), bricks);

    const std::string text = folder.File("notes.vox");
    WriteWholeFile(text, std::vector<std::uint8_t>(40, 'x'));
    const std::string fresh = folder.File("fresh.bmp");
    const std::vector<std::uint8_t> kept = ReadWholeFile(out);
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } refused[] = {
        {{"import", text, fresh}, 1, "That is not a voxel model Vimo can read: it does not begin with \"VOX \"."},
        {{"import", folder.File("missing.vox"), fresh}, 1, "Create open file for reading"},
        {{"import", modelPath, fresh}, 1, "Unknown import file type (use .vox, .ldr, .mpd or .dat)"},
        {{"import", vox, vox}, 1, "it is not written over"},
        {{"import", vox, out}, 1, "'" + out + "' is a Vimo model; an import does not write over a model.\n"},
        {{"import", vox}, 2, "usage: vimo-tool"},
        {{"import", vox, fresh, "--support-colour", "green"}, 2, "--support-colour needs"},
        {{"import", vox, fresh, "--camera", "10,10"}, 2, "usage: vimo-tool"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.arguments[1]);
        const ToolRun failed = RunTool(r.arguments);
        EXPECT_EQ(failed.status, r.status) << failed.output;
        EXPECT_TRUE(Contains(failed.output, r.message)) << failed.output;
    }
    EXPECT_EQ(ReadWholeFile(out), kept);  // a refused import leaves the model alone
    EXPECT_EQ(ReadWholeFile(vox), bytes);
    EXPECT_FALSE(FileExists(fresh));
}

// import reads an LDraw model by its extension, in any case, saves it as a
// Vimo model and prints what it placed; a file that is not one, another
// extension, or an option of another format is refused.
TEST_F(Tool, ImportReadsAnLdrawModelBackAndSaysWhatItPlaced) {
    const std::string ldr = folder.File("MODEL.LDR");
    ASSERT_EQ(RunTool({"export", modelPath, ldr}).status, 0);
    const std::string back = folder.File("back.bmp");
    const ToolRun run = RunTool({"import", ldr, back});
    EXPECT_EQ(run.status, 0) << run.output;
    std::size_t total = 0;
    for (const auto& level : blocks) total += level.size();
    EXPECT_EQ(run.output, std::to_string(total) + " parts read, " + std::to_string(total) + " placed.\n");
    ASSERT_EQ(LoadModelFile(back.c_str()), nullptr);
    std::vector<std::vector<Block>> loaded = ModelBlocks();
    std::vector<std::vector<Block>> expected = blocks;
    const auto byBits = [](Block a, Block b) { return a.bits < b.bits; };
    for (auto& level : loaded) std::sort(level.begin(), level.end(), byBits);
    for (auto& level : expected) std::sort(level.begin(), level.end(), byBits);
    EXPECT_EQ(loaded, expected);

    const std::string damaged = folder.File("damaged.mpd");
    WriteWholeFile(damaged, std::vector<std::uint8_t>{'1', ' ', '4', '\n'});
    const ToolRun refused = RunTool({"import", damaged, folder.File("d.bmp")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.output, "That is not an LDraw model Vimo can read: line 1 is a part line"))
        << refused.output;
    const ToolRun unknown = RunTool({"import", modelPath, folder.File("u.bmp")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(Contains(unknown.output, "Unknown import file type")) << unknown.output;
    for (const auto& arguments : std::vector<std::vector<std::string>>{{"import", ldr, back, "--no-supports"},
                                                                       {"import", ldr, back, "--support-colour", "red"},
                                                                       {"import", ldr},
                                                                       {"import", ldr, back, "--camera", "1,1"}}) {
        const ToolRun bad = RunTool(arguments);
        EXPECT_EQ(bad.status, 2) << bad.output;
        EXPECT_TRUE(Contains(bad.output, "usage: vimo-tool")) << bad.output;
    }
    EXPECT_FALSE(FileExists(folder.File("d.bmp")));
    EXPECT_FALSE(FileExists(folder.File("u.bmp")));
    // A new model never takes the place of a model.
    const std::vector<std::uint8_t> kept = ReadWholeFile(back);
    const ToolRun over = RunTool({"import", ldr, modelPath});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.output, "vimo-tool: '" + modelPath + "' is a Vimo model; an import does not write over a model.\n");
    EXPECT_EQ(RunTool({"import", ldr, back}).status, 1);
    EXPECT_EQ(ReadWholeFile(back), kept);
}

// No output takes the place of a model: not of the model (or the file to
// import) read, under any of its names, and not of any other file that loads
// with a block, whatever its name; each is refused with status 1 and stays as
// it was. A Vimo bitmap of no blocks holds no model, and is written over.
TEST_F(Tool, NoOutputIsWrittenOverAModel) {
    const std::vector<std::uint8_t> modelBytes = ReadWholeFile(modelPath);
    const std::string other = folder.File("other.bmp");
    const std::string named = folder.File("named.ldr");
    const std::string page = folder.File("page");
    ASSERT_EQ(::mkdir(page.c_str(), 0755), 0);
    for (const std::string& copy : {other, named, page + "/index.html"}) WriteWholeFile(copy, modelBytes);
    const std::string empty = folder.File("empty.bmp");
    ClearModel();
    ASSERT_EQ(SaveModelFile(empty.c_str(), ViewAngles{15, 45}, ViewAngles{30, 60}, TestWritingRoom()), nullptr);
    const std::string vox = folder.File("house.vox");
    WriteWholeFile(vox, VoxFileOf(LayoutTestModels()[0]));
    const std::string voxLink = folder.File("house-link.bmp");
    ASSERT_EQ(::link(vox.c_str(), voxLink.c_str()), 0);
    const std::string tail = "' is a Vimo model; an export does not write over a model.\n";
    const std::string importTail = "' is a Vimo model; an import does not write over a model.\n";
    const struct {
        std::vector<std::string> arguments;
        std::string said;
    } refused[] = {
        {{"export", modelPath, named}, "vimo-tool: '" + named + tail},
        {{"export", named, named},
         "vimo-tool: '" + named + "' is the model file '" + named + "' itself; it is not written over\n"},
        {{"render", modelPath, other}, "vimo-tool: '" + other + tail},
        {{"steps", modelPath, page}, "vimo-tool: '" + page + "/index.html" + tail},
        {{"import", vox, other}, "vimo-tool: '" + other + importTail},
        {{"import", vox, named}, "vimo-tool: '" + named + importTail},
        {{"import", vox, voxLink},
         "vimo-tool: '" + voxLink + "' is the file '" + vox + "' itself; it is not written over\n"},
        {{"import", named, named},
         "vimo-tool: '" + named + "' is the file '" + named + "' itself; it is not written over\n"},
    };
    const std::vector<std::string> names = folder.Names();
    for (const auto& r : refused) {
        SCOPED_TRACE(r.arguments[0] + " to " + r.arguments[2]);
        const ToolRun run = RunTool(r.arguments);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output, r.said);
        EXPECT_EQ(folder.Names(), names);
    }
    for (const std::string& copy : {other, named, page + "/index.html", modelPath}) {
        EXPECT_TRUE(ReadWholeFile(copy) == modelBytes) << copy;
    }
    const std::string emptyToo = folder.File("empty-too.bmp");
    WriteWholeFile(emptyToo, ReadWholeFile(empty));
    const ToolRun over = RunTool({"render", modelPath, empty, "--size", "40x30"});
    EXPECT_EQ(over.status, 0) << over.output;
    EXPECT_EQ(LittleEndianAt(ReadWholeFile(empty), 28, 2), 24u);
    const ToolRun imported = RunTool({"import", vox, emptyToo});
    EXPECT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(LoadModelFile(emptyToo.c_str()), nullptr);
    EXPECT_GT(TotalBlockCount(), 0);
}

// The LDraw model names no author unless one is given, on one line.
TEST_F(Tool, TheLdrawAuthorIsTheOneGiven) {
    const std::string out = folder.File("model.ldr");
    const auto lines = [&] {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(out);
        const std::string text(bytes.begin(), bytes.end());
        std::vector<std::string> header;
        for (std::size_t begin = 0; header.size() < 3 && begin < text.size();) {
            const std::size_t end = text.find("\r\n", begin);
            header.push_back(text.substr(begin, end - begin));
            begin = end + 2;
        }
        return header;
    };
    ASSERT_EQ(RunTool({"export", modelPath, out}).status, 0);
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_EQ(lines()[1], "0 Name: model.ldr");
    EXPECT_NE(lines()[2].rfind("0 Author:", 0), 0u) << lines()[2];
    const ToolRun named = RunTool({"export", modelPath, out, "--author", "Ann Example"});
    ASSERT_EQ(named.status, 0) << named.output;
    EXPECT_EQ(lines()[2], "0 Author: Ann Example");
    ASSERT_EQ(RunTool({"export", modelPath, out, "--author", "Ann\r\nB\tC"}).status, 0);
    EXPECT_EQ(lines()[2], "0 Author: Ann  B C");
    const std::vector<std::uint8_t> kept = ReadWholeFile(out);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"export", modelPath, out, "--author"},
             {"export", modelPath, out, "--author", ""},
             {"export", modelPath, folder.File("list.csv"), "--author", "Ann"},
             {"render", modelPath, folder.File("p.bmp"), "--author", "Ann"},
         }) {
        const ToolRun run = RunTool(bad);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_TRUE(Contains(run.output, "usage: vimo-tool")) << run.output;
    }
    EXPECT_TRUE(ReadWholeFile(out) == kept);
    EXPECT_FALSE(FileExists(folder.File("list.csv")));
}

TEST_F(Tool, AnEmptyModelHasNoWantedList) {
    ClearModel();
    const std::string empty = folder.File("empty.bmp");
    ASSERT_EQ(SaveModelFile(empty.c_str(), ViewAngles{15, 45}, ViewAngles{30, 60}, TestWritingRoom()), nullptr);
    const std::string list = folder.File("list.xml");
    const ToolRun run = RunTool({"export", empty, list});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "vimo-tool: Unable to export to '" + list +
                              "': The model has no blocks, and a wanted list needs at least one.\n");
    EXPECT_FALSE(FileExists(list));
    EXPECT_EQ(RunTool({"export", empty, folder.File("list.csv")}).status, 0);
}
