// The STL and OBJ files of a random 16-level model read back: closed shells
// wound outward, normals that agree with the winding, the volume that the
// shapes and the exposed studs give, counted here from the model itself,
// and the OBJ's materials.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "export/mesh_files.h"
#include "export/shape_mesh.h"
#include "export_fixture.h"
#include "render/colour_scheme.h"
#include "support/model_measures.h"

namespace {

struct Point {
    float x, y, z;
    bool operator<(const Point& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
};

double SignedVolume(const Point& a, const Point& b, const Point& c) {
    return (double{a.x} * (double{b.y} * c.z - double{b.z} * c.y) -
            double{a.y} * (double{b.x} * c.z - double{b.z} * c.x) +
            double{a.z} * (double{b.x} * c.y - double{b.y} * c.x)) /
           6.0;
}

// Edges run by triangles, by their corners: a closed, consistently wound
// surface runs each edge once each way.
template <typename Key>
int UnpairedEdges(const std::map<std::pair<Key, Key>, int>& directed) {
    int unpaired = 0;
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        unpaired += back == directed.end() || back->second != count ? 1 : 0;
    }
    return unpaired;
}

class MeshFiles : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        BuildRandomModel(19, 6000);
        ASSERT_GT(model.layers[LevelCount - 1].count, 0) << "the model should reach the top level";
    }
};

}  // namespace

TEST_F(MeshFiles, TheStlIsClosedOutwardAndHoldsTheModelsVolume) {
    const ModelMeasures expected = MeasureModel(StudSides);
    const std::string stl = Written([](File& file) { return WriteStlModel(file, model); }, "model.stl");
    ASSERT_GE(stl.size(), 84u);
    EXPECT_NE(stl.compare(0, 5, "solid"), 0) << "a binary STL must not begin as a text one";
    const std::uint32_t count = U32(stl, 80);
    ASSERT_EQ(stl.size(), 84u + 50u * count);
    std::map<std::pair<Point, Point>, int> directed;
    double volume = 0;
    int disagreeing = 0;
    int degenerate = 0;
    Point low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (std::uint32_t t = 0; t < count; ++t) {
        const std::size_t at = 84 + 50 * std::size_t{t};
        const float n[3] = {F32(stl, at), F32(stl, at + 4), F32(stl, at + 8)};
        Point p[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = Point{F32(stl, at + 12 + 12 * c), F32(stl, at + 16 + 12 * c), F32(stl, at + 20 + 12 * c)};
            low = Point{std::min(low.x, p[c].x), std::min(low.y, p[c].y), std::min(low.z, p[c].z)};
            high = Point{std::max(high.x, p[c].x), std::max(high.y, p[c].y), std::max(high.z, p[c].z)};
        }
        const double u[3] = {double{p[1].x} - p[0].x, double{p[1].y} - p[0].y, double{p[1].z} - p[0].z};
        const double v[3] = {double{p[2].x} - p[0].x, double{p[2].y} - p[0].y, double{p[2].z} - p[0].z};
        const double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
        if (length < 1e-6) {
            ++degenerate;
            continue;
        }
        const double agreement = (w[0] * n[0] + w[1] * n[1] + w[2] * n[2]) / length;
        disagreeing += agreement < 0.9999 ? 1 : 0;
        volume += SignedVolume(p[0], p[1], p[2]);
        for (int c = 0; c < 3; ++c) ++directed[{p[c], p[(c + 1) % 3]}];
    }
    EXPECT_EQ(degenerate, 0);
    EXPECT_EQ(disagreeing, 0);
    EXPECT_EQ(UnpairedEdges(directed), 0);
    EXPECT_NEAR(volume, expected.volume, expected.volume * 1e-6);
    EXPECT_GT(expected.exposedStuds, 0);
    EXPECT_FLOAT_EQ(low.x, static_cast<float>(expected.minX));
    EXPECT_FLOAT_EQ(low.y, static_cast<float>(expected.minY));
    EXPECT_FLOAT_EQ(low.z, static_cast<float>(expected.minZ));
    EXPECT_FLOAT_EQ(high.x, static_cast<float>(expected.maxX));
    EXPECT_FLOAT_EQ(high.y, static_cast<float>(expected.maxY));
    EXPECT_FLOAT_EQ(high.z, static_cast<float>(9.6 * 16 + 1.7));
}

