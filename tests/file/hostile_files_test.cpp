// The reader against small hand-made files: each gives its own message and
// leaves the model alone, or loads what the file really holds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/block_shapes.h"
#include "file/bitmap_fixtures.h"
#include "file/data_stream.h"
#include "file/file_io.h"
#include "file/file_test_support.h"
#include "file/model_file.h"
#include "gfx/gfx.h"
#include "gfx/gfx_test_hooks.h"
#include "model/compile_shapes.h"
#include "model/edit_history.h"
#include "model/model.h"
#include "support/test_history.h"

namespace {

struct HostileCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    const char* message;              // null: the file loads
    std::vector<std::uint32_t> kept;  // after a successful load: the model's blocks, level by level
};

std::vector<std::uint8_t> Text(const char* text) { return std::vector<std::uint8_t>(text, text + std::strlen(text)); }

std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, std::size_t at, std::uint32_t value, int size) {
    PutLittleEndian(bytes, at, value, size);
    return bytes;
}

BitmapLayout Sized(std::int32_t width, std::int32_t height, std::int64_t pixelBytes = -1) {
    BitmapLayout layout;
    layout.width = width;
    layout.height = height;
    layout.pixelBytes = pixelBytes;
    return layout;
}

std::vector<HostileCase> HostileCases() {
    const int box = SingleStudBox();
    const std::uint32_t ground = BlockNumberOf(box, 0, 0, 3, 4, 0);
    const std::uint32_t onTop = BlockNumberOf(box, 1, 2, 3, 4, 1);
    BitmapLayout vimo;

    BitmapLayout trueColour;
    trueColour.bitsPerPixel = 24;
    BitmapLayout smallHeader;
    smallHeader.headerSize = 12;
    BitmapLayout largeHeader;
    largeHeader.headerSize = 124;
    BitmapLayout twoPlanes;
    twoPlanes.planes = 2;
    BitmapLayout compressed;
    compressed.compression = 1;
    BitmapLayout tinyHuge = Sized(40000, 40000, 0);
    tinyHuge.pixelOffset = 54;

    // A picture from elsewhere: 256 grey entries, odd width, pixel offset
    // 1078, and data bits that are mostly noise.
    BitmapLayout foreign = Sized(101, 30);
    foreign.pixelOffset = 1078;
    foreign.colourTableEntries = 256;
    foreign.pixelFill = 0xFF;

    // clang-format off
    return {
        {"empty file", [] { return std::vector<std::uint8_t>(); }, "Cannot read file header", {}},
        {"under 14 bytes", [] { return Text("BM\x10\x00\x00"); }, "Cannot read file header", {}},
        {"text", [] { return Text("This is a plain text file, not a picture of anything at all.\n"); },
         "File is not a bitmap file", {}},
        {"file header only", [vimo] { auto b = MakeBitmap(vimo); b.resize(14); return b; },
         "Cannot read information header", {}},
        {"information header cut short", [vimo] { auto b = MakeBitmap(vimo); b.resize(40); return b; },
         "Cannot read information header", {}},
        {"24-bit picture", [trueColour] { return MakeBitmap(trueColour); }, "File is not a Vimo bitmap", {}},
        {"header size 12", [smallHeader] { return MakeBitmap(smallHeader); }, "File is not a Vimo bitmap", {}},
        {"header size 124", [largeHeader] { return MakeBitmap(largeHeader); }, "File is not a Vimo bitmap", {}},
        {"2 planes", [twoPlanes] { return MakeBitmap(twoPlanes); }, "File is not a Vimo bitmap", {}},
        {"compressed", [compressed] { return MakeBitmap(compressed); }, "File is not a Vimo bitmap", {}},
        {"pixel offset past the end", [vimo] { return Patched(MakeBitmap(vimo), 10, 100000, 4); },
         "Cannot read pixel data", {}},
        {"pixel offset 4 GB", [vimo] { return Patched(MakeBitmap(vimo), 10, 0xFFFFFFF0u, 4); },
         "Cannot read pixel data", {}},
        {"pixels cut short", [vimo] { auto b = MakeBitmap(vimo); b.pop_back(); return b; },
         "Cannot read pixel data", {}},
        {"40000 x 40000 in 54 bytes", [tinyHuge] { return MakeBitmap(tinyHuge); }, "Cannot read pixel data", {}},
        {"width x height beyond 32 bits", [] { return MakeBitmap(Sized(65536, 65536, 0)); },
         "Cannot create bitmap pixel buffer", {}},
        {"width x height just beyond 31 bits", [] { return MakeBitmap(Sized(46341, 46341, 0)); },
         "Cannot create bitmap pixel buffer", {}},
        {"zero width", [] { return MakeBitmap(Sized(0, 64, 4096)); }, "Cannot create bitmap pixel buffer", {}},
        {"zero height", [] { return MakeBitmap(Sized(64, 0, 4096)); }, "Cannot create bitmap pixel buffer", {}},
        {"negative width", [] { return MakeBitmap(Sized(-64, 64, 4096)); }, "Cannot create bitmap pixel buffer", {}},
        {"negative height (top-down)", [] { return MakeBitmap(Sized(64, -64, 4096)); },
         "Cannot create bitmap pixel buffer", {}},
        {"too small for the count", [] { return MakeBitmap(Sized(3, 5)); }, "Too many blocks specified", {}},
        {"negative count", [vimo] { return MakeBitmap(vimo, -1); }, "Invalid number of blocks specified", {}},
        {"lowest count", [vimo] { return MakeBitmap(vimo, INT32_MIN); }, "Invalid number of blocks specified", {}},
        {"count too large for the picture", [vimo] { return MakeBitmap(vimo, 341); }, "Too many blocks specified", {}},
        {"count far too large", [vimo] { return MakeBitmap(vimo, INT32_MAX); }, "Too many blocks specified", {}},
        {"count that just fits", [vimo] { return MakeBitmap(vimo, 340); }, nullptr, {0}},
        {"empty model", [vimo] { return MakeBitmap(vimo, 0); }, nullptr, {}},
        {"foreign 8-bit picture", [foreign] { return MakeBitmap(foreign, 3, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}); },
         nullptr, {}},
        {"foreign picture, one good block", [foreign] { return MakeBitmap(foreign, 1, {BlockNumberOf(0, 0, 0, 0, 0, 0)}); },
         nullptr, {BlockNumberOf(0, 0, 0, 0, 0, 0)}},
        {"block numbers above the highest",
         [vimo, ground] { return MakeBitmap(vimo, 4, {0x550000, ground, 0x54FFFF + 2, 0xFFFFFF}); }, nullptr, {ground}},
        {"level-1 block before its support", [vimo, ground, onTop] { return MakeBitmap(vimo, 2, {onTop, ground}); },
         nullptr, {ground}},
        {"level-1 block after its support", [vimo, ground, onTop] { return MakeBitmap(vimo, 2, {ground, onTop}); },
         nullptr, {ground, onTop}},
        {"the same cell twice", [vimo, ground] { return MakeBitmap(vimo, 2, {ground, ground}); }, nullptr, {ground}},
    };
    // clang-format on
}

