// The building steps' page and pictures.
#include "export/building_steps.h"

#include <cstring>

#include "export/export_messages.h"
#include "export/export_room.h"
#include "export/model_export.h"
#include "export/output_set.h"
#include "export/output_stream.h"
#include "export/page_files.h"
#include "export/part_mapping.h"
#include "export/parts_count.h"
#include "export/scene_pictures.h"
#include "gfx/gfx.h"
#include "render/scene.h"

namespace {

constexpr char UntitledName[] = "Untitled model";
// How far the earlier levels' colours go toward the background.
constexpr int FadeNumerator = 3;
constexpr int FadeDenominator = 5;
// More kinds of parts than a printed page holds beside a full-width picture.
constexpr std::int32_t ManyKinds = 16;

constexpr char PageStyle[] =
    "body { font-family: sans-serif; margin: 0; color: #202020; background: #ffffff; }\n"
    "section { padding: 16px 24px; }\n"
    "section + section { border-top: 1px solid #c0c0c0; }\n"
    "h1, h2, h3 { margin: 0 0 8px 0; }\n"
    "p { margin: 4px 0 12px 0; }\n"
    "img.picture { display: block; width: 100%; max-width: 800px; height: auto; border: 1px solid #c0c0c0; }\n"
    "ul.parts { display: flex; flex-wrap: wrap; gap: 8px; list-style: none; margin: 8px 0; padding: 0; }\n"
    "ul.parts li { display: flex; align-items: center; gap: 8px; border: 1px solid #d0d0d0; padding: 4px 10px 4px "
    "4px; }\n"
    "ul.parts .count { font-size: 1.4em; font-weight: bold; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #c0c0c0; padding: 2px 8px; text-align: left; vertical-align: middle; }\n"
    "td.number { text-align: right; }\n"
    "@media print {\n"
    "  section { break-after: page; page-break-after: always; border: none; }\n"
    "  section:last-child { break-after: auto; page-break-after: auto; }\n"
    "  section.step, section.cover { break-inside: avoid; page-break-inside: avoid; }\n"
    "  section, section + section { padding: 0; border: none; }\n"
    "  img.picture { width: 72%; border: none; }\n"
    "  ul.parts { display: grid; grid-template-columns: repeat(4, 1fr); gap: 4px; }\n"
    "  ul.parts li { padding: 2px 4px 2px 2px; font-size: 0.8em; }\n"
    "  ul.parts li img { width: 48px; height: 32px; }\n"
    "  section.many img.picture { width: 48%; }\n"
    "  section.many ul.parts { grid-template-columns: repeat(5, 1fr); gap: 2px; }\n"
    "  section.many ul.parts li { font-size: 0.6em; gap: 4px; padding: 1px 2px 1px 1px; }\n"
    "  section.many ul.parts .count { font-size: 1.2em; }\n"
    "  section.many ul.parts li img { width: 33px; height: 22px; }\n"
    "}\n";

// The model's name without the extension of its file, or the untitled name.
struct Title {
    const char* text;
    std::size_t length;
};

Title TitleOf(const char* modelName) {
    if (modelName == nullptr || modelName[0] == '\0') return Title{UntitledName, sizeof UntitledName - 1};
    const std::size_t length = std::strlen(modelName);
    for (std::size_t k = length; k > 1; --k) {
        if (modelName[k - 1] == '.') return Title{modelName, k - 1};
    }
    return Title{modelName, length};
}

// The length of the UTF-8 sequence that starts at text (at most left bytes
// long), or 0 when it is not a well-formed one.
std::size_t Utf8Length(const unsigned char* text, std::size_t left) {
    const unsigned char lead = text[0];
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (length > left) return 0;
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((text[k] & 0xC0) != 0x80) return 0;
        code = code << 6 | (text[k] & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= least && code <= 0x10FFFF && !surrogate ? length : 0;
}

// Text from outside the page, as text in it: the characters that HTML
// gives a meaning escaped, control characters and bytes that are no UTF-8
// as the replacement character.
void PutEscaped(OutputStream& out, const char* text, std::size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t k = 0; k < length;) {
        const unsigned char c = bytes[k];
        if (c >= 0x80) {
            const std::size_t sequence = Utf8Length(bytes + k, length - k);
            if (sequence == 0) {
                out.PutText("&#xFFFD;");
                ++k;
            } else {
                out.Put(bytes + k, static_cast<std::uint32_t>(sequence));
                k += sequence;
            }
            continue;
        }
        switch (c) {
        case '&':
            out.PutText("&amp;");
            break;
        case '<':
            out.PutText("&lt;");
            break;
        case '>':
            out.PutText("&gt;");
            break;
        case '"':
            out.PutText("&quot;");
            break;
        case '\'':
            out.PutText("&#39;");
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out.PutText("&#xFFFD;");
            } else {
                out.PutChar(static_cast<char>(c));
            }
            break;
        }
        ++k;
    }
}

