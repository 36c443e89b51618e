// The binary glTF writer. The file is made in passes over the model's
// solids (mesh_solids.h), so that nothing but the JSON text is held in
// memory: one pass counts each colour's vertices and indices and finds the
// bounds of its points, then the JSON chunk is written, then, colour by
// colour, a pass writes the vertices and another the indices of the BIN
// chunk. Every pass walks the solids in the same order and numbers their
// vertices the same way, so the indices meet the vertices they name.
//
// What glTF 2.0 asks, section by section of the Khronos Group's document:
// - 3.4 Coordinate System and Units: right-handed, +Y up, metres. Vimo's
//   millimetres (x, y, z up) become metres (x, z, -y): a rotation, so the
//   model is not mirrored.
// - 3.6.2.4 Data Alignment: every buffer view starts on 4 bytes, the
//   vertices' stride (24 bytes: position, then normal) is a multiple of 4.
// - 3.7.2.1 Meshes, Overview: each solid's triangles wound counterclockwise
//   from outside; POSITION accessors carry min and max; NORMAL vectors are
//   of unit length; the index component type is the smallest whose largest
//   value no index reaches (255, 65535 and 4294967295 are kept for restart).
// - 3.9.2 Metallic-Roughness Material: baseColorFactor is linear, so Vimo's
//   sRGB colours are converted with the sRGB transfer function.
// - 4.4 Binary glTF Layout: the 12-byte header ("glTF", version 2, length),
//   then a JSON chunk padded with spaces and a BIN chunk padded with zeros,
//   both to 4 bytes.
#include "export/gltf_model.h"

#include <cmath>
#include <cstring>

#include "base/assert.h"
#include "export/mesh_solids.h"
#include "export/output_stream.h"
#include "export/part_mapping.h"
#include "render/colour_scheme.h"

namespace {

constexpr std::uint32_t GlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t GlbVersion = 2;
constexpr std::uint32_t ChunkJson = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t ChunkBin = 0x004E4942;   // "BIN\0"
constexpr int ComponentUnsignedByte = 5121;
constexpr int ComponentUnsignedShort = 5123;
constexpr int ComponentUnsignedInt = 5125;
constexpr int ComponentFloat = 5126;
constexpr int TargetArrayBuffer = 34962;
constexpr int TargetElementArrayBuffer = 34963;
constexpr std::uint32_t VertexBytes = 24;  // position and normal, three floats each
constexpr double MetresPerMillimetre = 0.001;

// The vertices of one solid: a corner of one of its faces, with that face's
// normal, so each corner has a vertex for every direction it meets (flat
// shading). Stamped, so that beginning a solid clears nothing.
struct SolidVertices {
    std::uint32_t stamp[MaxSolidPoints][DirectionCount];
    std::uint32_t place[MaxSolidPoints][DirectionCount];
    std::uint32_t serial;
    std::uint32_t count;

