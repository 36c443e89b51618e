// The table of real parts.
//
// Where the facts come from:
// - Each part's facts are read from its file in the LDraw parts library
//   (parts/NNNN.dat and the subfiles it includes from parts/s/): the
//   rectangle from the outermost corners of its faces, the studs from its
//   stud.dat lines (each a stud's centre on the top, Y = 0), the falling
//   directions from its sloped faces (Y grows toward the slope's foot). The
//   boxes' origin is the centre of their top with the long side along X; the
//   slopes 3040b, 3039 and 3037 and the corners 3045 and 3046 have theirs at
//   a stud; the double slopes 3044b, 3043 and 3041 at the middle of their
//   ridge; 3048b at the middle of its top.
//     3005 Brick 1 x 1 (s/3005s01), 3004 Brick 1 x 2 (s/3004s01),
//     3003 Brick 2 x 2 (s/3003s01, s/3003s02, stug-2x2), 3002 Brick 2 x 3
//     (s/3002s01), 3001 Brick 2 x 4 (s/3001s01); 3040b Slope Brick 45 2 x 1
//     (s/3040s01), 3039 Slope Brick 45 2 x 2 (s/3039s01), 3037 Slope Brick
//     45 2 x 4 (s/3037s01); 3044b Slope Brick 45 2 x 1 Double (s/3044bs01),
//     3043 Slope Brick 45 2 x 2 Double, 3041 Slope Brick 45 2 x 4 Double
//     (s/3041s01); 3048b Slope Brick 45 1 x 2 Triple (3048a); 3045 Slope
//     Brick 45 2 x 2 Double Convex; 3046 Slope Brick 45 2 x 2 Double Concave.
// - The LDraw colour codes are those of LDConfig.ldr, the library's colour
//   table: 4 Red, 15 White, 1 Blue, 14 Yellow, 71 Light_Bluish_Grey (Vimo's
//   grey is a light grey; 71 is the light grey that parts are made in now).
// - The parts database's numbers are Rebrickable's, from its catalogue's
//   download (parts.csv of https://rebrickable.com/downloads/, read in a
//   copy of the 2023 file); a letter there marks a mould, as in LDraw:
//     3040a "Slope 45 2 x 1 without Bottom Pin", 3040b "... with Bottom
//     Pin"; 3044a "Slope 45 2 x 1 Double without Bottom Pin", 3044b "...
//     with Ovoid Bottom Pin", 3044c "... with Inside Stud Holder"; 3046a
//     "Slope 45 2 x 2 Double Concave", 3046b "... Smooth" (no plain 3046);
//     3048a "Slope 45 2 x 1 Triple with Hollow Underside", 3048b "...
//     Smooth", 3048c "... with Ovoid Bottom Pin"; 3001 to 3005, 3037,
//     3039, 3041, 3043 and 3045 under their plain numbers.
//   Its colour numbers (colors.csv of the same downloads): 4 Red, 15 White,
//   1 Blue, 14 Yellow, 71 Light Bluish Gray.
// - The brick shop's numbers follow its own rule ("Item Number" in the
//   shop's help: the part number moulded on the part, with a letter for
//   each mould, "a" the oldest), the shop's catalogue and its colour guide
//   (5 Red, 1 White, 7 Blue, 3 Yellow, 86 Light Bluish Gray). Each row
//   prefers the mould that the LDraw part it names is drawn as, and among
//   those the current one. Where the sources disagree, the row says which
//   it takes:
//     3040: the shop files the 2 x 1 slope under the plain number (LDraw
//       and the database write 3040b), as two LDraw-to-shop tables give.
//     3044b, not 3044c: the LDraw part 3044b is the double slope with the
//       ovoid bottom pin (its subpart s/3044bs01); the library's 3044c is
//       another mould, "with Bottom Stud Holder", and so is the database's
//       3044c ("with Inside Stud Holder"), whose 3044b is the pinned one.
//       One LDraw-to-shop table writes the plain 3044; the shop numbers its
//       moulds with letters, so the letter of the pinned mould is taken.
//     3048c: the LDraw part 3048b draws 3048a's body with an ovoid bottom
//       pin, the database's 3048c ("with Ovoid Bottom Pin"; its 3048b is
//       the smooth one), and an LDraw-to-shop table maps 3048b to 3048c.
//     3046: the LDraw part and a table checked against the shop's catalogue
//       give the plain number (the database, which has no plain 3046, and
//       another builder's shop table write 3046a; the shop's number is
//       taken here, the database's in rebrickablePart).
//   The README lists the numbers that were not confirmed on the shop's own
//   catalogue pages.
//
// Each shape's part is checked against these facts by the export tests: for
// every turn, the placed part covers exactly the block's cells, its studs
// stand on the block's stud cells and its slopes fall the block's ways.
// Three shapes have no real part of their form; each maps to the nearest,
// and says how it differs.
#include "export/part_mapping.h"