TEST_F(MeshFiles, TheObjHasTheSameShellsUnderOneMaterialPerColour) {
    const ModelMeasures expected = MeasureModel(StudSides);
    const std::string obj = Written([](File& file) { return WriteObjModel(file, model, "model.mtl"); }, "model.obj");
    const std::string mtl = Written([](File& file) { return WriteMtlFile(file, model); }, "model.mtl");
    std::istringstream lines(obj);
    std::string line;
    std::vector<Point> points;
    int normals = 0;
    int faces = 0;
    int badIndices = 0;
    std::vector<std::string> materials;
    std::string library;
    std::map<std::pair<int, int>, int> directed;
    double volume = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            Point p{};
            words >> p.x >> p.y >> p.z;
            points.push_back(p);
        } else if (kind == "vn") {
            ++normals;
        } else if (kind == "usemtl") {
            materials.emplace_back();
            words >> materials.back();
        } else if (kind == "mtllib") {
            words >> library;
        } else if (kind == "f") {
            ++faces;
            int index[3];
            for (int& i : index) {
                std::string corner;
                words >> corner;
                i = std::atoi(corner.c_str());
                const int normal = std::atoi(corner.substr(corner.find("//") + 2).c_str());
                badIndices += i < 1 || i > static_cast<int>(points.size()) || normal < 1 || normal > normals;
            }
            if (badIndices > 0) continue;
            for (int c = 0; c < 3; ++c) ++directed[{index[c], index[(c + 1) % 3]}];
            volume += SignedVolume(points[index[0] - 1], points[index[1] - 1], points[index[2] - 1]);
        }
    }
    EXPECT_EQ(library, "model.mtl");
    EXPECT_EQ(normals, DirectionCount);
    EXPECT_EQ(badIndices, 0);
    EXPECT_EQ(UnpairedEdges(directed), 0);
    // The same triangles as the STL file's; the corners are written to a tenth of a micrometre.
    const std::string stl = Written([](File& file) { return WriteStlModel(file, model); }, "model.stl");
    EXPECT_EQ(static_cast<std::uint32_t>(faces), U32(stl, 80));
    EXPECT_NEAR(volume, expected.volume, expected.volume * 1e-5);

    const char* const names[BlockColourCount] = {"red", "white", "blue", "yellow", "grey"};
    std::vector<std::string> colourNames;
    for (int colour = 0; colour < BlockColourCount; ++colour) {
        if (expected.coloursUsed & (1u << colour)) colourNames.push_back(names[colour]);
    }
    EXPECT_EQ(materials, colourNames);
    for (int colour = 0; colour < BlockColourCount; ++colour) {
        if ((expected.coloursUsed & (1u << colour)) == 0) continue;
        SCOPED_TRACE(colour);
        const std::string name = names[colour];
        const std::size_t at = mtl.find("newmtl " + name + "\n");
        ASSERT_NE(at, std::string::npos) << mtl;
        std::istringstream rest(mtl.substr(mtl.find("Kd ", at) + 3));
        double r = 0, g = 0, b = 0;
        rest >> r >> g >> b;
        const auto value = static_cast<std::uint32_t>(blockColours[colour]);
        EXPECT_NEAR(r, (value & 0xFF) / 255.0, 1e-6);
        EXPECT_NEAR(g, ((value >> 8) & 0xFF) / 255.0, 1e-6);
        EXPECT_NEAR(b, ((value >> 16) & 0xFF) / 255.0, 1e-6);
    }
}

TEST_F(MeshFiles, AnEmptyModelIsAnEmptyMesh) {
    ClearModel();
    const std::string stl = Written([](File& file) { return WriteStlModel(file, model); }, "empty.stl");
    ASSERT_EQ(stl.size(), 84u);
    EXPECT_EQ(U32(stl, 80), 0u);
    const std::string obj = Written([](File& file) { return WriteObjModel(file, model, "empty.mtl"); }, "empty.obj");
    EXPECT_EQ(obj.find("\nf "), std::string::npos);
    EXPECT_EQ(obj.find("\nusemtl "), std::string::npos);
    const std::string mtl = Written([](File& file) { return WriteMtlFile(file, model); }, "empty.mtl");
    EXPECT_EQ(mtl.find("newmtl"), std::string::npos);
}
