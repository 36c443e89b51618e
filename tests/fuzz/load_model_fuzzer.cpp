// Feeds arbitrary bytes to the model file reader through a memory file: the
// same checks, allocations and placements as a file from disk.
#include <cstddef>
#include <cstdint>

#include "catalogue/block_shapes.h"
#include "file/model_file.h"
#include "model/compile_shapes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool shapesReady = (CompileShapes(), true);
    (void)shapesReady;
    File file;
    OpenMemoryFile(data, size, file);
    LoadReport report{};
    LoadModelFrom(file, &report);
    return 0;
}