#include <cstring>

// clang-format off
const PartMapping partMappings[ShapeCount] = {
    // 0, box 1 x 1: LDraw 3005.dat "Brick 1 x 1"; shop 3005; Rebrickable 3005 "Brick 1 x 1"
    {"3005", "3005", "3005", {-10, 10, -10, 10, 1, {{0, 0}}, 0}, 0, nullptr, true},
    // 1, box 1 x 2: LDraw 3004.dat "Brick 1 x 2"; shop 3004; Rebrickable 3004 "Brick 1 x 2"
    {"3004", "3004", "3004", {-20, 20, -10, 10, 2, {{-10, 0}, {10, 0}}, 0}, 1, nullptr, true},
    // 2, box 2 x 2: LDraw 3003.dat "Brick 2 x 2"; shop 3003; Rebrickable 3003 "Brick 2 x 2"
    {"3003", "3003", "3003", {-20, 20, -20, 20, 4, {{-10, -10}, {10, -10}, {-10, 10}, {10, 10}}, 0}, 0,
     nullptr, true},
    // 3, box 3 x 2: LDraw 3002.dat "Brick 2 x 3"; shop 3002; Rebrickable 3002 "Brick 2 x 3"
    {"3002", "3002", "3002",
     {-30, 30, -20, 20, 6, {{-20, -10}, {0, -10}, {20, -10}, {-20, 10}, {0, 10}, {20, 10}}, 0}, 0, nullptr, true},
    // 4, box 4 x 2: LDraw 3001.dat "Brick 2 x 4"; shop 3001; Rebrickable 3001 "Brick 2 x 4"
    {"3001", "3001", "3001",
     {-40, 40, -20, 20, 8, {{-30, -10}, {-10, -10}, {10, -10}, {30, -10}, {-30, 10}, {-10, 10}, {10, 10}, {30, 10}},
      0}, 0, nullptr, true},
    // 5, slope 1 x 2: LDraw 3040b.dat; shop 3040 (plain number, see above); Rebrickable 3040b "... with Bottom Pin"
    {"3040b", "3040", "3040b", {-10, 10, -30, 10, 1, {{0, 0}}, FallsMinusZ}, 0, nullptr, true},
    // 6, slope 2 x 2: LDraw 3039.dat; shop 3039; Rebrickable 3039 "Slope 45 2 x 2"
    {"3039", "3039", "3039", {-20, 20, -30, 10, 2, {{-10, 0}, {10, 0}}, FallsMinusZ}, 0, nullptr, true},
    // 7, slope 4 x 2: LDraw 3037.dat; shop 3037; Rebrickable 3037 "Slope 45 2 x 4"
    {"3037", "3037", "3037", {-40, 40, -30, 10, 4, {{-30, 0}, {-10, 0}, {10, 0}, {30, 0}}, FallsMinusZ}, 0,
     nullptr, true},
    // 8, ridge 1 x 2: LDraw 3044b.dat (ovoid bottom pin); shop 3044b and Rebrickable 3044b, the same mould (see above)
    {"3044b", "3044b", "3044b", {-10, 10, -20, 20, 0, {}, FallsMinusZ | FallsPlusZ}, 0, nullptr, true},
    // 9, ridge 2 x 2: LDraw 3043.dat; shop 3043; Rebrickable 3043 "Slope 45 2 x 2 Double"
    {"3043", "3043", "3043", {-20, 20, -20, 20, 0, {}, FallsMinusZ | FallsPlusZ}, 0, nullptr, true},
    // 10, ridge 4 x 2: LDraw 3041.dat; shop 3041; Rebrickable 3041 "Slope 45 2 x 4 Double"
    {"3041", "3041", "3041", {-40, 40, -20, 20, 0, {}, FallsMinusZ | FallsPlusZ}, 0, nullptr, true},
    // 11, ridge end 2 x 1: LDraw 3048b.dat (3048a with an ovoid pin); shop 3048c; Rebrickable 3048c "... with Ovoid Bottom Pin"
    {"3048b", "3048c", "3048c", {-20, 20, -10, 10, 0, {}, FallsMinusX | FallsPlusX | FallsMinusZ}, 0,
     nullptr, true},
    // 12, ridge junction 2 x 2: nearest part: as the ridge 2 x 2
    {"3043", "3043", "3043", {-20, 20, -20, 20, 0, {}, FallsMinusZ | FallsPlusZ}, 0,
     "the ridge junction 2 x 2 is built as 3043, Slope Brick 45 2 x 2 Double, the nearest real part: the same "
     "footprint and the same ridge across it, without the ridge's branch to the front (a plain slope there)",
     true},
    // 13, ridge corner 2 x 2: nearest part: LDraw 3045.dat; shop 3045; Rebrickable 3045 "Slope 45 2 x 2 Double Convex"
    {"3045", "3045", "3045", {-10, 30, -30, 10, 1, {{0, 0}}, FallsPlusX | FallsMinusZ}, 3,
     "the ridge corner 2 x 2 is built as 3045, Slope Brick 45 2 x 2 Double Convex, the nearest real part: the "
     "same footprint and the same two slopes on the outside of the corner, with a flat top and a stud where the "
     "corner falls into a valley on the inside",
     false},
    // 14, box 2 x 2 with a ridged front: nearest part: as the slope 2 x 2
    {"3039", "3039", "3039", {-20, 20, -30, 10, 2, {{-10, 0}, {10, 0}}, FallsMinusZ}, 0,
     "the box 2 x 2 with a ridged front is built as 3039, Slope Brick 45 2 x 2, the nearest real part: the same "
     "footprint and the same two studs at the back, with one slope falling to the front where the box has a "
     "short ridge",
     true},
    // 15, box 2 x 2 with a sloped corner: LDraw 3046.dat; shop 3046 (see above); Rebrickable 3046a "Slope 45 2 x 2 Double Concave"
    {"3046", "3046", "3046a",
     {-10, 30, -30, 10, 3, {{20, 0}, {0, 0}, {0, -20}}, FallsPlusX | FallsMinusZ}, 1, nullptr, true},
    // 16, slope corner 2 x 2: LDraw 3045.dat; shop 3045; Rebrickable 3045 "Slope 45 2 x 2 Double Convex"
    {"3045", "3045", "3045", {-10, 30, -30, 10, 1, {{0, 0}}, FallsPlusX | FallsMinusZ}, 1, nullptr,
     true},
};

const ColourCodes colourCodes[BlockColourCount] = {
    {"red", 4, 5, 4},
    {"white", 15, 1, 15},
    {"blue", 1, 7, 1},
    {"yellow", 14, 3, 14},
    {"grey", 71, 86, 71},
};
// clang-format on

bool SharesLdrawPart(int shape) {
    for (int other = 0; other < ShapeCount; ++other) {
        if (other != shape && std::strcmp(partMappings[other].ldrawPart, partMappings[shape].ldrawPart) == 0) {
            return true;
        }
    }
    return false;
}
