// The binary glTF file read back by hand: its chunks, its accessors' bounds
// and index types, and its triangles, which are the STL's own, turned to
// +Y up in metres without a mirror, with unit normals that agree with their
// winding. The validator, assimp and three.js read the same files in the
// end-to-end test of the exports' readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "export/gltf_model.h"
#include "export/mesh_files.h"
#include "export_fixture.h"

namespace {

// The objects of the JSON array named key, each as its text (the writer's
// objects hold no objects of their own but in "primitives").
std::vector<std::string> ObjectsOf(const std::string& json, const std::string& key) {
    std::vector<std::string> objects;
    std::size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return objects;
    at += key.size() + 4;
    int depth = 0;
    std::size_t begin = at;
    for (; at < json.size(); ++at) {
        if (json[at] == '{' && depth++ == 0) begin = at;
        if (json[at] == '}' && --depth == 0) objects.push_back(json.substr(begin, at - begin + 1));
        if (json[at] == ']' && depth == 0) break;
    }
    return objects;
}

double NumberOf(const std::string& object, const std::string& key, double otherwise = -1) {
    const std::regex pattern("\"" + key + "\":(-?[0-9.eE+-]+)");
    std::smatch match;
    return std::regex_search(object, match, pattern) ? std::strtod(match[1].str().c_str(), nullptr) : otherwise;
}

std::array<double, 3> VectorOf(const std::string& object, const std::string& key) {
    const std::regex pattern("\"" + key + "\":\\[([^,]+),([^,]+),([^\\]]+)\\]");
    std::smatch match;
    std::array<double, 3> v{};
    if (std::regex_search(object, match, pattern)) {
        for (int k = 0; k < 3; ++k) v[k] = std::strtod(match[k + 1].str().c_str(), nullptr);
    }
    return v;
}

// A triangle's corners in millimetres, rounded, in a canonical order.
using Triangle = std::array<std::array<long, 3>, 3>;

Triangle Canonical(const float (&corners)[3][3]) {
    Triangle t{};
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k) t[c][k] = std::lround(corners[c][k] * 1000.0);
    }
    // Turned so that the least corner comes first, keeping the winding.
    const int first = static_cast<int>(std::min_element(t.begin(), t.end()) - t.begin());
    std::rotate(t.begin(), t.begin() + first, t.end());
    return t;
}

class GltfModel : public ExportTest {};

}  // namespace

TEST_F(GltfModel, FloatsAreWrittenAsTheirExactValues) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {0.5f, "0.5"},
        {-2.25f, "-2.25"},
        {0.1f, "0.100000001490116119384765625"},
        {-0.016f, "-0.01600000075995922088623046875"},
        {16777216.0f, "16777216"},
        {3.0e38f, "300000000549775575777803994281145270272"},
        {1.0e-45f,
         "0."
         "0000000000000000000000000000000000000000000014012984643248170709237295832899161312802619418765157717570682838"
         "8979108268586060148663818836212158203125"},
    };
    for (const auto& c : cases) {
        char text[200];
        const std::size_t length = ExactFloatText(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(length, std::strlen(c.text));
        EXPECT_EQ(static_cast<float>(std::strtod(text, nullptr)), c.value) << text;
    }
}

