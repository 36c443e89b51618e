// The built shapes against the shape table written out in vertex notation:
// faces, classes, centres, extents, every turned footprint, the face orders
// and which are plain boxes; and the turn of a shape's corners and classes.
#include <cstring>
#include <string>
#include <vector>

#include "model/compile_shapes.h"
#include "model_fixture.h"

namespace {

// The table opens with the boxes, 1 x 1 to 4 x 2; every later shape has a
// slope or a ridge.
constexpr int PlainBoxCount = 5;

struct ShapeRow {
    int ex;
    int ey;
    const char* footprint;  // row y = 1 for x = 0..3, then row y = 0
    const char* faces;      // vertices "xyz", class in brackets, faces split by ';'
};

const ShapeRow shapeTable[ShapeCount] = {
    {1, 1, "    o   ",
     "000 001 101 100 [4]; 000 010 011 001 [1]; 010 110 111 011 [2]; 100 101 111 110 [3]; 001 011 111 101 [0]"},
    {1, 2, "o   o   ",
     "000 001 101 100 [4]; 000 020 021 001 [1]; 020 120 121 021 [2]; 100 101 121 120 [3]; 001 021 121 101 [0]"},
    {2, 2, "oo  oo  ",
     "000 001 201 200 [4]; 000 020 021 001 [1]; 020 220 221 021 [2]; 200 201 221 220 [3]; 001 021 221 201 [0]"},
    {3, 2, "ooo ooo ",
     "000 001 301 300 [4]; 000 020 021 001 [1]; 020 320 321 021 [2]; 300 301 321 320 [3]; 001 021 321 301 [0]"},
    {4, 2, "oooooooo",
     "000 001 401 400 [4]; 000 020 021 001 [1]; 020 420 421 021 [2]; 400 401 421 420 [3]; 001 021 421 401 [0]"},
    {1, 2, "o   -   ",
     "000 011 111 100 [8]; 000 020 021 011 [1]; 020 120 121 021 [2]; 100 111 121 120 [3]; 011 021 121 111 [0]"},
    {2, 2, "oo  --  ",
     "000 011 211 200 [8]; 000 020 021 011 [1]; 020 220 221 021 [2]; 200 211 221 220 [3]; 011 021 221 211 [0]"},
    {4, 2, "oooo----",
     "000 011 411 400 [8]; 000 020 021 011 [1]; 020 420 421 021 [2]; 400 411 421 420 [3]; 011 021 421 411 [0]"},
    {1, 2, "-   -   ", "000 011 111 100 [8]; 000 020 011 [1]; 020 120 111 011 [6]; 100 111 120 [3]"},
    {2, 2, "--  --  ", "000 011 211 200 [8]; 000 020 011 [1]; 020 220 211 011 [6]; 200 211 220 [3]"},
    {4, 2, "--------", "000 011 411 400 [8]; 000 020 011 [1]; 020 420 411 011 [6]; 400 411 420 [3]"},
    {2, 1, "    --  ", "000 111 200 [8]; 000 010 111 [5]; 010 210 111 [2]; 210 200 111 [7]"},
    {2, 2, "--  --  ",
     "000 101 200 [4]; 000 111 101 [5]; 000 011 111 [8]; 000 020 011 [1]; 020 220 211 011 [6]; 200 211 220 [3]; 200 "
     "111 211 [8]; 200 101 111 [7]"},
    {2, 2, "--  --  ",
     "000 101 200 [4]; 000 111 101 [5]; 000 011 111 [8]; 000 020 011 [1]; 020 220 111 011 [6]; 200 101 111 220 [7]"},
    {2, 2, "oo  --  ",
     "000 101 200 [4]; 000 111 101 [5]; 000 011 111 [8]; 000 020 021 011 [1]; 020 220 221 021 [2]; 200 211 221 220 "
     "[3]; 200 111 211 [8]; 200 101 111 [7]; 011 021 221 211 [0]"},
    {2, 2, "oo  -o  ",
     "000 101 201 200 [4]; 000 111 101 [5]; 000 011 111 [8]; 000 020 021 011 [1]; 020 220 221 021 [2]; 200 201 221 220 "
     "[3]; 021 221 201 101 111 011 [0]"},
    {2, 2, "-o  --  ",
     "000 111 211 200 [8]; 000 020 121 111 [5]; 020 220 221 121 [2]; 200 211 221 220 [3]; 111 121 221 211 [0]"},
};

struct ExpectedFace {
    std::vector<ShapeVertex> vertices;
    int faceClass = -2;
};

std::vector<ExpectedFace> ParseFaces(const char* text) {
    std::vector<ExpectedFace> faces(1);
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == ';') {
            faces.emplace_back();
        } else if (*c == '[') {
            faces.back().faceClass = c[1] - '0';
            c += 2;
        } else if (*c >= '0' && *c <= '9') {
            faces.back().vertices.push_back(ShapeVertex{c[0] - '0', c[1] - '0', c[2] - '0'});
            c += 2;
        }
    }
    return faces;
}