void PutTwoDigits(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// "step-NN.bmp" for step (from 1).
void StepPictureName(int step, char (&name)[16]) {
    std::memcpy(name, "step-00.bmp", 12);
    PutTwoDigits(name + 5, step);
}

// "part-SS-colour.bmp".
void PartPictureName(int shape, int colour, char (&name)[32]) {
    std::memcpy(name, "part-00-", 9);
    PutTwoDigits(name + 5, shape);
    const char* colourName = colourCodes[colour].name;
    const std::size_t length = std::strlen(colourName);
    std::memcpy(name + 8, colourName, length);
    std::memcpy(name + 8 + length, ".bmp", 5);
}

void PutPartLabel(OutputStream& out, int shape, int colour) {
    out.PutText(shapeNames[shape]);
    out.PutText(", ");
    out.PutText(colourCodes[colour].name);
}

void PutPartImage(OutputStream& out, const PageFiles& files, int shape, int colour) {
    char name[32];
    PartPictureName(shape, colour, name);
    out.PutText("<img src=\"");
    files.PutLink(out, name);
    out.PutText("\" width=\"96\" height=\"64\" alt=\"");
    PutPartLabel(out, shape, colour);
    out.PutText("\">");
}

// The parts of one step as a row of pictures with their counts.
void PutStepParts(OutputStream& out, const PageFiles& files, const PartsCount& parts) {
    out.PutText("<ul class=\"parts\">\n");
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int colour = 0; colour < BlockColourCount; ++colour) {
            const std::int32_t count = parts.counts[shape][colour];
            if (count == 0) continue;
            out.PutText("<li>");
            PutPartImage(out, files, shape, colour);
            out.PutText("<span><span class=\"count\">");
            out.PutInteger(count);
            out.PutText("&times;</span> ");
            PutPartLabel(out, shape, colour);
            out.PutText("</span></li>\n");
        }
    }
    out.PutText("</ul>\n");
}

void PutPartsTable(OutputStream& out, const PageFiles& files, const PartsCount& parts) {
    out.PutText(
        "<table>\n<tr><th></th><th>Part</th><th>Colour</th><th>Count</th><th>LDraw</th><th>Brick shop</th></tr>\n");
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int colour = 0; colour < BlockColourCount; ++colour) {
            const std::int32_t count = parts.counts[shape][colour];
            if (count == 0) continue;
            out.PutText("<tr><td>");
            PutPartImage(out, files, shape, colour);
            out.PutText("</td><td>");
            out.PutText(shapeNames[shape]);
            out.PutText("</td><td>");
            out.PutText(colourCodes[colour].name);
            out.PutText("</td><td class=\"number\">");
            out.PutInteger(count);
            out.PutText("</td><td>");
            out.PutText(partMappings[shape].ldrawPart);
            out.PutText(" / ");
            out.PutInteger(colourCodes[colour].ldraw);
            out.PutText("</td><td>");
            out.PutText(partMappings[shape].shopPart);
            out.PutText(" / ");
            out.PutInteger(colourCodes[colour].shop);
            out.PutText("</td></tr>\n");
        }
    }
    out.PutText("</table>\n");
}

std::int32_t StepCount(const Model& built) {
    std::int32_t steps = 0;
    for (const ModelLayer& layer : built.layers) steps += layer.count > 0 ? 1 : 0;
    return steps;
}