// The two messages given after the pixels were read.
bool IsStreamMessage(const char* message) {
    return std::strcmp(message, "Invalid number of blocks specified") == 0 ||
           std::strcmp(message, "Too many blocks specified") == 0;
}

std::vector<std::uint32_t> LoadedNumbers() {
    std::vector<std::uint32_t> numbers;
    for (const ModelLayer& layer : model.layers) {
        for (std::int32_t k = 0; k < layer.count; ++k) {
            numbers.push_back(static_cast<std::uint32_t>(EncodeBlockNumber(layer.blocks[k])));
        }
    }
    return numbers;
}

class HostileFiles : public ::testing::Test {
protected:
    EditHistory& history = TestHistory();

    void SetUp() override {
        history.ObserveModel();  // a model loaded is a new one
        CompileShapes();
        BuildRandomModel(7, 300);
    }
    ScratchFolder folder;
};

}  // namespace

TEST_F(HostileFiles, EachGivesItsMessageOrLoadsWhatItHolds) {
    int index = 0;
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("case" + std::to_string(index++) + ".bmp");
        WriteWholeFile(path, c.make());
        for (bool modified : {false, true}) {
            BuildRandomModel(11, 200);
            if (modified) history.savedState = NoSavedState;  // changed since it was saved
            const std::vector<std::uint8_t> before = ModelBytes();
            const int liveObjects = gfx::LiveObjectCount();
            gfx::ResetCounters();
            const char* message = LoadModelFile(path.c_str());
            EXPECT_EQ(gfx::LiveObjectCount(), liveObjects) << "the picture was not released";
            if (c.message != nullptr && !IsStreamMessage(c.message)) {
                EXPECT_EQ(gfx::GetCounters().bitmapsMade, 0) << "a picture was made for a file that cannot fill it";
            }
            if (c.message != nullptr) {
                ASSERT_NE(message, nullptr);
                EXPECT_STREQ(message, c.message);
                EXPECT_TRUE(ModelBytes() == before) << "the model changed";
                EXPECT_EQ(history.IsModified(), modified);
            } else {
                EXPECT_EQ(message, nullptr) << message;
                EXPECT_EQ(LoadedNumbers(), c.kept);
                EXPECT_FALSE(history.IsModified()) << "the loaded model is a new one";
            }
        }
    }
}