// A 4 x 4 grid of cell characters, cell (a, b) at 4a + b, with its extents.
struct CellGrid {
    char cells[16];
    int ex;
    int ey;
};

CellGrid GridFromFootprint(const ShapeRow& row) {
    CellGrid grid{};
    std::memset(grid.cells, ' ', sizeof grid.cells);
    grid.ex = row.ex;
    grid.ey = row.ey;
    for (int p = 0; p < 8; ++p) {
        const int dx = p % 4;
        const int dy = p < 4 ? 1 : 0;
        if (row.footprint[p] != ' ') grid.cells[4 * dx + dy] = row.footprint[p];
    }
    return grid;
}

// One quarter turn: the point (x, y) goes to (y, ex - x), so the unit cell
// (a, b) goes to (b, ex - 1 - a), and the extents change places.
CellGrid QuarterTurn(const CellGrid& grid) {
    CellGrid turned{};
    std::memset(turned.cells, ' ', sizeof turned.cells);
    turned.ex = grid.ey;
    turned.ey = grid.ex;
    for (int a = 0; a < grid.ex; ++a) {
        for (int b = 0; b < grid.ey; ++b) turned.cells[4 * b + (grid.ex - 1 - a)] = grid.cells[4 * a + b];
    }
    return turned;
}

double ViewDistance(const ShapeFace& face, int quadrant, double s) {
    const double viewX = quadrant < 2 ? -s : s;
    const double viewY = quadrant == 0 || quadrant == 3 ? -s : s;
    return (viewX - face.centreX) * (viewX - face.centreX) + (viewY - face.centreY) * (viewY - face.centreY);
}

class BlockShapesTest : public ModelTest {};

TEST_F(BlockShapesTest, CompiledShapesMatchTheShapeTable) {
    for (int n = 0; n < ShapeCount; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        const ShapeRow& row = shapeTable[n];
        const BlockShape& shape = blockShapes[n];
        EXPECT_EQ(shape.index, n);
        EXPECT_EQ(shape.extentX, row.ex);
        EXPECT_EQ(shape.extentY, row.ey);
        EXPECT_EQ(shape.hasStudlessCells, std::strchr(row.footprint, '-') != nullptr);
        EXPECT_EQ(shape.isPlainBox, n < PlainBoxCount);

        const std::vector<ExpectedFace> faces = ParseFaces(row.faces);
        ASSERT_EQ(shape.faceCount, static_cast<int>(faces.size()));
        for (int f = 0; f < shape.faceCount; ++f) {
            SCOPED_TRACE("face " + std::to_string(f));
            const ShapeFace& face = shape.faces[f];
            const ExpectedFace& want = faces[f];
            EXPECT_EQ(face.faceClass, want.faceClass);
            ASSERT_EQ(face.vertexCount, static_cast<int>(want.vertices.size()));
            double sumX = 0;
            double sumY = 0;
            for (int v = 0; v < face.vertexCount; ++v) {
                EXPECT_EQ(face.vertices[v].x, want.vertices[v].x);
                EXPECT_EQ(face.vertices[v].y, want.vertices[v].y);
                EXPECT_EQ(face.vertices[v].z, want.vertices[v].z);
                sumX += want.vertices[v].x;
                sumY += want.vertices[v].y;
            }
            EXPECT_DOUBLE_EQ(face.centreX, sumX / face.vertexCount);
            EXPECT_DOUBLE_EQ(face.centreY, sumY / face.vertexCount);
        }

        CellGrid expected = GridFromFootprint(row);
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE("rotation " + std::to_string(r));
            const CellExtents e = TurnedExtents(shape, r);
            EXPECT_EQ(e.x, expected.ex);
            EXPECT_EQ(e.y, expected.ey);
            for (int cell = 0; cell < 16; ++cell) {
                EXPECT_EQ(shape.footprint[r][cell], expected.cells[cell]) << "cell " << cell / 4 << "," << cell % 4;
            }
            expected = QuarterTurn(expected);
        }

        // Every face order is a permutation, farthest face first, ties by face number.
        const double s = row.ex + row.ey;
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE("quadrant " + std::to_string(q));
            bool seen[MaxFaces] = {};
            for (int p = 0; p < shape.faceCount; ++p) {
                const int f = shape.faceOrder[q][p];
                ASSERT_TRUE(f >= 0 && f < shape.faceCount && !seen[f]);
                seen[f] = true;
                if (p == 0) continue;
                const int before = shape.faceOrder[q][p - 1];
                const double dBefore = ViewDistance(shape.faces[before], q, s);
                const double d = ViewDistance(shape.faces[f], q, s);
                EXPECT_TRUE(dBefore > d || (dBefore == d && before < f));
            }
        }
    }
}

