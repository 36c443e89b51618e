// The 17 shape definitions, written in vertex notation and packed at compile
// time into the 63-byte records that CompileShapes reads, and the shapes'
// names.
//
// Notation: a vertex is its three digits x, y and z run together ("101" is
// the vertex (1, 0, 1)); vertices are separated by spaces and faces by
// semicolons, in definition order. Each face is listed clockwise as seen from
// outside the solid. The footprint gives the row y = 1 for x = 0..3, then the
// row y = 0: 'o' a cell with a stud, '-' a covered cell without one, ' ' free.
#include "catalogue/block_shapes.h"

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Packs one definition: vertex byte x + 8y + 64z, faces in slots of six bytes
// padded with zeros, then the eight footprint characters and a closing zero.
constexpr ShapeDefinition Define(const char* faces, const char* footprint) {
    ShapeDefinition definition{};
    int face = 0;
    int place = 0;
    int digits = 0;
    int coordinates[3] = {0, 0, 0};
    for (const char* c = faces;; ++c) {
        if (IsDigit(*c)) {
            if (digits < 3) coordinates[digits] = *c - '0';
            ++digits;
            continue;
        }
        if (digits == 3 && face < MaxFaces && place < FaceSlotBytes) {
            const int vertex = coordinates[0] + 8 * coordinates[1] + 64 * coordinates[2];
            definition.bytes[FaceSlotBytes * face + place] = static_cast<std::uint8_t>(vertex);
            ++place;
        }
        digits = 0;
        if (*c == ';') {
            ++face;
            place = 0;
        }
        if (*c == '\0') break;
    }
    for (int i = 0; i < FootprintChars && footprint[i] != '\0'; ++i) {
        definition.bytes[FootprintOffset + i] = static_cast<std::uint8_t>(footprint[i]);
    }
    definition.bytes[FootprintOffset + FootprintChars] = 0;
    return definition;
}

}  // namespace

// clang-format off
const ShapeDefinition shapeDefinitions[ShapeCount] = {
    // 0: box 1 x 1
    Define("000 001 101 100; 000 010 011 001; 010 110 111 011; 100 101 111 110; 001 011 111 101",
           "    o   "),
    // 1: box 1 x 2
    Define("000 001 101 100; 000 020 021 001; 020 120 121 021; 100 101 121 120; 001 021 121 101",
           "o   o   "),
    // 2: box 2 x 2
    Define("000 001 201 200; 000 020 021 001; 020 220 221 021; 200 201 221 220; 001 021 221 201",
           "oo  oo  "),
    // 3: box 3 x 2
    Define("000 001 301 300; 000 020 021 001; 020 320 321 021; 300 301 321 320; 001 021 321 301",
           "ooo ooo "),
    // 4: box 4 x 2
    Define("000 001 401 400; 000 020 021 001; 020 420 421 021; 400 401 421 420; 001 021 421 401",
           "oooooooo"),
    // 5: slope 1 x 2
    Define("000 011 111 100; 000 020 021 011; 020 120 121 021; 100 111 121 120; 011 021 121 111",
           "o   -   "),
    // 6: slope 2 x 2
    Define("000 011 211 200; 000 020 021 011; 020 220 221 021; 200 211 221 220; 011 021 221 211",
           "oo  --  "),
    // 7: slope 4 x 2
    Define("000 011 411 400; 000 020 021 011; 020 420 421 021; 400 411 421 420; 011 021 421 411",
           "oooo----"),
    // 8: ridge 1 x 2
    Define("000 011 111 100; 000 020 011; 020 120 111 011; 100 111 120", "-   -   "),
    // 9: ridge 2 x 2
    Define("000 011 211 200; 000 020 011; 020 220 211 011; 200 211 220", "--  --  "),
    // 10: ridge 4 x 2
    Define("000 011 411 400; 000 020 011; 020 420 411 011; 400 411 420", "--------"),
    // 11: ridge end 2 x 1
    Define("000 111 200; 000 010 111; 010 210 111; 210 200 111", "    --  "),
    // 12: ridge junction 2 x 2
    Define("000 101 200; 000 111 101; 000 011 111; 000 020 011; 020 220 211 011; 200 211 220; "
           "200 111 211; 200 101 111",
           "--  --  "),
    // 13: ridge corner 2 x 2
    Define("000 101 200; 000 111 101; 000 011 111; 000 020 011; 020 220 111 011; 200 101 111 220",
           "--  --  "),
    // 14: box 2 x 2 with a ridged front; uses all nine face slots
    Define("000 101 200; 000 111 101; 000 011 111; 000 020 021 011; 020 220 221 021; "
           "200 211 221 220; 200 111 211; 200 101 111; 011 021 221 211",
           "oo  --  "),
    // 15: box 2 x 2 with a sloped corner
    Define("000 101 201 200; 000 111 101; 000 011 111; 000 020 021 011; 020 220 221 021; "
           "200 201 221 220; 021 221 201 101 111 011",
           "oo  -o  "),
    // 16: slope corner 2 x 2
    Define("000 111 211 200; 000 020 121 111; 020 220 221 121; 200 211 221 220; 111 121 221 211",
           "-o  --  "),
};
// clang-format on

const char* const shapeNames[ShapeCount] = {
    "box 1 x 1",
    "box 1 x 2",
    "box 2 x 2",
    "box 3 x 2",
    "box 4 x 2",
    "slope 1 x 2",
    "slope 2 x 2",
    "slope 4 x 2",
    "ridge 1 x 2",
    "ridge 2 x 2",
    "ridge 4 x 2",
    "ridge end 2 x 1",
    "ridge junction 2 x 2",
    "ridge corner 2 x 2",
    "box 2 x 2 with a ridged front",
    "box 2 x 2 with a sloped corner",
    "slope corner 2 x 2",
};