    void Begin() {
        ++serial;
        count = 0;
    }
    // The place of the vertex among the solid's; isNew when it is first met.
    std::uint32_t Place(int corner, int direction, bool& isNew) {
        isNew = stamp[corner][direction] != serial;
        if (isNew) {
            stamp[corner][direction] = serial;
            place[corner][direction] = count++;
        }
        return place[corner][direction];
    }
};

// Each of the solid's vertices in the order of their places, as
// onVertex(corner, direction).
template <typename OnVertex>
void ForEachNewVertex(const MeshSolid& solid, SolidVertices& vertices, OnVertex onVertex) {
    vertices.Begin();
    for (int t = 0; t < solid.triangleCount; ++t) {
        const MeshTriangle& triangle = solid.triangles[t];
        for (const std::uint8_t corner : triangle.corners) {
            bool isNew = false;
            vertices.Place(corner, triangle.direction, isNew);
            if (isNew) onVertex(corner, triangle.direction);
        }
    }
}

void GltfPoint(const double (&millimetres)[3], float (&point)[3]) {
    point[0] = static_cast<float>(millimetres[0] * MetresPerMillimetre);
    point[1] = static_cast<float>(millimetres[2] * MetresPerMillimetre);
    point[2] = static_cast<float>(0.0 - millimetres[1] * MetresPerMillimetre);
}

void GltfNormal(int direction, float (&normal)[3]) {
    const DirectionVector& d = meshDirections[direction];
    normal[0] = static_cast<float>(d.x);
    normal[1] = static_cast<float>(d.z);
    normal[2] = static_cast<float>(0.0 - d.y);
}

// What one colour's primitive holds and where it lies in the BIN chunk.
struct Primitive {
    int colour;
    std::uint32_t vertexCount;
    std::uint32_t indexCount;
    float min[3];
    float max[3];
    int componentType;
    std::uint32_t indexSize;
    std::uint64_t vertexOffset;
    std::uint64_t indexOffset;
};

int IndexComponentType(std::uint32_t vertexCount, std::uint32_t& size) {
    if (vertexCount <= 255) {
        size = 1;
        return ComponentUnsignedByte;
    }
    if (vertexCount <= 65535) {
        size = 2;
        return ComponentUnsignedShort;
    }
    size = 4;
    return ComponentUnsignedInt;
}

std::uint64_t PaddedToFour(std::uint64_t length) { return (length + 3) / 4 * 4; }

void CountPrimitive(const Model& meshed, const MeshParts& parts, SolidVertices& vertices, Primitive& primitive) {
    primitive.vertexCount = 0;
    primitive.indexCount = 0;
    ForEachMeshSolid(meshed, parts, primitive.colour, [&](const MeshSolid& solid) {
        primitive.indexCount += 3 * static_cast<std::uint32_t>(solid.triangleCount);
        ForEachNewVertex(solid, vertices, [&](int corner, int) {
            float point[3];
            GltfPoint(solid.points[corner], point);
            for (int axis = 0; axis < 3; ++axis) {
                if (primitive.vertexCount == 0 || point[axis] < primitive.min[axis]) primitive.min[axis] = point[axis];
                if (primitive.vertexCount == 0 || point[axis] > primitive.max[axis]) primitive.max[axis] = point[axis];
            }
            ++primitive.vertexCount;
        });
    });
    primitive.componentType = IndexComponentType(primitive.vertexCount, primitive.indexSize);
}

void PutVertices(OutputStream& out, const Model& meshed, const MeshParts& parts, SolidVertices& vertices,
                 const Primitive& primitive) {
    ForEachMeshSolid(meshed, parts, primitive.colour, [&](const MeshSolid& solid) {
        ForEachNewVertex(solid, vertices, [&](int corner, int direction) {
            float point[3];
            float normal[3];
            GltfPoint(solid.points[corner], point);
            GltfNormal(direction, normal);
            for (const float value : point) out.PutFloat32(value);
            for (const float value : normal) out.PutFloat32(value);
        });
    });
}

void PutIndices(OutputStream& out, const Model& meshed, const MeshParts& parts, SolidVertices& vertices,
                const Primitive& primitive) {
    std::uint32_t first = 0;  // the solid's first vertex in the primitive
    ForEachMeshSolid(meshed, parts, primitive.colour, [&](const MeshSolid& solid) {
        vertices.Begin();
        for (int t = 0; t < solid.triangleCount; ++t) {
            const MeshTriangle& triangle = solid.triangles[t];
            for (const std::uint8_t corner : triangle.corners) {
                bool isNew = false;
                const std::uint32_t index = first + vertices.Place(corner, triangle.direction, isNew);
                if (primitive.indexSize == 1) {
                    out.PutChar(static_cast<char>(index));
                } else if (primitive.indexSize == 2) {
                    out.PutUint16(static_cast<std::uint16_t>(index));
                } else {
                    out.PutUint32(index);
                }
            }
        }
        first += vertices.count;
    });
    const std::uint64_t length = std::uint64_t{primitive.indexCount} * primitive.indexSize;
    for (std::uint64_t pad = length; pad < PaddedToFour(length); ++pad) out.PutChar('\0');
}

// The JSON chunk's text, made whole before the file's header is written.
struct JsonText {
    static constexpr std::size_t Capacity = 32 * 1024;
    char text[Capacity];
    std::size_t length;
    bool overflow;

