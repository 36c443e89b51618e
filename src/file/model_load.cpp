// Opening a Vimo bitmap: the picture read and checked, the block count and
// the block numbers taken out of its pixels, and the model built from them
// level by level under the placing rules. A picture that Vimo did not write
// and whose count no picture of its size can hold is said to be a picture,
// on the line under the count's message.
#include "file/bitmap_format.h"
#include "file/data_stream.h"
#include "file/file_messages.h"
#include "file/model_file.h"
#include "model/draw_order.h"
#include "model/model.h"
#include "model/placement.h"

namespace {

// The count's message; for a picture from elsewhere, with the reason that
// the caller shows under it: the file is a picture, not a damaged model.
const char* RefusedCount(const char* message, bool writtenByVimo) {
    if (!writtenByVimo) {
        KeepFileError(FileError{0, PictureNotAModel});
    }
    return message;
}

}  // namespace

const char* LoadModelFile(const char* path) { return LoadModelFile(path, nullptr); }

const char* LoadModelFile(const char* path, LoadReport* report) {
    ClearFileError();
    File file;
    if (path == nullptr || !OpenFileForReading(path, file)) {
        return CannotOpenForReading;
    }
    return LoadModelFrom(file, report);
}

// The picture is released by its destructor on every way out.
const char* LoadModelFrom(File& file, LoadReport* report) {
    ClearFileError();
    OffscreenBitmap picture;
    std::uint8_t* pixels = nullptr;
    bool writtenByVimo = false;
    const char* failure = ReadBitmapFrom(file, picture, pixels, writtenByVimo);
    if (failure != nullptr) {
        return failure;
    }
    // Only reads that fail end a load; what the steps before met is no reason.
    ClearFileError();
    const std::int64_t pixelCount = static_cast<std::int64_t>(picture.width) * picture.height;
    // A picture too small to hold even the count cannot hold any model.
    if (pixelCount < DataStreamPixels(0)) {
        return RefusedCount(TooManyBlocks, writtenByVimo);
    }
    const std::uint8_t* cursor = pixels;
    const std::int32_t blockCount = TakeDataBits(cursor, CountBits);
    if (blockCount < 0) {
        return RefusedCount(InvalidBlockCount, writtenByVimo);
    }
    if (DataStreamPixels(blockCount) > pixelCount) {
        return RefusedCount(TooManyBlocks, writtenByVimo);
    }
    LoadReport counts{picture.width, picture.height, blockCount, 0, 0, writtenByVimo};
    ClearModel();
    for (std::int32_t k = 0; k < blockCount; ++k) {
        Block block{0};
        if (!DecodeBlockNumber(TakeDataBits(cursor, BlockNumberBits), block)) {
            ++counts.refusedNumbers;
            continue;
        }
        const std::int32_t before = model.layers[block.Level()].count;
        PlaceLoadedBlock(block);
        if (model.layers[block.Level()].count == before) {
            ++counts.refusedPlacements;
        }
    }
    RebuildAllDrawOrders();
    if (report != nullptr) {
        *report = counts;
    }
    return nullptr;
}