bool WritePage(File& file, const Model& built, const char* modelName, const PageFiles& files) {
    const Title title = TitleOf(modelName);
    PartsCount all;
    all.CountModel(built);
    const std::int32_t steps = StepCount(built);
    OutputStream out(file);
    out.PutText("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    PutEscaped(out, title.text, title.length);
    out.PutText(": building steps</title>\n<style>\n");
    out.PutText(PageStyle);
    out.PutText("</style>\n</head>\n<body>\n<section class=\"cover\">\n<h1>");
    PutEscaped(out, title.text, title.length);
    out.PutText("</h1>\n<p>");
    out.PutInteger(all.Total());
    out.PutText(all.Total() == 1 ? " block" : " blocks");
    out.PutText(" in ");
    out.PutInteger(steps);
    out.PutText(steps == 1 ? " step" : " steps");
    out.PutText("</p>\n<img class=\"picture\" src=\"");
    files.PutLink(out, "cover.bmp");
    out.PutText("\" width=\"800\" height=\"600\" alt=\"The whole model\">\n");
    out.PutText("</section>\n");
    int step = 0;
    for (int level = 0; level < LevelCount; ++level) {
        const ModelLayer& layer = built.layers[level];
        if (layer.count == 0) continue;
        ++step;
        PartsCount parts;
        parts.CountLevels(built, level, level);
        char picture[16];
        StepPictureName(step, picture);
        // A step of many kinds of parts has them smaller on paper, so that it keeps to its page.
        out.PutText(parts.Kinds() > ManyKinds ? "<section class=\"step many\">\n<h2>Step "
                                              : "<section class=\"step\">\n<h2>Step ");
        out.PutInteger(step);
        out.PutText(" of ");
        out.PutInteger(steps);
        out.PutText("</h2>\n<p>Level ");
        out.PutInteger(level + 1);
        out.PutText(": ");
        out.PutInteger(layer.count);
        out.PutText(layer.count == 1 ? " block" : " blocks");
        out.PutText(", drawn in their colours; the levels below are faded.</p>\n<img class=\"picture\" src=\"");
        files.PutLink(out, picture);
        out.PutText("\" width=\"800\" height=\"600\" alt=\"The model up to level ");
        out.PutInteger(level + 1);
        out.PutText("\">\n<h3>Parts for this step</h3>\n");
        PutStepParts(out, files, parts);
        out.PutText("</section>\n");
    }
    out.PutText("<section class=\"parts-list\">\n<h2>Parts list</h2>\n");
    if (all.Total() == 0) {
        out.PutText("<p>The model has no blocks.</p>\n");
    } else {
        PutPartsTable(out, files, all);
    }
    out.PutText("</section>\n</body>\n</html>\n");
    return out.Finish();
}

Colour Faded(Colour colour, Colour background) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = static_cast<int>((static_cast<std::uint32_t>(colour) >> shift) & 0xFF);
        const int b = static_cast<int>((static_cast<std::uint32_t>(background) >> shift) & 0xFF);
        result |= static_cast<std::uint32_t>(c + (b - c) * FadeNumerator / FadeDenominator) << shift;
    }
    return static_cast<Colour>(result);
}

// The levels up to last of built; the others empty.
void CopyLevels(const Model& built, int last, Model& into) {
    for (int level = 0; level < LevelCount; ++level) {
        if (level <= last) {
            into.layers[level] = built.layers[level];
        } else {
            std::memset(&into.layers[level], 0, sizeof into.layers[level]);
        }
    }
}

bool DrawPartPicture(int shape, int colour, OffscreenBitmap& picture) {
    picture.Create(nullptr, PartPictureWidth, PartPictureHeight);
    if (picture.bitmap == nullptr) return false;
    ColourScheme scheme;
    RebuildColourScheme(scheme, StartLight);
    const Projection projection =
        BuildProjection(StartCamera, Vector{4.0, 2.0, 1.0}, PartPictureWidth, PartPictureHeight);
    const BlockShape& drawn = blockShapes[shape];
    DrawTarget target;
    picture.BeginDrawing(nullptr, target);
    gfx::FillRect(target.dc, gfx::Rect{0, 0, PartPictureWidth, PartPictureHeight}, scheme.backgroundBrush.handle);
    target.UsePen(scheme.edgeColour);
    DrawBlock(projection, target, scheme, drawn, Vector{(4 - drawn.extentX) * 0.5, (2 - drawn.extentY) * 0.5, 0.0}, 0,
              colour, true);
    picture.EndDrawing(target);
    return true;
}

