// The three actions of vimo-tool: info prints what a file holds and what
// loading it dropped, render draws it as a 24-bit picture, resave saves it
// again seen and lit from other angles. Every output is saved safely, as
// the program saves (file/safe_save.h).
#include "tool_actions.h"

#include <cstdint>
#include <vector>

#include "file/file_io.h"
#include "file/file_messages.h"
#include "file/model_file.h"
#include "file/safe_save.h"
#include "gfx/gfx.h"
#include "model/model.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/scene.h"

namespace {

// The model view's room above the levels for the build cursor's ghost.
constexpr double ViewHeight = LevelCount + 2;

constexpr char CannotWritePicture[] = "Cannot write the picture";

// "vimo-tool: <lead> '<path>': <message>", and the system's reason on the
// line under it where there is one.
void ReportFailure(std::FILE* err, const char* lead, const char* path, const char* message) {
    std::fprintf(err, "vimo-tool: %s '%s': %s\n", lead, path, message);
    char reason[512];
    if (DescribeFileError(TakeFileError(), reason, sizeof reason)) {
        std::fprintf(err, "vimo-tool: %s\n", reason);
    }
}

bool Load(const char* path, LoadReport& report, std::FILE* err) {
    File file;
    ClearFileError();
    const char* message = OpenFileForReading(path, file) ? LoadModelFrom(file, &report) : CannotOpenForReading;
    if (message != nullptr) {
        ReportFailure(err, "Unable to load file", path, message);
        return false;
    }
    return true;
}

// Only resave reads a model and writes it again: any other output that is
// the input file itself (or another name of it) would take the model away.
bool WritesOverInput(const ToolCommand& command, std::FILE* err) {
    if (!IsSameFile(command.input, command.output)) {
        return false;
    }
    std::fprintf(err, "vimo-tool: '%s' is the model file '%s' itself; it is not written over\n", command.output,
                 command.input);
    return true;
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
    if (WritesOverInput(command, err)) {
        return 1;
    }
    OffscreenBitmap image;
    image.Create(nullptr, command.width, command.height);
    ColourScheme colours;
    RebuildColourScheme(colours, command.light);
    const Projection projection =
        BuildProjection(command.camera, Vector{GridSize, GridSize, ViewHeight}, command.width, command.height);
    {
        DrawTarget target;
        image.BeginDrawing(nullptr, target);
        DrawScene(projection, target, colours, nullptr);
        image.EndDrawing(target);
    }
    std::vector<std::uint8_t> bytes(gfx::Bmp24FileSize(command.width, command.height));
    if (bytes.empty() || image.bitmap == nullptr || !gfx::EncodeBmp24(image.bitmap, bytes.data(), bytes.size())) {
        std::fprintf(err, "vimo-tool: cannot make a %d x %d picture\n", command.width, command.height);
        return 1;
    }
    const ByteContent picture(bytes.data(), static_cast<std::uint32_t>(bytes.size()), CannotWritePicture);
    const char* message = SaveFileSafely(command.output, picture);
    if (message != nullptr) {
        ReportFailure(err, "Unable to save file", command.output, message);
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
        ReportFailure(err, "Unable to save file", command.output, message);
        return 1;
    }
    std::fprintf(out, "%s: %d blocks\n", command.output, TotalBlockCount());
    return 0;
}
