// Writing the building steps' page.
#include "export/steps_page.h"

#include <cstring>

#include "export/output_stream.h"
#include "export/part_mapping.h"
#include "export/parts_count.h"

namespace {

constexpr char UntitledName[] = "Untitled model";
// A real brick's size: 8 mm a cell across, 9.6 mm a level high.
constexpr double MillimetresPerCell = 8.0;
constexpr double MillimetresPerLevel = 9.6;

// On screen each step is a card of its picture and its parts; printed,
// the steps follow one another, as many on a page as fit whole, each with
// its picture at the page's left and its parts beside it. The page's
// number stands at the foot of each printed page.
constexpr char PageStyle[] =
    "body { font-family: sans-serif; margin: 0; color: #202020; background: #ffffff; }\n"
    "section { padding: 16px 24px; }\n"
    "section + section { border-top: 1px solid #c0c0c0; }\n"
    "h1, h2, h3 { margin: 0 0 8px 0; }\n"
    "p { margin: 4px 0 8px 0; }\n"
    "img.picture { display: block; width: 100%; max-width: 800px; height: auto; border: 1px solid #c0c0c0; }\n"
    ".step .body { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }\n"
    ".step .body img.picture { flex: 0 1 640px; min-width: 0; }\n"
    ".step .side { flex: 1 1 240px; }\n"
    "ul.parts { display: flex; flex-wrap: wrap; gap: 8px; list-style: none; margin: 8px 0; padding: 0; }\n"
    "ul.parts li { display: flex; align-items: center; gap: 8px; border: 1px solid #d0d0d0; padding: 4px 10px 4px "
    "4px; }\n"
    "ul.parts .count { font-size: 1.4em; font-weight: bold; }\n"
    "p.unseen { color: #a00000; }\n"
    "p.sum { color: #606060; font-size: 0.9em; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #c0c0c0; padding: 2px 8px; text-align: left; vertical-align: middle; }\n"
    "td.number { text-align: right; }\n"
    "@page { margin: 12mm 12mm 16mm 12mm;\n"
    "  @bottom-center { content: counter(page); font-family: sans-serif; font-size: 10pt; color: #404040; } }\n"
    "@media print {\n"
    "  section, section + section { padding: 0; border: none; }\n"
    "  section.cover { break-after: page; page-break-after: always; }\n"
    "  section.cover img.picture { border: none; }\n"
    "  section.step { break-inside: avoid; page-break-inside: avoid; padding: 3mm 0; border-top: 0.3mm solid #c0c0c0; "
    "}\n"
    "  section.parts-list { break-before: page; page-break-before: always; }\n"
    "  h2 { font-size: 12pt; margin-bottom: 2mm; }\n"
    "  .step .body { flex-wrap: nowrap; gap: 4mm; }\n"
    "  .step .body img.picture { flex: 0 0 80mm; width: 80mm; height: 60mm; border: none; }\n"
    "  ul.parts { display: grid; grid-template-columns: repeat(auto-fill, minmax(32mm, 1fr)); gap: 1mm; margin: 0; }\n"
    "  ul.parts li { padding: 0.5mm 1mm 0.5mm 0.5mm; gap: 1mm; font-size: 7.5pt; }\n"
    "  ul.parts li img { width: 12mm; height: 8mm; }\n"
    "  ul.parts .count { font-size: 10pt; }\n"
    "  p { font-size: 8pt; margin: 1mm 0; }\n"
    "  tr { break-inside: avoid; page-break-inside: avoid; }\n"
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

void PutPlural(OutputStream& out, std::int32_t count, const char* one, const char* many) {
    out.PutInteger(count);
    out.PutText(count == 1 ? one : many);
}

void PutPartLabel(OutputStream& out, int shape, int colour) {
    out.PutText(shapeNames[shape]);
    out.PutText(", ");
    out.PutText(colourCodes[colour].name);
}

void PutPicture(OutputStream& out, const StepsPage& page, const char* name) {
    out.PutText(page.pictures);
    out.PutText(name);
}

void PutPartImage(OutputStream& out, const StepsPage& page, int shape, int colour) {
    char name[32];
    PartPictureName(shape, colour, name);
    out.PutText("<img src=\"");
    PutPicture(out, page, name);
    out.PutText("\" width=\"96\" height=\"64\" alt=\"");
    PutPartLabel(out, shape, colour);
    out.PutText("\">");
}

// The parts of one step as a row of pictures with their counts.
void PutStepParts(OutputStream& out, const StepsPage& page, const PartsCount& parts) {
    out.PutText("<ul class=\"parts\">\n");
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int colour = 0; colour < BlockColourCount; ++colour) {
            const std::int32_t count = parts.counts[shape][colour];
            if (count == 0) continue;
            out.PutText("<li>");
            PutPartImage(out, page, shape, colour);
            out.PutText("<span><span class=\"count\">");
            out.PutInteger(count);
            out.PutText("&times;</span> ");
            PutPartLabel(out, shape, colour);
            out.PutText("</span></li>\n");
        }
    }
    out.PutText("</ul>\n");
}

