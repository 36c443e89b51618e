// The three actions of vimo-tool: info prints what a file holds and what
// loading it dropped, render draws it as a 24-bit picture, resave saves it
// again seen and lit from other angles.
#include "tool_actions.h"

#include <cstdint>
#include <vector>

#include "file/file_io.h"
#include "file/file_messages.h"
#include "file/model_file.h"
#include "gfx/gfx.h"
#include "model/model.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/scene.h"

namespace {

// The model view's room above the levels for the build cursor's ghost.
constexpr double ViewHeight = LevelCount + 2;

bool Load(const char* path, LoadReport& report, std::FILE* err) {
    File file;
    const char* message = OpenFileForReading(path, file) ? LoadModelFrom(file, &report) : CannotOpenForReading;
    if (message != nullptr) {
        std::fprintf(err, "vimo-tool: Unable to load file '%s': %s\n", path, message);
        return false;
    }
    return true;
}

bool WriteBytes(const char* path, const std::vector<std::uint8_t>& bytes) {
    File file;
    if (!CreateFileForWriting(path, file)) {
        return false;
    }
    const bool written = WriteFileBytes(file, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return file.Close() && written;
}

}  // namespace

int RunInfo(const ToolCommand& command, std::FILE* out, std::FILE* err) {
    LoadReport report{};
    if (!Load(command.input, report, err)) {
        return 1;
    }
    std::fprintf(out, "file: %s\n", command.input);
    std::fprintf(out, "picture: %d x %d pixels\n", report.pictureWidth, report.pictureHeight);
    std::fprintf(out, "%s\n",
                 report.writtenByVimo ? "kind: Vimo model"
                                      : "kind: picture not written by Vimo (the program opens it as an untitled copy)");
    std::fprintf(out, "blocks listed: %d\n", report.listedCount);
    std::fprintf(out, "blocks loaded: %d\n", TotalBlockCount());
    for (int level = 0; level < LevelCount; ++level) {
        if (model.layers[level].count > 0) {
            std::fprintf(out, "  level %2d: %d\n", level, model.layers[level].count);
        }
    }
    std::fprintf(out, "blocks dropped: %d\n", report.refusedNumbers + report.refusedPlacements);
    std::fprintf(out, "  refused number: %d\n", report.refusedNumbers);
    std::fprintf(out, "  placement refused: %d\n", report.refusedPlacements);
    return 0;
}

int RunRender(const ToolCommand& command, std::FILE* out, std::FILE* err) {
    LoadReport report{};
    if (!Load(command.input, report, err)) {
        return 1;
    }
    OffscreenBitmap image;
    image.Create(nullptr, command.width, command.height);
    ColourScheme colours;
    RebuildColourScheme(colours, command.light);
    const Projection projection =
        BuildProjection(command.camera, Vector{GridSize, GridSize, ViewHeight}, command.width, command.height);
    {
        SceneState scene{};
        DrawTarget target;
        image.BeginDrawing(nullptr, target);
        DrawScene(model, projection, target, colours, nullptr, scene);
        image.EndDrawing(target);
    }
    std::vector<std::uint8_t> bytes(gfx::Bmp24FileSize(command.width, command.height));
    if (bytes.empty() || image.bitmap == nullptr || !gfx::EncodeBmp24(image.bitmap, bytes.data(), bytes.size())) {
        std::fprintf(err, "vimo-tool: cannot make a %d x %d picture\n", command.width, command.height);
        return 1;
    }
    if (!WriteBytes(command.output, bytes)) {
        std::fprintf(err, "vimo-tool: cannot write '%s'\n", command.output);
        return 1;
    }
    std::fprintf(out, "%s: %d x %d, %d blocks\n", command.output, command.width, command.height, TotalBlockCount());
    return 0;
}

int RunResave(const ToolCommand& command, std::FILE* out, std::FILE* err) {
    LoadReport report{};
    if (!Load(command.input, report, err)) {
        return 1;
    }
    const char* message = SaveModelFile(command.output, command.camera, command.light);
    if (message != nullptr) {
        std::fprintf(err, "vimo-tool: Unable to save file '%s': %s\n", command.output, message);
        return 1;
    }
    std::fprintf(out, "%s: %d blocks\n", command.output, TotalBlockCount());
    return 0;
}