TEST_F(HostileFiles, MissingFileAndFolderCannotBeOpened) {
    const std::vector<std::uint8_t> before = ModelBytes();
    EXPECT_STREQ(LoadModelFile(folder.File("no such file.bmp").c_str()), "Create open file for reading");
    EXPECT_STREQ(LoadModelFile(folder.File("no folder/model.bmp").c_str()), "Create open file for reading");
    // Names that open but hold no file: a folder, and a pipe no writer will ever fill.
    ASSERT_EQ(::mkdir(folder.File("folder.bmp").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(folder.File("pipe.bmp").c_str(), 0600), 0);
    EXPECT_STREQ(LoadModelFile(folder.File("folder.bmp").c_str()), "Create open file for reading");
    EXPECT_STREQ(LoadModelFile(folder.File("pipe.bmp").c_str()), "Create open file for reading");
    EXPECT_TRUE(ModelBytes() == before);
}

TEST_F(HostileFiles, DroppedBlocksAreCountedByReason) {
    const int box = SingleStudBox();
    const std::uint32_t ground = BlockNumberOf(box, 0, 0, 3, 4, 0);
    const std::uint32_t floating = BlockNumberOf(box, 0, 1, 20, 20, 5);
    const std::vector<std::uint8_t> bytes =
        MakeBitmap(BitmapLayout{}, 5, {ground, 0x550000, floating, ground, 0xFFFFFF});
    File file;
    OpenMemoryFile(bytes.data(), bytes.size(), file);
    LoadReport report{-1, -1, -1, -1, -1, true};
    ASSERT_EQ(LoadModelFrom(file, &report), nullptr);
    EXPECT_EQ(report.pictureWidth, 64);
    EXPECT_EQ(report.pictureHeight, 64);
    EXPECT_EQ(report.listedCount, 5);
    EXPECT_EQ(report.refusedNumbers, 2);
    EXPECT_EQ(report.refusedPlacements, 2);
    ASSERT_EQ(TotalBlockCount(), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(EncodeBlockNumber(model.layers[0].blocks[0])), ground);
}

TEST_F(HostileFiles, ASeekThatDoesNotLandGivesItsMessage) {
    const std::string path = folder.File("model.bmp");
    WriteWholeFile(path, MakeBitmap(BitmapLayout{}, 0));
    const std::vector<std::uint8_t> before = ModelBytes();
    fileFaults.failSeek = true;
    const char* message = LoadModelFile(path.c_str());
    ClearFileFaults();
    EXPECT_STREQ(message, "Cannot find pixel data");
    EXPECT_TRUE(ModelBytes() == before);
    EXPECT_EQ(LoadModelFile(path.c_str()), nullptr);
}
