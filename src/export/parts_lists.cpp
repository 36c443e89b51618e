// The parts list, the wanted list and the parts database's list. Rows and
// items go by shape number, then colour number. Shapes that the shop (or
// the database) lists as the same part (the nearest matches share their
// part with an exact one) become one item of the wanted list (one row of
// the database's list), at the place of the first of them.
#include "export/parts_lists.h"

#include <cstring>

#include "export/output_stream.h"
#include "export/part_mapping.h"
#include "export/parts_count.h"

bool WritePartsListCsv(File& file, const Model& listed) {
    PartsCount parts;
    parts.CountModel(listed);
    OutputStream out(file);
    out.PutText("shape,colour,count,ldraw_part,ldraw_colour,bricklink_part,bricklink_colour\r\n");
    for (int shape = 0; shape < ShapeCount; ++shape) {
        const PartMapping& mapping = partMappings[shape];
        for (int colour = 0; colour < BlockColourCount; ++colour) {
            const std::int32_t count = parts.counts[shape][colour];
            if (count == 0) continue;
            out.PutText(shapeNames[shape]);
            out.PutChar(',');
            out.PutText(colourCodes[colour].name);
            out.PutChar(',');
            out.PutInteger(count);
            out.PutChar(',');
            out.PutText(mapping.ldrawPart);
            out.PutChar(',');
            out.PutInteger(colourCodes[colour].ldraw);
            out.PutChar(',');
            out.PutText(mapping.shopPart);
            out.PutChar(',');
            out.PutInteger(colourCodes[colour].shop);
            out.PutText("\r\n");
        }
    }
    return out.Finish();
}

namespace {

// Calls onPart(part, colour, quantity) for each part and colour in use, the
// part of each shape as part(mapping) names it, shapes of one part added up.
template <typename PartOf, typename OnPart>
void ForEachPartAndColour(const PartsCount& parts, PartOf part, OnPart onPart) {
    for (int shape = 0; shape < ShapeCount; ++shape) {
        const char* item = part(partMappings[shape]);
        bool listedBefore = false;
        for (int earlier = 0; earlier < shape; ++earlier) {
            listedBefore = listedBefore || std::strcmp(part(partMappings[earlier]), item) == 0;
        }
        if (listedBefore) continue;
        for (int colour = 0; colour < BlockColourCount; ++colour) {
            std::int32_t quantity = 0;
            for (int same = shape; same < ShapeCount; ++same) {
                if (std::strcmp(part(partMappings[same]), item) == 0) quantity += parts.counts[same][colour];
            }
            if (quantity > 0) onPart(item, colour, quantity);
        }
    }
}

}  // namespace

bool WriteWantedListXml(File& file, const Model& listed) {
    PartsCount parts;
    parts.CountModel(listed);
    if (parts.Total() == 0) return false;
    OutputStream out(file);
    out.PutText("<INVENTORY>\n");
    ForEachPartAndColour(
        parts, [](const PartMapping& mapping) { return mapping.shopPart; },
        [&](const char* item, int colour, std::int32_t quantity) {
            out.PutText("  <ITEM>\n    <ITEMTYPE>P</ITEMTYPE>\n    <ITEMID>");
            out.PutText(item);
            out.PutText("</ITEMID>\n    <COLOR>");
            out.PutInteger(colourCodes[colour].shop);
            out.PutText("</COLOR>\n    <MINQTY>");
            out.PutInteger(quantity);
            out.PutText("</MINQTY>\n  </ITEM>\n");
        });
    out.PutText("</INVENTORY>\n");
    return out.Finish();
}

bool WriteRebrickableCsv(File& file, const Model& listed) {
    PartsCount parts;
    parts.CountModel(listed);
    OutputStream out(file);
    out.PutText("Part,Color,Quantity\r\n");
    ForEachPartAndColour(
        parts, [](const PartMapping& mapping) { return mapping.rebrickablePart; },
        [&](const char* item, int colour, std::int32_t quantity) {
            out.PutText(item);
            out.PutChar(',');
            out.PutInteger(colourCodes[colour].rebrickable);
            out.PutChar(',');
            out.PutInteger(quantity);
            out.PutText("\r\n");
        });
    return out.Finish();
}