struct PageContent : ExportContent {
    const Model& built;
    const char* modelName;
    const PageFiles& files;
    PageContent(const Model& m, const char* name, const PageFiles& pageFiles)
        : built(m), modelName(name), files(pageFiles) {}
    bool WriteTo(File& file) const override { return WritePage(file, built, modelName, files); }
};

}  // namespace

bool StepsPicture::WriteTo(File& file) const {
    OffscreenBitmap picture;
    bool drawn = false;
    switch (kind) {
    case Kind::Cover:
        drawn = DrawModelPicture(*built, picture, StartCamera, StartLight, StepPictureWidth, StepPictureHeight, *scene);
        break;
    case Kind::Step:
        drawn = DrawStepPicture(*built, level, picture, *below, *scene);
        break;
    case Kind::Part:
        drawn = DrawPartPicture(shape, colour, picture);
        break;
    }
    return drawn && WriteBmp24(file, picture);
}

void StepsRoom::AddPicture(const Model& built, StepsPicture::Kind kind, int level, int shape, int colour,
                           const char* name, SceneState& scene) {
    if (pictureCount >= MaxOutputFiles) {
        files.complete = false;
        return;
    }
    StepsPicture& picture = pictures[pictureCount++];
    picture.built = &built;
    picture.below = &below;
    picture.scene = &scene;
    picture.kind = kind;
    picture.level = level;
    picture.shape = shape;
    picture.colour = colour;
    files.Add(name, picture);
}

bool DrawStepPicture(const Model& built, int level, OffscreenBitmap& picture, Model& below, SceneState& scene) {
    picture.Create(nullptr, StepPictureWidth, StepPictureHeight);
    if (picture.bitmap == nullptr || level < 0 || level >= LevelCount) return false;
    CopyLevels(built, level - 1, below);
    ColourScheme scheme;
    RebuildColourScheme(scheme, StartLight);
    ColourScheme faded;
    RebuildColourScheme(faded, StartLight);
    for (int slot = 0; slot < SchemeSlotCount; ++slot) {
        if (slot != 1) faded.SetSlotColour(slot, Faded(scheme.SlotColour(slot), scheme.backgroundColour));
    }
    const Projection projection =
        BuildProjection(StartCamera, Vector{GridSize, GridSize, PictureExtentZ}, StepPictureWidth, StepPictureHeight);
    DrawTarget target;
    picture.BeginDrawing(nullptr, target);
    DrawModelScene(below, projection, target, faded, scene);
    // The step's level last, over what lies below it, as the scene would draw it.
    DrawLayer(projection, target, scheme, built.layers[level]);
    picture.EndDrawing(target);
    return true;
}

const char* ExportBuildingSteps(const Model& built, const char* pagePath, const char* modelName, ExportRoom& room) {
    StepsRoom& output = room.steps;
    output.pictureCount = 0;
    const PageContent page(built, modelName, output.files);
    if (!output.files.Begin(pagePath, page)) return CannotCreateExport;
    output.AddPicture(built, StepsPicture::Kind::Cover, 0, 0, 0, "cover.bmp", room.writing.scene);
    int step = 0;
    for (int level = 0; level < LevelCount; ++level) {
        if (built.layers[level].count == 0) continue;
        char name[16];
        StepPictureName(++step, name);
        output.AddPicture(built, StepsPicture::Kind::Step, level, 0, 0, name, room.writing.scene);
    }
    PartsCount all;
    all.CountModel(built);
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int colour = 0; colour < BlockColourCount; ++colour) {
            if (all.counts[shape][colour] == 0) continue;
            char name[32];
            PartPictureName(shape, colour, name);
            output.AddPicture(built, StepsPicture::Kind::Part, 0, shape, colour, name, room.writing.scene);
        }
    }
    return output.files.Write(room.set);
}
