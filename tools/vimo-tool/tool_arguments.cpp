// Reading vimo-tool's command line: the action, its files, and the angle and
// size options, each checked against its range.
#include "tool_arguments.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "export/model_export.h"
#include "import/model_import.h"

const char toolUsage[] =
    "usage: vimo-tool info FILE\n"
    "       vimo-tool render FILE OUT.png [--camera AZ,EL] [--light AZ,EL] [--size WxH]\n"
    "       vimo-tool resave FILE OUT.bmp [--camera AZ,EL] [--light AZ,EL]\n"
    "       vimo-tool export FILE OUT [--author NAME]\n"
    "       vimo-tool export --rebrickable FILE OUT.csv\n"
    "       vimo-tool steps FILE OUT [--parts-per-step N]\n"
    "       vimo-tool import IN OUT.bmp [--support-colour COLOUR] [--no-supports]\n"
    "\n"
    "  info    picture size, blocks per level, and the blocks dropped on loading\n"
    "  render  a picture of the model as the model view draws it: PNG for a\n"
    "          name that ends in .png, a 24-bit BMP for any other\n"
    "  resave  the model saved again as a Vimo bitmap seen from other angles\n"
    "  export  the model in the format of OUT's extension: .csv parts list,\n"
    "          .xml wanted list of the brick shop, .ldr LDraw model, .stl 3D print\n"
    "          (millimetres), .obj coloured mesh with its .mtl beside it, .glb\n"
    "          glTF model (metres); --author NAME names the LDraw model's\n"
    "          author; --rebrickable: the parts list to import into\n"
    "          Rebrickable (Part,Color,Quantity)\n"
    "  steps   building steps, each level from the bottom up in steps of at\n"
    "          most N new parts that lie together (N 1..64, 8 unless given): OUT\n"
    "          ending in .html is the page, its pictures in OUT's name without\n"
    "          .html and _files/ beside it; any other OUT is a folder (made when\n"
    "          missing) that holds index.html and index_files/\n"
    "  import  a model of another program as a Vimo model, by IN's extension:\n"
    "          .vox voxel model laid out in bricks that hold together, where\n"
    "          cells that nothing can hold stand on support bricks (COLOUR:\n"
    "          red, white, blue, yellow or grey; grey unless named), or are left\n"
    "          out with --no-supports (both for .vox alone); .ldr, .mpd or .dat\n"
    "          LDraw model\n"
    "\n"
    "  render, export, steps and import never write over FILE (IN) or any other\n"
    "  Vimo model.\n"
    "\n"
    "  AZ is an azimuth 0..359 and EL an elevation 0..90, in whole degrees;\n"
    "  defaults: --camera 15,45 --light 30,60 --size 800x600 (sides 1..8192).\n";

