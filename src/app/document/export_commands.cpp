// File > Export: each kind of file with its own save dialog, written by the
// export layer from the document's model. The dialog has a buffer of its
// own, so the document keeps its path, and nothing here touches the title,
// the modified flag or the edit history.
//
// Each export is a row of the table below, and every row is served by the
// same steps: a model that has no such export is told so before any dialog;
// the dialog proposes a name that is not the model's file; and a file
// chosen that is the model's own (under any of its names) or another model
// is refused with a box, and the dialog asks again.
#include "app/document/document.h"

#include <cstddef>

#include "app/command_ids.h"
#include "base/text.h"
#include "export/building_steps.h"
#include "export/export_messages.h"
#include "export/export_target.h"
#include "export/model_export.h"
#include "export/scene_pictures.h"
#include "file/file_io.h"
#include "file/path_names.h"
#include "model/model.h"

namespace {

enum class ExportTarget { Model, Steps, Picture };

struct ExportChoice {
    std::uint32_t command;
    const char* title;  // the dialog's: what it does
    ExportTarget target;
    ExportKind kind;
    const char* filter;     // pairs of NUL-closed texts; the literal adds the closing NUL
    const char* extension;  // without the dot
    const char* nameTail;   // what the proposed name adds to the model's before the extension
};

const ExportChoice exportChoices[] = {
    {CommandExportPartsList, "Export Parts List", ExportTarget::Model, ExportKind::PartsList,
     "Parts List (*.csv)\0*.csv\0", "csv", ""},
    // A .csv as the parts list is: its own name beside the parts list's.
    {CommandExportRebrickable, "Export Parts List for Rebrickable", ExportTarget::Model, ExportKind::RebrickableList,
     "Parts List for Rebrickable (*.csv)\0*.csv\0", "csv", "-rebrickable"},
    {CommandExportWantedList, "Export Shopping List", ExportTarget::Model, ExportKind::WantedList,
     "Shopping List (*.xml)\0*.xml\0", "xml", ""},
    {CommandExportLdraw, "Export LDraw Model", ExportTarget::Model, ExportKind::Ldraw, "LDraw Model (*.ldr)\0*.ldr\0",
     "ldr", ""},
    {CommandExportStl, "Export 3D Print", ExportTarget::Model, ExportKind::Stl, "3D Print (*.stl)\0*.stl\0", "stl", ""},
    {CommandExportObj, "Export Coloured Mesh", ExportTarget::Model, ExportKind::Obj, "Coloured Mesh (*.obj)\0*.obj\0",
     "obj", ""},
    {CommandExportGltf, "Export glTF Model", ExportTarget::Model, ExportKind::Gltf, "glTF Model (*.glb)\0*.glb\0",
     "glb", ""},
    {CommandExportSteps, "Export Building Steps", ExportTarget::Steps, ExportKind::None,
     "Building Steps (*.html)\0*.html\0", "html", ""},
    // A picture is PNG, or BMP where its name says so; its tail keeps a
    // BMP's name from ever being the model's.
    {CommandExportPicture, "Export Picture", ExportTarget::Picture, ExportKind::None,
     "PNG Pictures (*.png)\0*.png\0Bitmap Files (*.bmp)\0*.bmp\0", "png", "-picture"},
};

// What the proposal adds when the model's own name with the export's
// extension would be the model's file (a model saved as house.csv).
const char* const OwnNameTail = "-export";

// Whether path is the document's file: the same text in any case, as the
// system's names are, or another name of the same file.
bool IsDocumentFile(const char* path, const char* documentPath) {
    if (documentPath[0] == '\0') return false;
    std::size_t k = 0;
    for (;; ++k) {
        char a = path[k];
        char b = documentPath[k];
        a = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
        b = b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b;
        if (a != b) break;
        if (a == '\0') return true;
    }
    return IsSameFile(path, documentPath);
}

// The building steps' page: the model file's path without its extension
// and " steps.html" ("house steps.html" beside "house.bmp"), so that the
// page and its folder of pictures are named after the model; for a model
// without a file, "steps.html".
void ProposeStepsName(const char* documentPath, char* chosen, std::size_t capacity) {
    constexpr char Ending[] = " steps.html";
    const std::size_t folder = static_cast<std::size_t>(FileNameOf(documentPath) - documentPath);
    std::size_t stem = TextLength(documentPath);
    for (std::size_t k = stem; k > folder; --k) {
        if (documentPath[k - 1] == '.') {
            stem = k - 1;
            break;
        }
    }
    chosen[0] = '\0';
    if (stem == folder || stem + sizeof Ending > capacity) {
        AppendText(chosen, capacity, "steps.html");
        return;
    }
    for (std::size_t k = 0; k < stem; ++k) chosen[k] = documentPath[k];
    chosen[stem] = '\0';
    AppendText(chosen, capacity, Ending);
}

// The model file's path without its extension, the tail and the export's
// extension, into chosen; false, leaving chosen empty, when it does not fit.
bool ProposeWithTail(const char* documentPath, std::size_t folder, const ExportChoice& choice, const char* tail,
                     char* chosen, std::size_t capacity) {
    chosen[0] = '\0';
    std::size_t stem = TextLength(documentPath);
    for (std::size_t k = stem; k > folder; --k) {
        if (documentPath[k - 1] == '.') {
            stem = k - 1;
            break;
        }
    }
    if (stem == folder || stem + TextLength(tail) + 1 + TextLength(choice.extension) + 1 > capacity) {
        return false;
    }
    for (std::size_t k = 0; k < stem; ++k) chosen[k] = documentPath[k];
    chosen[stem] = '\0';
    AppendText(chosen, capacity, tail);
    AppendText(chosen, capacity, ".");
    AppendText(chosen, capacity, choice.extension);
    return true;
}

// The name the dialog starts with: the model file's with the row's tail and
// extension, or, for a model without a file, only the extension's kind of
// name; the building steps' page has its own (ProposeStepsName). Never the
// model's file itself.
void ProposeName(const char* documentPath, const ExportChoice& choice, char* chosen, std::size_t capacity) {
    chosen[0] = '\0';
    const char* name = FileNameOf(documentPath);
    const std::size_t folder = static_cast<std::size_t>(name - documentPath);
    if (choice.target == ExportTarget::Steps) {
        ProposeStepsName(documentPath, chosen, capacity);
    } else if (ProposeWithTail(documentPath, folder, choice, choice.nameTail, chosen, capacity) &&
               IsDocumentFile(chosen, documentPath)) {
        ProposeWithTail(documentPath, folder, choice, OwnNameTail, chosen, capacity);
    }
    if (IsDocumentFile(chosen, documentPath)) chosen[0] = '\0';
}

// The export of the row into path; the building steps name the document's
// file, and the picture is framed as the view shows it, without its cursor,
// marks and rubber band, as a BMP file where the name ends in .bmp (the
// dialog's second type) and as PNG otherwise.
const char* WriteExport(const ExportChoice& choice, const char* path, const char* documentPath,
                        const PictureFraming& framing, ExportRoom& room) {
    switch (choice.target) {
    case ExportTarget::Steps:
        return ExportBuildingSteps(model, path, documentPath[0] != '\0' ? FileNameOf(documentPath) : nullptr, room);
    case ExportTarget::Picture:
        return ExportFramedPicture(model, path, framing,
                                   HasExtension(path, ".bmp") ? PictureFormat::Bmp : PictureFormat::Png, room);
    case ExportTarget::Model:
        break;
    }
    return ExportModelAs(model, path, choice.kind, room);
}

// The box of a chosen file that holds a model (the document's own among them).
void TellTargetIsAModel(Desktop& desktop, WindowHandle owner, const char* chosen) {
    char text[FailureTextCapacity];
    CopyText(text, sizeof text, "'");
    AppendText(text, sizeof text, chosen);
    AppendText(text, sizeof text, TargetIsAModel);
    desktop.ShowMessageBox(owner, text, MessageCaption, BoxButtons::Ok, BoxIcon::Warning);
}

}  // namespace