TEST_F(BlockShapesTest, BoxFaceOrdersRunFromFarToNear) {
    const int expected[4][5] = {{2, 3, 4, 0, 1}, {3, 0, 4, 2, 1}, {0, 1, 4, 2, 3}, {2, 1, 4, 3, 0}};
    for (int q = 0; q < 4; ++q) {
        for (int p = 0; p < 5; ++p) EXPECT_EQ(blockShapes[Box1x1].faceOrder[q][p], expected[q][p]) << q << "," << p;
    }
}

TEST_F(BlockShapesTest, ClassifyFaceRejectsFacesOutsideTheNineClasses) {
    struct Case {
        const char* name;
        ShapeVertex p, q, r;
        int faceClass;
    };
    const Case cases[] = {
        {"bottom, facing down", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, -1},
        {"wall facing a diagonal", {0, 0, 0}, {0, 0, 1}, {1, 1, 1}, -1},
        {"collinear points", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        ShapeFace face{};
        face.vertices[0] = c.p;
        face.vertices[1] = c.q;
        face.vertices[2] = c.r;
        face.vertexCount = 3;
        EXPECT_EQ(ClassifyFace(face), c.faceClass) << c.name;
    }
}

TEST(RotateFaceClass, QuarterTurnsMoveSidesAndSlopesRound) {
    const int cases[][3] = {
        // class, rotation, result
        {1, 1, 2}, {4, 1, 1}, {8, 3, 7}, {6, 2, 8}, {2, 0, 2}, {3, 3, 2},
        {5, 1, 6}, {7, 2, 5}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RotateFaceClass(c[0], c[1]), c[2]) << c[0] << " by " << c[1];
    // Four quarter turns come back to the start.
    for (int faceClass = 0; faceClass < 9; ++faceClass) {
        int turned = faceClass;
        for (int k = 0; k < 4; ++k) turned = RotateFaceClass(turned, 1);
        EXPECT_EQ(turned, faceClass);
    }
}

TEST(RotateVertex, TurnsWithinTheRotatedBox) {
    BlockShape shape{};
    shape.extentX = 2;
    shape.extentY = 1;
    const int cases[][5] = {
        // vertex x, y, rotation, result x, y
        {0, 0, 0, 0, 0}, {0, 0, 1, 0, 2}, {0, 0, 2, 2, 1}, {0, 0, 3, 1, 0},
        {2, 1, 0, 2, 1}, {2, 1, 1, 1, 0}, {2, 1, 2, 0, 0}, {2, 1, 3, 0, 2},
    };
    for (const auto& c : cases) {
        std::int32_t x = -1, y = -1;
        RotateVertex(shape, ShapeVertex{c[0], c[1], 1}, c[2], x, y);
        EXPECT_EQ(x, c[3]) << c[0] << "," << c[1] << " by " << c[2];
        EXPECT_EQ(y, c[4]) << c[0] << "," << c[1] << " by " << c[2];
    }
}

TEST_F(BlockShapesTest, CompileShapesEmptiesTheModel) {
    Append(MakeBlock(Box1x1, 0, 3, 4, 2));
    CompileShapes();
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_EQ(model.layers[2].grid[3][4], 0);
}

}  // namespace