void PutPartsTable(OutputStream& out, const StepsPage& page, const PartsCount& parts) {
    out.PutText(
        "<table>\n<tr><th></th><th>Part</th><th>Colour</th><th>Count</th><th>LDraw</th><th>Brick shop</th></tr>\n");
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int colour = 0; colour < BlockColourCount; ++colour) {
            const std::int32_t count = parts.counts[shape][colour];
            if (count == 0) continue;
            out.PutText("<tr><td>");
            PutPartImage(out, page, shape, colour);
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

// The cells and levels that the model's blocks take up.
struct ModelSize {
    std::int32_t x, y, levels;
};

ModelSize SizeOf(const Model& built) {
    std::int32_t x0 = GridSize, y0 = GridSize, x1 = 0, y1 = 0, top = 0;
    for (int level = 0; level < LevelCount; ++level) {
        const ModelLayer& layer = built.layers[level];
        for (std::int32_t k = 0; k < layer.count; ++k) {
            const Block b = layer.blocks[k];
            const CellExtents e = BlockExtents(b);
            x0 = b.X() < x0 ? b.X() : x0;
            y0 = b.Y() < y0 ? b.Y() : y0;
            x1 = b.X() + e.x > x1 ? b.X() + e.x : x1;
            y1 = b.Y() + e.y > y1 ? b.Y() + e.y : y1;
            top = level + 1;
        }
    }
    return top == 0 ? ModelSize{0, 0, 0} : ModelSize{x1 - x0, y1 - y0, top};
}

void PutCover(OutputStream& out, const StepsPage& page, const Title& title, const PartsCount& all) {
    const ModelSize size = SizeOf(*page.built);
    out.PutText("<section class=\"cover\">\n<h1>");
    PutEscaped(out, title.text, title.length);
    out.PutText("</h1>\n<p>");
    PutPlural(out, all.Total(), " part", " parts");
    out.PutText(" in ");
    PutPlural(out, page.plan->stepCount, " step", " steps");
    if (size.levels > 0) {
        out.PutText(" &middot; ");
        out.PutInteger(size.x);
        out.PutText(" &times; ");
        out.PutInteger(size.y);
        out.PutText(" cells, ");
        PutPlural(out, size.levels, " level", " levels");
        out.PutText(" high (");
        out.PutFixed(size.x * MillimetresPerCell / 10.0, 1);
        out.PutText(" &times; ");
        out.PutFixed(size.y * MillimetresPerCell / 10.0, 1);
        out.PutText(" &times; ");
        out.PutFixed(size.levels * MillimetresPerLevel / 10.0, 1);
        out.PutText(" cm)");
    }
    out.PutText("</p>\n<img class=\"picture\" src=\"");
    PutPicture(out, page, CoverPictureName);
    out.PutText("\" width=\"800\" height=\"600\" alt=\"The whole model\">\n</section>\n");
}

void PutStep(OutputStream& out, const StepsPage& page, std::int32_t step) {
    const StepPlan& plan = *page.plan;
    const std::int32_t number = step + 1;
    PartsCount parts;
    parts.CountBlocks(plan.Parts(step), plan.Size(step));
    char picture[32];
    StepPictureName(number, picture);
    out.PutText("<section class=\"step\">\n<h2>Step ");
    out.PutInteger(number);
    out.PutText(" of ");
    out.PutInteger(plan.stepCount);
    out.PutText(" &middot; level ");
    out.PutInteger(plan.Level(step) + 1);
    out.PutText("</h2>\n<div class=\"body\">\n<img class=\"picture\" src=\"");
    PutPicture(out, page, picture);
    out.PutText("\" width=\"800\" height=\"600\" alt=\"Step ");
    out.PutInteger(number);
    out.PutText(": the model so far, the new parts outlined in green\">\n<div class=\"side\">\n");
    PutStepParts(out, page, parts);
    const StepShot& shot = page.shots[step];
    bool unseen = false;
    for (std::int32_t k = 0; k < plan.Size(step); ++k) {
        if (shot.Seen(k)) continue;
        const Block part = plan.Parts(step)[k];
        out.PutText(unseen ? "; " : "<p class=\"unseen\">Not in sight in the picture: ");
        PutPartLabel(out, part.Shape(), part.Colour());
        out.PutText(", at cell ");
        out.PutInteger(part.X());
        out.PutText(", ");
        out.PutInteger(part.Y());
        unseen = true;
    }
    if (unseen) out.PutText(".</p>\n");
    out.PutText("<p class=\"sum\">");
    PutPlural(out, plan.Size(step), " part", " parts");
    out.PutText(" in step ");
    out.PutInteger(number);
    out.PutText("</p>\n</div>\n</div>\n</section>\n");
}

void PutTwoDigits(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

void StepPictureName(std::int32_t step, char (&name)[32]) {
    char digits[12];
    int count = 0;
    for (std::uint32_t n = step > 0 ? static_cast<std::uint32_t>(step) : 0; n > 0 || count < 4; n /= 10) {
        digits[count++] = static_cast<char>('0' + n % 10);
    }
    std::memcpy(name, "step-", 5);
    for (int k = 0; k < count; ++k) name[5 + k] = digits[count - 1 - k];
    std::memcpy(name + 5 + count, ".png", 5);
}

void PartPictureName(int shape, int colour, char (&name)[32]) {
    std::memcpy(name, "part-00-", 9);
    PutTwoDigits(name + 5, shape);
    const char* colourName = colourCodes[colour].name;
    const std::size_t length = std::strlen(colourName);
    std::memcpy(name + 8, colourName, length);
    std::memcpy(name + 8 + length, ".png", 5);
}

bool WriteStepsPage(File& file, const StepsPage& page) {
    const Title title = TitleOf(page.modelName);
    PartsCount all;
    all.CountModel(*page.built);
    OutputStream out(file);
    out.PutText("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    PutEscaped(out, title.text, title.length);
    out.PutText(": building steps</title>\n<style>\n");
    out.PutText(PageStyle);
    out.PutText("</style>\n</head>\n<body>\n");
    PutCover(out, page, title, all);
    for (std::int32_t step = 0; step < page.plan->stepCount; ++step) PutStep(out, page, step);
    out.PutText("<section class=\"parts-list\">\n<h2>Parts list</h2>\n");
    if (all.Total() == 0) {
        out.PutText("<p>The model has no blocks.</p>\n");
    } else {
        PutPartsTable(out, page, all);
    }
    out.PutText("</section>\n</body>\n</html>\n");
    return out.Finish();
}
