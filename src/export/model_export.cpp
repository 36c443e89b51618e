// The exports of one model file and their contents.
#include "export/model_export.h"

#include <cstring>

#include "export/export_messages.h"
#include "export/export_room.h"
#include "export/gltf_model.h"
#include "export/ldraw_model.h"
#include "export/mesh_files.h"
#include "export/output_set.h"
#include "export/output_stream.h"
#include "export/parts_lists.h"
#include "platform/path_limits.h"

namespace {

struct PartsListContent : ExportContent {
    const Model& exported;
    explicit PartsListContent(const Model& m) : exported(m) {}
    bool WriteTo(File& file) const override { return WritePartsListCsv(file, exported); }
};

struct WantedListContent : ExportContent {
    const Model& exported;
    explicit WantedListContent(const Model& m) : exported(m) {}
    bool WriteTo(File& file) const override { return WriteWantedListXml(file, exported); }
};

struct LdrawContent : ExportContent {
    const Model& exported;
    StepPlan& plan;
    const char* name;
    const char* author;
    LdrawContent(const Model& m, StepPlan& steps, const char* fileName, const char* by)
        : exported(m), plan(steps), name(fileName), author(by) {}
    bool WriteTo(File& file) const override { return WriteLdrawModel(file, exported, plan, name, author); }
};

struct RebrickableContent : ExportContent {
    const Model& exported;
    explicit RebrickableContent(const Model& m) : exported(m) {}
    bool WriteTo(File& file) const override { return WriteRebrickableCsv(file, exported); }
};

struct GltfContent : ExportContent {
    const Model& exported;
    const char* name;
    GltfContent(const Model& m, const char* fileName) : exported(m), name(fileName) {}
    bool WriteTo(File& file) const override { return WriteGltfModel(file, exported, name); }
};

struct StlContent : ExportContent {
    const Model& exported;
    explicit StlContent(const Model& m) : exported(m) {}
    bool WriteTo(File& file) const override { return WriteStlModel(file, exported); }
};

struct ObjContent : ExportContent {
    const Model& exported;
    const char* materialFile;
    ObjContent(const Model& m, const char* mtl) : exported(m), materialFile(mtl) {}
    bool WriteTo(File& file) const override { return WriteObjModel(file, exported, materialFile); }
};

struct MtlContent : ExportContent {
    const Model& exported;
    explicit MtlContent(const Model& m) : exported(m) {}
    bool WriteTo(File& file) const override { return WriteMtlFile(file, exported); }
};

const char* WriteOne(const char* path, const ExportContent& content, SafeSaveSet& set) {
    const OutputFile file{path, &content};
    return WriteOutputSet(&file, 1, set);
}

// The OBJ file and, beside it, the material file of the same name.
const char* ExportObj(const Model& exported, const char* path, SafeSaveSet& set) {
    char materialPath[MaxPathBytes];
    const std::size_t length = std::strlen(path);
    const char* name = FileNameOf(path);
    const char* dot = std::strrchr(name, '.');
    const std::size_t stem = dot != nullptr && dot != name ? static_cast<std::size_t>(dot - path) : length;
    if (stem + 5 > sizeof materialPath) return CannotCreateExport;
    std::memcpy(materialPath, path, stem);
    std::memcpy(materialPath + stem, ".mtl", 5);
    // The OBJ file names its material file on a line of its own.
    for (char* c = materialPath + (name - path); *c != '\0'; ++c) {
        if (IsControlCharacter(*c)) *c = '_';
    }
    if (HasExtension(path, ".obj")) {
        // "mtl" in the case of each letter of the extension it replaces.
        for (int k = 0; k < 3; ++k) {
            const char c = path[length - 3 + k];
            materialPath[length - 3 + k] = c >= 'A' && c <= 'Z' ? "MTL"[k] : "mtl"[k];
        }
    }
    const ObjContent obj(exported, FileNameOf(materialPath));
    const MtlContent mtl(exported);
    const OutputFile files[2] = {{path, &obj}, {materialPath, &mtl}};
    return WriteOutputSet(files, 2, set);
}

}  // namespace

ExportKind ExportKindOf(const char* path) {
    if (path == nullptr) return ExportKind::None;
    if (HasExtension(path, ".csv")) return ExportKind::PartsList;
    if (HasExtension(path, ".xml")) return ExportKind::WantedList;
    if (HasExtension(path, ".ldr")) return ExportKind::Ldraw;
    if (HasExtension(path, ".stl")) return ExportKind::Stl;
    if (HasExtension(path, ".obj")) return ExportKind::Obj;
    if (HasExtension(path, ".glb")) return ExportKind::Gltf;
    return ExportKind::None;
}

const char* WhyNoExport(const Model& exported, ExportKind kind) {
    if (kind != ExportKind::WantedList) return nullptr;
    for (const ModelLayer& layer : exported.layers) {
        if (layer.count > 0) return nullptr;
    }
    return EmptyWantedList;
}

const char* ExportModel(const Model& exported, const char* path, ExportRoom& room, const char* author) {
    return ExportModelAs(exported, path, ExportKindOf(path), room, author);
}

const char* ExportModelAs(const Model& exported, const char* path, ExportKind kind, ExportRoom& room,
                          const char* author) {
    if (path == nullptr || FileNameOf(path)[0] == '\0')
        return kind == ExportKind::None ? UnknownExportType : CannotCreateExport;
    if (const char* refusal = WhyNoExport(exported, kind)) return refusal;
    switch (kind) {
    case ExportKind::PartsList:
        return WriteOne(path, PartsListContent(exported), room.set);
    case ExportKind::WantedList:
        return WriteOne(path, WantedListContent(exported), room.set);
    case ExportKind::Ldraw:
        // The page's steps and the LDraw model's are one plan, made in one room.
        return WriteOne(path, LdrawContent(exported, room.steps.plan, FileNameOf(path), author), room.set);
    case ExportKind::Stl:
        return WriteOne(path, StlContent(exported), room.set);
    case ExportKind::Obj:
        return ExportObj(exported, path, room.set);
    case ExportKind::Gltf:
        return WriteOne(path, GltfContent(exported, FileNameOf(path)), room.set);
    case ExportKind::RebrickableList:
        return WriteOne(path, RebrickableContent(exported), room.set);
    case ExportKind::None:
        break;
    }
    return UnknownExportType;
}