TEST_F(GltfModel, TheFileHoldsTheStlsSolidsTurnedToYUp) {
    BuildRandomModel(19, 6000);
    const std::string glb = Written([](File& file) { return WriteGltfModel(file, model, "random.glb"); }, "m.glb");
    const std::string stl = Written([](File& file) { return WriteStlModel(file, model); }, "m.stl");
    // 4.4 Binary glTF Layout: the header, a JSON chunk, a BIN chunk.
    ASSERT_GE(glb.size(), 28u);
    EXPECT_EQ(glb.compare(0, 4, "glTF"), 0);
    EXPECT_EQ(U32(glb, 4), 2u);
    EXPECT_EQ(U32(glb, 8), glb.size());
    const std::uint32_t jsonLength = U32(glb, 12);
    EXPECT_EQ(glb.compare(16, 4, "JSON"), 0);
    EXPECT_EQ(jsonLength % 4, 0u);
    const std::string json = glb.substr(20, jsonLength);
    ASSERT_EQ(json.find_last_not_of(' '), json.rfind('}'));
    const std::size_t bin = 20 + jsonLength;
    const std::uint32_t binLength = U32(glb, bin);
    EXPECT_EQ(glb.compare(bin + 4, 4, std::string("BIN\0", 4)), 0);
    ASSERT_EQ(bin + 8 + binLength, glb.size());
    EXPECT_EQ(binLength % 4, 0u);
    EXPECT_NE(json.find("\"scenes\":[{\"name\":\"random\""), std::string::npos) << json.substr(0, 200);
    EXPECT_EQ(NumberOf(ObjectsOf(json, "buffers").at(0), "byteLength"), binLength);

    const std::vector<std::string> accessors = ObjectsOf(json, "accessors");
    const std::vector<std::string> views = ObjectsOf(json, "bufferViews");
    const std::vector<std::string> materials = ObjectsOf(json, "materials");
    ASSERT_EQ(accessors.size(), 3 * materials.size());
    EXPECT_EQ(materials.size(), 5u) << "the random model holds all five colours";
    std::vector<Triangle> fromGltf;
    for (std::size_t p = 0; p < materials.size(); ++p) {
        SCOPED_TRACE("primitive " + std::to_string(p));
        EXPECT_NE(materials[p].find("\"metallicFactor\":0,\"roughnessFactor\":0.4"), std::string::npos);
        const std::string& positions = accessors[3 * p];
        const std::string& normals = accessors[3 * p + 1];
        const std::string& indices = accessors[3 * p + 2];
        const auto vertexCount = static_cast<std::size_t>(NumberOf(positions, "count"));
        const auto indexCount = static_cast<std::size_t>(NumberOf(indices, "count"));
        const std::string& vertexView = views.at(static_cast<std::size_t>(NumberOf(positions, "bufferView")));
        const std::string& indexView = views.at(static_cast<std::size_t>(NumberOf(indices, "bufferView")));
        const auto vertexAt = bin + 8 + static_cast<std::size_t>(NumberOf(vertexView, "byteOffset"));
        const auto indexAt = bin + 8 + static_cast<std::size_t>(NumberOf(indexView, "byteOffset"));
        EXPECT_EQ(NumberOf(vertexView, "byteStride"), 24);
        EXPECT_EQ(NumberOf(normals, "byteOffset"), 12);
        EXPECT_EQ(vertexAt % 4, 0u);
        EXPECT_EQ(indexAt % 4, 0u);
        // The smallest index type whose largest value no index reaches.
        const double type = NumberOf(indices, "componentType");
        EXPECT_EQ(type, vertexCount <= 255 ? 5121 : vertexCount <= 65535 ? 5123 : 5125);
        const std::size_t indexSize = type == 5121 ? 1 : type == 5123 ? 2 : 4;
        // POSITION's bounds are exactly those of its points.
        std::array<float, 3> low{}, high{};
        for (std::size_t v = 0; v < vertexCount; ++v) {
            float normal[3];
            double length = 0;
            for (int k = 0; k < 3; ++k) {
                const float value = F32(glb, vertexAt + 24 * v + 4 * k);
                low[k] = v == 0 ? value : std::min(low[k], value);
                high[k] = v == 0 ? value : std::max(high[k], value);
                normal[k] = F32(glb, vertexAt + 24 * v + 12 + 4 * k);
                length += double{normal[k]} * normal[k];
            }
            EXPECT_NEAR(length, 1.0, 1e-6);
        }
        const std::array<double, 3> min = VectorOf(positions, "min");
        const std::array<double, 3> max = VectorOf(positions, "max");
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(min[k], double{low[k]});
            EXPECT_EQ(max[k], double{high[k]});
        }
        ASSERT_EQ(indexCount % 3, 0u);
        for (std::size_t t = 0; t < indexCount; t += 3) {
            float corners[3][3];
            std::size_t first = 0;
            for (int c = 0; c < 3; ++c) {
                std::uint32_t index = 0;
                std::memcpy(&index, glb.data() + indexAt + indexSize * (t + c), indexSize);
                ASSERT_LT(index, vertexCount);
                if (c == 0) first = index;
                // Back to Vimo's millimetres, x, y and z up: x, -z and y.
                const std::size_t at = vertexAt + 24 * index;
                corners[c][0] = F32(glb, at) * 1000.0f;
                corners[c][1] = -F32(glb, at + 8) * 1000.0f;
                corners[c][2] = F32(glb, at + 4) * 1000.0f;
            }
            // The winding agrees with the normal (counterclockwise from outside).
            const std::size_t at = vertexAt + 24 * first + 12;
            const double n[3] = {F32(glb, at), -double{F32(glb, at + 8)}, F32(glb, at + 4)};
            double e1[3], e2[3];
            for (int k = 0; k < 3; ++k) {
                e1[k] = corners[1][k] - corners[0][k];
                e2[k] = corners[2][k] - corners[0][k];
            }
            const double cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                     e1[0] * e2[1] - e1[1] * e2[0]};
            EXPECT_GT(cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2], 0);
            fromGltf.push_back(Canonical(corners));
        }
    }
    std::vector<Triangle> fromStl;
    const std::uint32_t count = U32(stl, 80);
    for (std::uint32_t t = 0; t < count; ++t) {
        float corners[3][3];
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k) corners[c][k] = F32(stl, 84 + 50 * t + 12 + 12 * c + 4 * k);
        }
        fromStl.push_back(Canonical(corners));
    }
    std::sort(fromGltf.begin(), fromGltf.end());
    std::sort(fromStl.begin(), fromStl.end());
    EXPECT_EQ(fromGltf.size(), fromStl.size());
    EXPECT_TRUE(fromGltf == fromStl) << "the glTF triangles are not the STL's";
}

// The model's name in the scene is a JSON string whatever the file is
// called: quotes, backslashes and line breaks escaped, a byte that is not
// UTF-8 replaced; an empty model is a scene without nodes.
TEST_F(GltfModel, TheNameIsEscapedAndAnEmptyModelHasAnEmptyScene) {
    const std::string glb =
        Written([](File& file) { return WriteGltfModel(file, model, "a \"b\"\\c\n\xC3\xA9\xFF.glb"); }, "e.glb");
    const std::string json = glb.substr(20, U32(glb, 12));
    EXPECT_NE(json.find("\"scenes\":[{\"name\":\"a \\\"b\\\"\\\\c\\u000a\xC3\xA9\xEF\xBF\xBD\"}]"), std::string::npos)
        << json;
    EXPECT_EQ(json.find("\"meshes\""), std::string::npos);
    EXPECT_EQ(glb.size(), 20 + json.size()) << "no BIN chunk";

    Place(0, 0, 0, 0, 0, 0);
    const std::string one = Written([](File& file) { return WriteGltfModel(file, model, "one.glb"); }, "one.glb");
    const std::string text = one.substr(20, U32(one, 12));
    EXPECT_NE(text.find("\"componentType\":5121"), std::string::npos) << "a box and a stud need byte indices";
}