namespace {

// A whole decimal number from text up to the first stop character (or the end).
bool ReadNumber(const char*& text, char stop, long low, long high, std::int32_t& value) {
    if (*text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (errno != 0 || number < low || number > high || *end != stop) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    text = *end == '\0' ? end : end + 1;
    return true;
}

bool ReadAngles(const char* text, ViewAngles& angles) {
    ViewAngles read{};
    if (!ReadNumber(text, ',', 0, 359, read.azimuth) || !ReadNumber(text, '\0', 0, 90, read.elevation)) {
        return false;
    }
    angles = read;
    return true;
}

bool ReadSize(const char* text, std::int32_t& width, std::int32_t& height) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (!ReadNumber(text, 'x', 1, MaxRenderSide, w) || !ReadNumber(text, '\0', 1, MaxRenderSide, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// One of Vimo's colour names, in any case.
bool ReadColour(const char* text, std::int32_t& colour) {
    static const char* const names[] = {"red", "white", "blue", "yellow", "grey"};
    for (std::int32_t c = 0; c < 5; ++c) {
        const char* name = names[c];
        std::size_t k = 0;
        while (name[k] != '\0' && std::tolower(static_cast<unsigned char>(text[k])) == name[k]) ++k;
        if (name[k] == '\0' && text[k] == '\0') {
            colour = c;
            return true;
        }
    }
    return false;
}

bool EndsWithIgnoringCase(const char* text, const char* tail) {
    const std::size_t length = std::strlen(text);
    const std::size_t n = std::strlen(tail);
    if (length < n) return false;
    for (std::size_t k = 0; k < n; ++k) {
        char c = text[length - n + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[k]) return false;
    }
    return true;
}

}  // namespace

bool ParseToolArguments(int argc, const char* const* argv, ToolCommand& command, const char*& error) {
    command = ToolCommand{};
    error = nullptr;
    if (argc < 2) {
        error = "no action given";
        return false;
    }
    const char* action = argv[1];
    if (std::strcmp(action, "--help") == 0 || std::strcmp(action, "-h") == 0 || std::strcmp(action, "help") == 0) {
        command.action = ToolAction::Help;
        if (argc != 2) {
            error = "--help takes nothing more";
            return false;
        }
        return true;
    }
    int files = 2;
    if (std::strcmp(action, "info") == 0) {
        command.action = ToolAction::Info;
        files = 1;
    } else if (std::strcmp(action, "render") == 0) {
        command.action = ToolAction::Render;
    } else if (std::strcmp(action, "resave") == 0) {
        command.action = ToolAction::Resave;
    } else if (std::strcmp(action, "export") == 0) {
        command.action = ToolAction::Export;
    } else if (std::strcmp(action, "steps") == 0) {
        command.action = ToolAction::Steps;
    } else if (std::strcmp(action, "import") == 0) {
        command.action = ToolAction::Import;
    } else {
        error = "unknown action";
        return false;
    }
    int place = 2;
    if (command.action == ToolAction::Export && place < argc && std::strcmp(argv[place], "--rebrickable") == 0) {
        command.rebrickable = true;
        ++place;
    }
    for (int f = 0; f < files; ++f, ++place) {
        if (place >= argc || argv[place][0] == '\0' || std::strncmp(argv[place], "--", 2) == 0) {
            error = files == 1                             ? "FILE missing"
                    : command.action == ToolAction::Export ? "FILE and OUT are both needed"
                    : command.action == ToolAction::Steps  ? "FILE and OUT are both needed"
                    : command.action == ToolAction::Render ? "FILE and OUT.png are both needed"
                    : command.action == ToolAction::Import ? "IN and OUT.bmp are both needed"
                                                           : "FILE and OUT.bmp are both needed";
            return false;
        }
        (f == 0 ? command.input : command.output) = argv[place];
    }
    for (; place < argc; ++place) {
        const char* option = argv[place];
        const bool hasValue = place + 1 < argc;
        if (std::strcmp(option, "--help") == 0) {
            command.action = ToolAction::Help;
            return true;
        }
        const bool angles = command.action == ToolAction::Render || command.action == ToolAction::Resave;
        if (angles && std::strcmp(option, "--camera") == 0) {
            if (!hasValue || !ReadAngles(argv[++place], command.camera)) {
                error = "--camera needs AZ,EL with AZ 0..359 and EL 0..90";
                return false;
            }
        } else if (angles && std::strcmp(option, "--light") == 0) {
            if (!hasValue || !ReadAngles(argv[++place], command.light)) {
                error = "--light needs AZ,EL with AZ 0..359 and EL 0..90";
                return false;
            }
        } else if (command.action == ToolAction::Import && std::strcmp(option, "--support-colour") == 0) {
            if (!hasValue || !ReadColour(argv[++place], command.supportColour)) {
                error = "--support-colour needs red, white, blue, yellow or grey";
                return false;
            }
            command.voxelOptions = true;
        } else if (command.action == ToolAction::Import && std::strcmp(option, "--no-supports") == 0) {
            command.supports = false;
            command.voxelOptions = true;
        } else if (command.action == ToolAction::Render && std::strcmp(option, "--size") == 0) {
            if (!hasValue || !ReadSize(argv[++place], command.width, command.height)) {
                error = "--size needs WxH with sides 1..8192";
                return false;
            }
        } else if (command.action == ToolAction::Steps && std::strcmp(option, "--parts-per-step") == 0) {
            const char* text = hasValue ? argv[++place] : "";
            if (!ReadNumber(text, '\0', MinPartsPerStep, MaxPartsPerStep, command.partsPerStep)) {
                error = "--parts-per-step needs N from 1 to 64";
                return false;
            }
        } else if (command.action == ToolAction::Export && std::strcmp(option, "--author") == 0) {
            if (ExportKindOf(command.output) != ExportKind::Ldraw) {
                error = "--author names the author of an LDraw model (OUT.ldr)";
                return false;
            }
            if (!hasValue || argv[place + 1][0] == '\0') {
                error = "--author needs a NAME";
                return false;
            }
            command.author = argv[++place];
        } else if (command.action == ToolAction::Export && std::strcmp(option, "--rebrickable") == 0) {
            command.rebrickable = true;
        } else {
            error = "unknown or misplaced argument";
            return false;
        }
    }
    if (command.action == ToolAction::Import && command.voxelOptions &&
        ImportKindOf(command.input) != ImportKind::Voxels) {
        error = "--support-colour and --no-supports are for .vox models only";
        return false;
    }
    if (command.rebrickable && !EndsWithIgnoringCase(command.output, ".csv")) {
        error = "--rebrickable writes a .csv file";
        return false;
    }
    return true;
}
