// The actions of vimo-tool: info prints what a file holds and what loading
// it dropped, render draws it as a 24-bit picture, resave saves it again
// seen and lit from other angles, export writes it as a parts list, LDraw
// model or mesh, steps writes its building steps, a page and its folder of
// pictures, and import reads a model of another program (by IN's
// extension: a voxel model laid out in bricks, or an LDraw model) and saves
// it as a Vimo model. Every output is saved safely, as the program saves
// (file/safe_save.h), and never over the file that was read, but by
// resave; the exports (render, export, steps) and the import never write
// over any other model either (export/export_target.h).
#include "tool_actions.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "export/building_steps.h"
#include "export/export_messages.h"
#include "export/export_room.h"
#include "export/export_target.h"
#include "export/model_export.h"
#include "export/scene_pictures.h"
#include "file/file_io.h"
#include "file/file_messages.h"
#include "file/model_file.h"
#include "file/path_names.h"
#include "import/ldraw_import.h"
#include "import/model_import.h"
#include "model/model.h"

namespace {

// The rooms the tool writes and imports in: one command a run, each room
// in static storage, out of the stack (about 43 and 42 MB).
ExportRoom exportRoom;
ImportRoom importRoom;

// "vimo-tool: <lead> '<path>': <message>", and the system's reason on the
// line under it where there is one.
void ReportFailure(std::FILE* err, const char* lead, const char* path, const char* message) {
    std::fprintf(err, "vimo-tool: %s '%s': %s\n", lead, path, message);
    char reason[512];
    if (DescribeFileError(TakeFileError(), reason, sizeof reason)) {
        std::fprintf(err, "vimo-tool: %s\n", reason);
    }
}

// The same on one line, the system's reason in brackets after the message.
void ReportFailureOnOneLine(std::FILE* err, const char* lead, const char* path, const char* message) {
    char reason[512];
    if (DescribeFileError(TakeFileError(), reason, sizeof reason)) {
        std::fprintf(err, "vimo-tool: %s '%s': %s (%s)\n", lead, path, message, reason);
    } else {
        std::fprintf(err, "vimo-tool: %s '%s': %s\n", lead, path, message);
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

// Only resave reads a model and writes it again: an export to the input
// file itself (or another name of it), or to any other model, would take a
// model away.
bool WritesOverAModel(const ToolCommand& command, const char* target, std::FILE* err) {
    switch (UseOfExportTarget(target, command.input)) {
    case ExportTargetUse::Free:
        return false;
    case ExportTargetUse::ModelsOwnFile:
        std::fprintf(err, "vimo-tool: '%s' is the model file '%s' itself; it is not written over\n", target,
                     command.input);
        return true;
    case ExportTargetUse::HoldsAModel:
        break;
    }
    std::fprintf(err, "vimo-tool: '%s%s\n", target, TargetIsAModel);
    return true;
}

// Whether OUT names the page itself: it ends in ".html", in any case.
bool IsPagePath(const char* path) {
    constexpr char Ending[] = ".html";
    const std::size_t length = std::strlen(path);
    const std::size_t tail = sizeof Ending - 1;
    if (length <= tail || IsPathSeparator(path[length - tail - 1])) {
        return false;
    }
    for (std::size_t k = 0; k < tail; ++k) {
        char c = path[length - tail + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != Ending[k]) return false;
    }
    return true;
}

// What info calls the file: a model, a copy of one in a picture from
// elsewhere, or a picture that carried none.
const char* KindOfFile(const LoadReport& report) {
    if (report.writtenByVimo) {
        return "Vimo model";
    }
    if (report.HoldsNoModel()) {
        return "picture not written by Vimo, holding no Vimo model (the program opens it as a new model)";
    }
    return "picture not written by Vimo (the program opens it as an untitled copy)";
}

}  // namespace

int RunInfo(const ToolCommand& command, std::FILE* out, std::FILE* err) {
    LoadReport report{};
    if (!Load(command.input, report, err)) {
        return 1;
    }
    std::fprintf(out, "file: %s\n", command.input);
    std::fprintf(out, "picture: %d x %d pixels\n", report.pictureWidth, report.pictureHeight);
    std::fprintf(out, "kind: %s\n", KindOfFile(report));
    std::fprintf(out, "blocks listed: %d\n", report.listedCount);
    std::fprintf(out, "blocks loaded: %d\n", TotalBlockCount());
    // Levels are counted from 1, bottom first, as the program shows them.
    for (int level = 0; level < LevelCount; ++level) {
        if (model.layers[level].count > 0) {
            std::fprintf(out, "  level %2d: %d\n", level + 1, model.layers[level].count);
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
    if (WritesOverAModel(command, command.output, err)) {
        return 1;
    }
    const char* message = ExportModelPicture(model, command.output, command.camera, command.light, command.width,
                                             command.height, exportRoom);
    if (message == CannotDrawPicture) {
        std::fprintf(err, "vimo-tool: cannot make a %d x %d picture\n", command.width, command.height);
        return 1;
    }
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
    const char* message = SaveModelFile(command.output, command.camera, command.light, exportRoom.writing);
    if (message != nullptr) {
        ReportFailure(err, "Unable to save file", command.output, message);
        return 1;
    }
    std::fprintf(out, "%s: %d blocks\n", command.output, TotalBlockCount());
    return 0;
}

int RunExport(const ToolCommand& command, std::FILE* out, std::FILE* err) {
    const ExportKind kind = command.rebrickable ? ExportKind::RebrickableList : ExportKindOf(command.output);
    if (kind == ExportKind::None) {
        std::fprintf(err, "vimo-tool: Unable to export to '%s': %s\n", command.output, UnknownExportType);
        return 1;
    }
    LoadReport report{};
    if (!Load(command.input, report, err)) {
        return 1;
    }
    if (WritesOverAModel(command, command.output, err)) {
        return 1;
    }
    const char* message = ExportModelAs(model, command.output, kind, exportRoom, command.author);
    if (message != nullptr) {
        ReportFailureOnOneLine(err, "Unable to export to", command.output, message);
        return 1;
    }
    std::fprintf(out, "%s: %d blocks\n", command.output, TotalBlockCount());
    return 0;
}

// OUT ending in .html (in any case) is the page itself; any other is a
// folder, made when it is missing (one level), that holds index.html.
int RunSteps(const ToolCommand& command, std::FILE* out, std::FILE* err) {
    LoadReport report{};
    if (!Load(command.input, report, err)) {
        return 1;
    }
    std::string page = command.output;
    const bool inFolder = !IsPagePath(command.output);
    if (inFolder) {
        if (!IsPathSeparator(page.back())) {
            page += '/';
        }
        page += "index.html";
    }
    if (WritesOverAModel(command, page.c_str(), err)) {
        return 1;
    }
    bool folderMade = false;
    if (inFolder && !IsFolder(command.output)) {
        ClearFileError();
        if (!MakeFolder(command.output)) {
            ReportFailureOnOneLine(err, "Unable to write the building steps into", command.output, CannotCreateExport);
            return 1;
        }
        folderMade = true;
    }
    const char* message =
        ExportBuildingSteps(model, page.c_str(), FileNameOf(command.input), exportRoom, command.partsPerStep);
    if (message != nullptr) {
        if (folderMade) {
            // A folder that only this export made goes with it.
            const FileError error = LastFileError();
            RemoveEmptyFolder(command.output);
            KeepFileError(error);
        }
        ReportFailureOnOneLine(err, "Unable to write the building steps into", command.output, message);
        return 1;
    }
    std::fprintf(out, "%s: %d blocks\n", page.c_str(), TotalBlockCount());
    return 0;
}

namespace {

// OUT is a new model: it never takes the place of the file read (under any
// of its names) nor of any model, as an export's target never does.
bool ImportWritesOverAModel(const ToolCommand& command, std::FILE* err) {
    switch (UseOfExportTarget(command.output, command.input)) {
    case ExportTargetUse::Free:
        return false;
    case ExportTargetUse::ModelsOwnFile:
        std::fprintf(err, "vimo-tool: '%s' is the file '%s' itself; it is not written over\n", command.output,
                     command.input);
        return true;
    case ExportTargetUse::HoldsAModel:
        break;
    }
    std::fprintf(err, "vimo-tool: '%s%s\n", command.output, ImportTargetIsAModel);
    return true;
}

}  // namespace

int RunImport(const ToolCommand& command, std::FILE* out, std::FILE* err) {
    const ImportKind kind = ImportKindOf(command.input);
    if (kind == ImportKind::None) {
        std::fprintf(err, "vimo-tool: Unable to import '%s': %s\n", command.input, UnknownImportType);
        return 1;
    }
    if (ImportWritesOverAModel(command, err)) {
        return 1;
    }
    char summary[256];
    ClearFileError();
    LayoutOptions options;
    options.supports = command.supports;
    options.supportColour = command.supportColour;
    if (const char* message = ImportModelFile(command.input, kind, options, importRoom, summary, sizeof summary)) {
        ReportFailure(err, "Unable to import", command.input, message);
        return 1;
    }
    const char* message = SaveModelFile(command.output, command.camera, command.light, exportRoom.writing);
    if (message != nullptr) {
        ReportFailure(err, "Unable to save file", command.output, message);
        return 1;
    }
    std::fprintf(out, "%s\n", summary);
    return 0;
}