bool Document::ChooseExportFile(const char* title, const char* filter, const char* extension, char* chosen) {
    for (;;) {
        if (RunDialog(FileDialogKind::Save, title, filter, extension, chosen) < 0) {
            return false;
        }
        if (UseOfExportTarget(chosen, path_) == ExportTargetUse::Free) {
            return true;
        }
        TellTargetIsAModel(*desktop_, frame_, chosen);
    }
}

bool Document::Export(std::uint32_t command, const PictureFraming& framing) {
    const ExportChoice* choice = nullptr;
    for (const ExportChoice& c : exportChoices) {
        if (c.command == command) choice = &c;
    }
    if (choice == nullptr) {
        return false;
    }
    if (const char* missing = WhyNoExport(model, choice->kind)) {
        desktop_->ShowMessageBox(frame_, missing, MessageCaption, BoxButtons::Ok, BoxIcon::Warning);
        return false;
    }
    char chosen[PathCapacity];
    ProposeName(path_, *choice, chosen, sizeof chosen);
    if (!ChooseExportFile(choice->title, choice->filter, choice->extension, chosen)) {
        return false;
    }
    const char* reason = WriteExport(*choice, chosen, path_, framing, exports_);
    while (reason != nullptr) {
        if (!AskRetry("Unable to save file '", chosen, reason)) {
            return false;
        }
        reason = WriteExport(*choice, chosen, path_, framing, exports_);
    }
    return true;
}