    void Clear() {
        length = 0;
        overflow = false;
    }
    void PutBytes(const char* bytes, std::size_t count) {
        if (overflow || count > Capacity - length) {
            overflow = true;
            return;
        }
        std::memcpy(text + length, bytes, count);
        length += count;
    }
    void Put(const char* part) { PutBytes(part, std::strlen(part)); }
    void PutUnsigned(std::uint64_t value) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0) PutBytes(&digits[--n], 1);
    }
    void PutFloat(float value) {
        char digits[200];
        PutBytes(digits, ExactFloatText(value, digits, sizeof digits));
    }
    // A JSON string of the UTF-8 text bytes: quotes, backslashes and
    // control characters escaped, and a byte that begins no valid UTF-8
    // sequence given as U+FFFD, so that the chunk stays valid UTF-8.
    void PutString(const char* bytes, std::size_t count);
};

// The length of the valid UTF-8 sequence at text (1 to 4), or 0.
std::size_t Utf8SequenceLength(const unsigned char* text, std::size_t left) {
    const unsigned char c = text[0];
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (length > left) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((text[k] & 0xC0) != 0x80) return 0;
        code = code << 6 | (text[k] & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

void JsonText::PutString(const char* bytes, std::size_t count) {
    static const char hex[] = "0123456789abcdef";
    const auto* octets = reinterpret_cast<const unsigned char*>(bytes);
    Put("\"");
    std::size_t k = 0;
    while (k < count) {
        const unsigned char c = octets[k];
        if (c == '"' || c == '\\') {
            const char escaped[2] = {'\\', static_cast<char>(c)};
            PutBytes(escaped, 2);
            ++k;
        } else if (c < 0x20 || c == 0x7F) {
            const char escaped[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            PutBytes(escaped, 6);
            ++k;
        } else {
            const std::size_t sequence = Utf8SequenceLength(octets + k, count - k);
            if (sequence == 0) {
                Put("\xEF\xBF\xBD");
                ++k;
            } else {
                PutBytes(bytes + k, sequence);
                k += sequence;
            }
        }
    }
    Put("\"");
}

double LinearFromSrgb(std::uint32_t byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

void PutMaterial(JsonText& out, int colour) {
    const auto value = static_cast<std::uint32_t>(blockColours[colour]);
    out.Put("{\"name\":");
    out.PutString(colourCodes[colour].name, std::strlen(colourCodes[colour].name));
    out.Put(",\"pbrMetallicRoughness\":{\"baseColorFactor\":[");
    for (int shift = 0; shift <= 16; shift += 8) {  // red in the low byte
        out.PutFloat(static_cast<float>(LinearFromSrgb((value >> shift) & 0xFF)));
        out.Put(",");
    }
    out.Put("1],\"metallicFactor\":0,\"roughnessFactor\":0.4}}");
}

void PutVector(JsonText& out, const float (&values)[3]) {
    out.Put("[");
    for (int k = 0; k < 3; ++k) {
        if (k > 0) out.Put(",");
        out.PutFloat(values[k]);
    }
    out.Put("]");
}

// The scene's name: the file's name without its extension.
void PutModelName(JsonText& out, const char* name) {
    const std::size_t length = std::strlen(name);
    const char* dot = std::strrchr(name, '.');
    const std::size_t stem = dot != nullptr && dot != name ? static_cast<std::size_t>(dot - name) : length;
    out.PutString(name, stem);
}

void MakeJson(JsonText& out, const Primitive* primitives, int count, std::uint64_t binLength, const char* name) {
    out.Clear();
    out.Put("{\"asset\":{\"version\":\"2.0\",\"generator\":\"Vimo\"},\"scene\":0,\"scenes\":[{\"name\":");
    PutModelName(out, name);
    if (count == 0) {
        out.Put("}]}");
        return;
    }
    out.Put(",\"nodes\":[0]}],\"nodes\":[{\"name\":");
    PutModelName(out, name);
    out.Put(",\"mesh\":0}],\"meshes\":[{\"name\":");
    PutModelName(out, name);
    out.Put(",\"primitives\":[");
    for (int p = 0; p < count; ++p) {
        if (p > 0) out.Put(",");
        out.Put("{\"attributes\":{\"POSITION\":");
        out.PutUnsigned(3 * p);
        out.Put(",\"NORMAL\":");
        out.PutUnsigned(3 * p + 1);
        out.Put("},\"indices\":");
        out.PutUnsigned(3 * p + 2);
        out.Put(",\"material\":");
        out.PutUnsigned(p);
        out.Put(",\"mode\":4}");
    }
    out.Put("]}],\"materials\":[");
    for (int p = 0; p < count; ++p) {
        if (p > 0) out.Put(",");
        PutMaterial(out, primitives[p].colour);
    }
    out.Put("],\"accessors\":[");
    for (int p = 0; p < count; ++p) {
        const Primitive& primitive = primitives[p];
        if (p > 0) out.Put(",");
        for (int attribute = 0; attribute < 2; ++attribute) {
            out.Put("{\"bufferView\":");
            out.PutUnsigned(2 * p);
            out.Put(",\"byteOffset\":");
            out.PutUnsigned(12 * attribute);
            out.Put(",\"componentType\":");
            out.PutUnsigned(ComponentFloat);
            out.Put(",\"count\":");
            out.PutUnsigned(primitive.vertexCount);
            out.Put(",\"type\":\"VEC3\"");
            if (attribute == 0) {
                out.Put(",\"min\":");
                PutVector(out, primitive.min);
                out.Put(",\"max\":");
                PutVector(out, primitive.max);
            }
            out.Put("},");
        }
        out.Put("{\"bufferView\":");
        out.PutUnsigned(2 * p + 1);
        out.Put(",\"componentType\":");
        out.PutUnsigned(static_cast<std::uint64_t>(primitive.componentType));
        out.Put(",\"count\":");
        out.PutUnsigned(primitive.indexCount);
        out.Put(",\"type\":\"SCALAR\"}");
    }
    out.Put("],\"bufferViews\":[");
    for (int p = 0; p < count; ++p) {
        const Primitive& primitive = primitives[p];
        if (p > 0) out.Put(",");
        out.Put("{\"buffer\":0,\"byteOffset\":");
        out.PutUnsigned(primitive.vertexOffset);
        out.Put(",\"byteLength\":");
        out.PutUnsigned(std::uint64_t{primitive.vertexCount} * VertexBytes);
        out.Put(",\"byteStride\":");
        out.PutUnsigned(VertexBytes);
        out.Put(",\"target\":");
        out.PutUnsigned(TargetArrayBuffer);
        out.Put("},{\"buffer\":0,\"byteOffset\":");
        out.PutUnsigned(primitive.indexOffset);
        out.Put(",\"byteLength\":");
        out.PutUnsigned(std::uint64_t{primitive.indexCount} * primitive.indexSize);
        out.Put(",\"target\":");
        out.PutUnsigned(TargetElementArrayBuffer);
        out.Put("}");
    }
    out.Put("],\"buffers\":[{\"byteLength\":");
    out.PutUnsigned(binLength);
    out.Put("}]}");
}

// Multiplies the decimal number in limbs (base 10^9, lowest first) by factor.
void MultiplyLimbs(std::uint32_t* limbs, int& count, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int k = 0; k < count; ++k) {
        const std::uint64_t product = std::uint64_t{limbs[k]} * factor + carry;
        limbs[k] = static_cast<std::uint32_t>(product % 1000000000u);
        carry = product / 1000000000u;
    }
    if (carry != 0) limbs[count++] = static_cast<std::uint32_t>(carry);
}

}  // namespace

std::size_t ExactFloatText(float value, char* text, std::size_t capacity) {
    static_assert(sizeof(float) == 4, "IEEE single precision");
    VIMO_ASSERT(capacity >= 2);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    const bool negative = (bits >> 31) != 0;
    const auto biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint32_t mantissa = bits & 0x7FFFFF;
    VIMO_ASSERT(biased != 0xFF);  // no infinity, no NaN
    int exponent = -149;          // value = mantissa * 2^exponent
    if (biased != 0) {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
    // mantissa * 2^exponent, as the integer mantissa * 5^-exponent over
    // 10^-exponent when the exponent is negative.
    std::uint32_t limbs[16] = {mantissa % 1000000000u, mantissa / 1000000000u};
    int limbCount = limbs[1] != 0 ? 2 : 1;
    for (int k = 0; k < exponent; ++k) MultiplyLimbs(limbs, limbCount, 2);
    for (int k = exponent; k < 0; ++k) MultiplyLimbs(limbs, limbCount, 5);
    const int decimals = exponent < 0 ? -exponent : 0;
    char digits[160];
    int digitCount = 0;
    for (int k = 0; k < limbCount; ++k) {
        std::uint32_t limb = limbs[k];
        for (int d = 0; d < 9; ++d) {
            digits[digitCount++] = static_cast<char>('0' + limb % 10);  // lowest first
            limb /= 10;
        }
    }
    while (digitCount > decimals + 1 && digits[digitCount - 1] == '0') --digitCount;
    while (digitCount < decimals + 1) digits[digitCount++] = '0';
    int lowest = 0;  // trailing zeros of the fraction are not written
    while (lowest < decimals && digits[lowest] == '0') ++lowest;
    std::size_t length = 0;
    const auto put = [&](char c) {
        if (length + 1 < capacity) text[length++] = c;
    };
    if (negative && (mantissa != 0)) put('-');
    for (int k = digitCount - 1; k >= decimals; --k) put(digits[k]);
    if (lowest < decimals) {
        put('.');
        for (int k = decimals - 1; k >= lowest; --k) put(digits[k]);
    }
    text[length] = '\0';
    return length;
}

bool WriteGltfModel(File& file, const Model& meshed, const char* name) {
    // The meshes, a solid's vertices, the JSON chunk (32 KB) and the
    // primitives, on the stack of the writer of one file.
    MeshParts parts;
    parts.Build();
    SolidVertices vertices{};  // stamps start at zero
    JsonText json;
    Primitive primitives[BlockColourCount] = {};
    int count = 0;
    std::uint64_t binLength = 0;
    for (int colour = 0; colour < BlockColourCount; ++colour) {
        Primitive& primitive = primitives[count];
        primitive.colour = colour;
        CountPrimitive(meshed, parts, vertices, primitive);
        if (primitive.vertexCount == 0) continue;
        primitive.vertexOffset = binLength;
        binLength += std::uint64_t{primitive.vertexCount} * VertexBytes;
        primitive.indexOffset = binLength;
        binLength += PaddedToFour(std::uint64_t{primitive.indexCount} * primitive.indexSize);
        ++count;
    }
    MakeJson(json, primitives, count, binLength, name);
    const std::uint64_t jsonLength = PaddedToFour(json.length);
    const std::uint64_t total = 12 + 8 + jsonLength + (count > 0 ? 8 + binLength : 0);
    if (json.overflow || total > 0xFFFFFFFFu) return false;

    OutputStream out(file);
    out.PutUint32(GlbMagic);
    out.PutUint32(GlbVersion);
    out.PutUint32(static_cast<std::uint32_t>(total));
    out.PutUint32(static_cast<std::uint32_t>(jsonLength));
    out.PutUint32(ChunkJson);
    out.Put(json.text, static_cast<std::uint32_t>(json.length));
    for (std::uint64_t pad = json.length; pad < jsonLength; ++pad) out.PutChar(' ');
    if (count > 0) {
        out.PutUint32(static_cast<std::uint32_t>(binLength));
        out.PutUint32(ChunkBin);
        for (int p = 0; p < count; ++p) {
            PutVertices(out, meshed, parts, vertices, primitives[p]);
            PutIndices(out, meshed, parts, vertices, primitives[p]);
        }
    }
    return out.Finish();
}
