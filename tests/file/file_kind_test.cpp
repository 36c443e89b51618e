// Telling the files that Vimo wrote from other 8-bit pictures: by the pixel
// offset, the colours used and a colour table of each colour four times with
// a zero fourth byte. Either kind loads the same way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "file/bitmap_fixtures.h"
#include "file/file_test_support.h"
#include "file/model_file.h"
#include "model/compile_shapes.h"
#include "model/model.h"
#include "support/test_rooms.h"

namespace {

std::vector<std::uint8_t> SavedModel() {
    ScratchFolder folder;
    const std::string path = folder.File("model.bmp");
    BuildRandomModel(5, 300);
    EXPECT_EQ(SaveModelFile(path.c_str(), ViewAngles{15, 45}, ViewAngles{30, 60}, TestWritingRoom()), nullptr);
    return ReadWholeFile(path);
}

}  // namespace

TEST(FileKind, VimoFilesAreToldFromOtherPictures) {
    CompileShapes();
    const std::vector<std::uint8_t> saved = SavedModel();
    const std::uint32_t ground = BlockNumberOf(SingleStudBox(), 0, 0, 3, 4, 0);
    BitmapLayout foreign;  // a grey picture of 256 colours, as picture programs write them
    foreign.pixelOffset = 54 + 256 * 4;
    foreign.colourTableEntries = 256;
    BitmapLayout allColours = foreign;
    allColours.colourTableEntries = 0;  // 0: as many as 8 bits give
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::function<void(std::vector<std::uint8_t>&)> change;
        bool writtenByVimo;
    };
    const Case cases[] = {
        {"saved by Vimo", saved, nullptr, true},
        {"256 grey colours", MakeBitmap(foreign, 1, {ground}), nullptr, false},
        {"no colour count", MakeBitmap(allColours, 1, {ground}), nullptr, false},
        {"Vimo's fields, a table of 200 different colours", MakeBitmap(BitmapLayout{}, 1, {ground}), nullptr, false},
        {"a fourth byte set", saved, [](std::vector<std::uint8_t>& b) { b[54 + 4 * 37 + 3] = 1; }, false},
        {"one copy of a colour differs", saved, [](std::vector<std::uint8_t>& b) { b[54 + 4 * 42 + 1] ^= 0x40; },
         false},
        {"another colour count", saved, [](std::vector<std::uint8_t>& b) { PutLittleEndian(b, 46, 256, 4); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = c.bytes;
        if (c.change) c.change(bytes);
        File file;
        OpenMemoryFile(bytes.data(), bytes.size(), file);
        LoadReport report{};
        report.writtenByVimo = !c.writtenByVimo;
        ASSERT_EQ(LoadModelFrom(file, &report), nullptr);
        EXPECT_EQ(report.writtenByVimo, c.writtenByVimo);
        EXPECT_GE(TotalBlockCount(), 1) << "the blocks were not loaded";
    }
}

// What the load tells of a picture from elsewhere: one that carried no block
// held no model (it opens as a new one), and one whose count no picture of
// its size can hold gets the count's message with the reason that it is a
// picture. A file that Vimo wrote is a model whatever it holds: an empty one,
// or a damaged count, is told as such.
TEST(FileKind, PicturesFromElsewhereAreToldToHoldNoModel) {
    CompileShapes();
    const std::vector<std::uint8_t> saved = SavedModel();
    BuildRandomModel(9, 0);
    ScratchFolder folder;
    const std::string emptyPath = folder.File("empty.bmp");
    ASSERT_EQ(SaveModelFile(emptyPath.c_str(), ViewAngles{15, 45}, ViewAngles{30, 60}, TestWritingRoom()), nullptr);
    const std::vector<std::uint8_t> savedEmpty = ReadWholeFile(emptyPath);
    const std::uint32_t ground = BlockNumberOf(SingleStudBox(), 0, 0, 3, 4, 0);
    const std::uint32_t floating = BlockNumberOf(SingleStudBox(), 0, 0, 9, 9, 2);
    BitmapLayout foreign;  // a grey picture of 256 colours
    foreign.pixelOffset = 54 + 256 * 4;
    foreign.colourTableEntries = 256;
    foreign.pixelFill = 0x80;
    BitmapLayout tiny = foreign;
    tiny.width = 3;
    tiny.height = 5;
    const auto countOf = [](std::vector<std::uint8_t> bytes, std::uint32_t count) {
        const std::size_t pixels = LittleEndianAt(bytes, 10, 4);
        for (std::size_t k = 0; k < 16; ++k, count >>= 2) {
            bytes[pixels + k] = static_cast<std::uint8_t>((bytes[pixels + k] & ~3u) | (count & 3u));
        }
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;  // null: it loads
        const char* reason;   // the layer's reason under the message
        bool holdsNoModel;
    };
    const Case cases[] = {
        {"a picture whose low bits are all 0", MakeBitmap(foreign), nullptr, nullptr, true},
        {"a picture whose blocks are all dropped", MakeBitmap(foreign, 2, {0xFFFFFF, floating}), nullptr, nullptr,
         true},
        {"a picture with one block", MakeBitmap(foreign, 1, {ground}), nullptr, nullptr, false},
        {"an empty model saved by Vimo", savedEmpty, nullptr, nullptr, false},
        {"a model saved by Vimo", saved, nullptr, nullptr, false},
        {"a picture with a negative count", MakeBitmap(foreign, -1), "Invalid number of blocks specified",
         "The file is a picture, not a Vimo model.", false},
        {"a picture with too large a count", MakeBitmap(foreign, 0x55555555), "Too many blocks specified",
         "The file is a picture, not a Vimo model.", false},
        {"a picture too small for a count", MakeBitmap(tiny), "Too many blocks specified",
         "The file is a picture, not a Vimo model.", false},
        {"a model saved by Vimo with a damaged count", countOf(saved, 0xFFFFFFFFu),
         "Invalid number of blocks specified", nullptr, false},
        {"a model saved by Vimo with too large a count", countOf(saved, 100000), "Too many blocks specified", nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file;
        OpenMemoryFile(c.bytes.data(), c.bytes.size(), file);
        LoadReport report{};
        const char* message = LoadModelFrom(file, &report);
        const FileError error = TakeFileError();
        EXPECT_STREQ(error.reason, c.reason);
        EXPECT_EQ(error.system, 0u);
        if (c.message != nullptr) {
            EXPECT_STREQ(message, c.message);
            continue;
        }
        ASSERT_EQ(message, nullptr) << message;
        EXPECT_EQ(report.LoadedCount(), TotalBlockCount());
        EXPECT_EQ(report.HoldsNoModel(), c.holdsNoModel);
    }
}
