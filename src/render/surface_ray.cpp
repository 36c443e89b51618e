// Casting the viewing ray into the model. The ray is the kernel of the
// window map through one particular point; it is clipped to the model's box
// and walked column by column over the baseplate, and within a column level
// by level along the ray, testing the one block that fills each cell. A
// block's faces all lie inside the cells it fills, so the walk can stop as
// soon as a hit is nearer than the part of the ray not yet walked.
#include "render/surface_ray.h"

#include <cmath>

#include "base/assert.h"
#include "catalogue/block_shapes.h"
#include "model/model.h"

namespace {

constexpr double ModelSide = GridSize;      // the baseplate, in cells
constexpr double ModelHeight = LevelCount;  // the top of the highest level
constexpr double FlatComponent = 1e-12;     // a direction component this small is taken as zero
constexpr double FlatKernel = 1e-18;        // relative size of the kernel below which the map is flat
constexpr double FaceTolerance = 1e-9;      // a point this near a face's edge is on the face
constexpr double CellTolerance = 1e-7;      // a ray this near a cell also visits it
constexpr int MaxSegments = 2 * GridSize + 4;

struct Ray {
    Vector origin;
    Vector direction;
    int levelStep;    // the way the ray passes the levels: -1 down, +1 up, 0 along one
    int shownLevels;  // the levels whose blocks it meets, from level 0

    Ray(const Vector& from, const Vector& along, int levels)
        : origin(from),
          direction(along),
          levelStep(along.z < -FlatComponent ? -1 : (along.z > FlatComponent ? 1 : 0)),
          shownLevels(levels) {}

    Vector At(double t) const { return origin + direction * t; }
};

struct NearestHit {
    bool found;
    double depth;
    Block block;
    int faceClass;
};

int FloorToInt(double x) { return static_cast<int>(std::floor(x)); }

// The ray's parameter range inside lo..hi along one axis, narrowed into
// tEnter..tLeave; false when the ray misses the range.
bool ClipAxis(double origin, double direction, double lo, double hi, double& tEnter, double& tLeave) {
    if (direction > -FlatComponent && direction < FlatComponent) {
        return origin >= lo && origin <= hi;
    }
    double t0 = (lo - origin) / direction;
    double t1 = (hi - origin) / direction;
    if (t0 > t1) {
        const double swap = t0;
        t0 = t1;
        t1 = swap;
    }
    if (t0 > tEnter) tEnter = t0;
    if (t1 < tLeave) tLeave = t1;
    return tEnter <= tLeave;
}

bool ClipToModel(const Ray& ray, double& tEnter, double& tLeave) {
    const double e = CellTolerance;
    tEnter = -HUGE_VAL;
    tLeave = HUGE_VAL;
    return ClipAxis(ray.origin.x, ray.direction.x, -e, ModelSide + e, tEnter, tLeave) &&
           ClipAxis(ray.origin.y, ray.direction.y, -e, ModelSide + e, tEnter, tLeave) &&
           ClipAxis(ray.origin.z, ray.direction.z, -e, ModelHeight + e, tEnter, tLeave);
}

// The squared distance in the plane from (u, v) to the segment a..b.
double SquaredDistanceToSegment(double u, double v, double au, double av, double bu, double bv) {
    const double eu = bu - au;
    const double ev = bv - av;
    const double length = eu * eu + ev * ev;
    double s = length > 0.0 ? ((u - au) * eu + (v - av) * ev) / length : 0.0;
    if (s < 0.0) s = 0.0;
    if (s > 1.0) s = 1.0;
    const double du = u - (au + s * eu);
    const double dv = v - (av + s * ev);
    return du * du + dv * dv;
}

// Whether (u, v) lies inside a simple polygon, convex or not, or on its edge.
bool PolygonContains(const double* us, const double* vs, int count, double u, double v) {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        if (SquaredDistanceToSegment(u, v, us[j], vs[j], us[i], vs[i]) <= FaceTolerance * FaceTolerance) {
            return true;
        }
        if ((vs[i] > v) != (vs[j] > v) && u < us[j] + (v - vs[j]) * (us[i] - us[j]) / (vs[i] - vs[j])) {
            inside = !inside;
        }
    }
    return inside;
}

// The plane of two axes that a face is laid into for the inside test: the
// one it is least steep against, so that its picture there is largest.
enum class FacePlane { XY, XZ, YZ };

FacePlane PlaneFacing(const Vector& normal) {
    const double ax = std::fabs(normal.x);
    const double ay = std::fabs(normal.y);
    const double az = std::fabs(normal.z);
    if (az >= ax && az >= ay) return FacePlane::XY;
    return ay >= ax ? FacePlane::XZ : FacePlane::YZ;
}

void LayInto(FacePlane plane, const Vector& point, double& u, double& v) {
    switch (plane) {
    case FacePlane::XY:
        u = point.x;
        v = point.y;
        break;
    case FacePlane::XZ:
        u = point.x;
        v = point.z;
        break;
    case FacePlane::YZ:
        u = point.y;
        v = point.z;
        break;
    }
}

// Tests every face of the block that is turned toward the camera and keeps
// the nearest hit in best.
void TestBlock(const Ray& ray, Block block, NearestHit& best) {
    VIMO_ASSERT(block.Shape() < ShapeCount);
    const BlockShape& shape = blockShapes[block.Shape()];
    const int rotation = block.Rotation();
    const Vector position{static_cast<double>(block.X()), static_cast<double>(block.Y()),
                          static_cast<double>(block.Level())};

    for (int f = 0; f < shape.faceCount; ++f) {
        const ShapeFace& face = shape.faces[f];
        // A face without a direction is never drawn, so it hides nothing.
        if (face.faceClass < 0 || face.faceClass >= FaceClassCount) continue;
        Vector corners[MaxFaceVertices];
        for (int k = 0; k < face.vertexCount; ++k) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            RotateVertex(shape, face.vertices[k], rotation, x, y);
            corners[k] = Vector{position.x + x, position.y + y, position.z + face.vertices[k].z};
        }
        // The outward normal, taken from the first three corners as the
        // shapes' face classes are.
        const Vector& p = corners[0];
        const Vector n = (corners[2] - p).Cross(corners[1] - p);
        const double facing = n.Dot(ray.direction);
        if (!(facing < -FlatComponent * VectorLength(n))) continue;  // turned away, or edge-on

        const double t = n.Dot(p - ray.origin) / facing;
        if (best.found && !(t < best.depth)) continue;

        const FacePlane plane = PlaneFacing(n);
        double us[MaxFaceVertices];
        double vs[MaxFaceVertices];
        for (int k = 0; k < face.vertexCount; ++k) LayInto(plane, corners[k], us[k], vs[k]);
        double u = 0.0;
        double v = 0.0;
        LayInto(plane, ray.At(t), u, v);
        if (!PolygonContains(us, vs, face.vertexCount, u, v)) continue;
        best.found = true;
        best.depth = t;
        best.block = block;
        best.faceClass = RotateFaceClass(face.faceClass, rotation);
    }
}

// Visits the cells of the ray's part tStart..tEnd, which crosses no cell
// line: the columns within reach of its middle, and in them the levels it
// passes, in the ray's order. True when best is the nearest hit of all.
bool VisitSegment(const Model& store, const Ray& ray, double tStart, double tEnd, NearestHit& best) {
    const double e = CellTolerance;
    const Vector middle = ray.At((tStart + tEnd) * 0.5);
    const int x0 = FloorToInt(middle.x - e) < 0 ? 0 : FloorToInt(middle.x - e);
    const int x1 = FloorToInt(middle.x + e) > GridSize - 1 ? GridSize - 1 : FloorToInt(middle.x + e);
    const int y0 = FloorToInt(middle.y - e) < 0 ? 0 : FloorToInt(middle.y - e);
    const int y1 = FloorToInt(middle.y + e) > GridSize - 1 ? GridSize - 1 : FloorToInt(middle.y + e);
    if (x0 > x1 || y0 > y1) return false;

    int first = 0;
    int last = 0;
    if (ray.levelStep < 0) {
        first = FloorToInt(ray.At(tStart).z + e);
        last = FloorToInt(ray.At(tEnd).z - e);
    } else if (ray.levelStep > 0) {
        first = FloorToInt(ray.At(tStart).z - e);
        last = FloorToInt(ray.At(tEnd).z + e);
    } else {
        first = FloorToInt(middle.z - e);
        last = FloorToInt(middle.z + e);
    }
    const int step = ray.levelStep < 0 ? -1 : 1;
    if ((last - first) * step < 0) last = first;  // the loop below always ends
    // Levels outside 0..15, and those cut away, hold nothing; the walk stays
    // in the model's box.
    for (int level = first;; level += step) {
        if (level >= 0 && level < ray.shownLevels) {
            const ModelLayer& layer = store.layers[level];
            for (int x = x0; x <= x1; ++x) {
                for (int y = y0; y <= y1; ++y) {
                    const int number = layer.grid[x][y];
                    if (number == 0) continue;
                    VIMO_ASSERT(number <= layer.count);
                    TestBlock(ray, layer.blocks[number - 1], best);
                }
            }
            // Where the ray leaves this level within the segment.
            double leave = tEnd;
            if (ray.levelStep != 0) {
                const double t = ((ray.levelStep < 0 ? level : level + 1) - ray.origin.z) / ray.direction.z;
                if (t < leave) leave = t;
            }
            if (best.found && best.depth <= leave) return true;
        }
        if (level == last) break;
    }
    return false;
}

// The cell lines of one axis that the ray crosses, in the ray's order; the
// way it steps along the axis is chosen once, at the start.
struct LineWalk {
    double origin;
    double direction;
    double step;   // +1 or -1 along the axis; 0 when the ray runs along it
    double line;   // the next line the ray crosses
    double tLine;  // the ray's parameter there; HUGE_VAL for no line

    // The first line after the point start of the ray.
    LineWalk(double rayOrigin, double rayDirection, double start)
        : origin(rayOrigin), direction(rayDirection), step(0.0), line(0.0), tLine(HUGE_VAL) {
        if (direction > FlatComponent) {
            step = 1.0;
            line = std::floor(start) + 1.0;
        } else if (direction < -FlatComponent) {
            step = -1.0;
            line = std::ceil(start) - 1.0;
        } else {
            return;
        }
        tLine = (line - origin) / direction;
    }

    void Next() {
        if (step == 0.0) return;
        line += step;
        tLine = (line - origin) / direction;
    }
};

void WalkModel(const Model& store, const Ray& ray, NearestHit& best) {
    double tEnter = 0.0;
    double tLeave = 0.0;
    if (!ClipToModel(ray, tEnter, tLeave)) return;
    const Vector start = ray.At(tEnter);
    LineWalk linesX(ray.origin.x, ray.direction.x, start.x);
    LineWalk linesY(ray.origin.y, ray.direction.y, start.y);

    double t = tEnter;
    for (int segment = 0; segment < MaxSegments; ++segment) {
        double next = tLeave;
        if (linesX.tLine < next) next = linesX.tLine;
        if (linesY.tLine < next) next = linesY.tLine;
        if (VisitSegment(store, ray, t, next, best)) return;
        if (next >= tLeave) return;
        if (linesX.tLine <= next) linesX.Next();
        if (linesY.tLine <= next) linesY.Next();
        t = next;
    }
}

}  // namespace

bool ViewingRay(const Projection& projection, WindowPoint point, Vector& origin, Vector& direction) {
    // The ray runs along the cross product of the window map's two rows.
    const WindowRows rows = WindowMapRows(projection);
    const Vector& across = rows.across;
    const Vector& down = rows.down;
    const double aa = across.Dot(across);
    const double ad = across.Dot(down);
    const double dd = down.Dot(down);
    const Vector kernel = across.Cross(down);
    const double kk = kernel.Dot(kernel);  // equals aa * dd - ad * ad
    if (!std::isfinite(kk) || !std::isfinite(aa * dd) || !(kk > FlatKernel * aa * dd)) return false;
    const double wx = point.x - projection.xOrigin;
    const double wy = point.y - projection.yOrigin;
    if (!std::isfinite(wx) || !std::isfinite(wy)) return false;

    // The point of the ray in the span of the rows is the nearest to the origin.
    const double a = (dd * wx - ad * wy) / kk;
    const double b = (aa * wy - ad * wx) / kk;
    // Read before origin is written (it might lie in projection, as far as
    // the compiler knows), so that the kernel worked out above is shared.
    const Vector along = ViewDirection(projection);
    origin = across * a + down * b;
    direction = along;
    return true;
}

bool CastSurfaceRay(const Model& store, const Projection& projection, WindowPoint point, SurfaceHit& hit,
                    std::int32_t shownLevels) {
    Vector origin{};
    Vector direction{};
    if (!ViewingRay(projection, point, origin, direction)) return false;
    const Ray ray(origin, direction, shownLevels < LevelCount ? shownLevels : LevelCount);

    NearestHit best{false, 0.0, Block{0}, -1};
    WalkModel(store, ray, best);
    if (best.found) {
        hit = SurfaceHit{SurfaceKind::BlockFace, best.block, best.faceClass, ray.At(best.depth), best.depth};
        return true;
    }
    // Blocks stand on the baseplate, so it is only reached past all of them.
    if (ray.levelStep != 0) {
        const double t = -ray.origin.z / ray.direction.z;
        const Vector p = ray.At(t);
        if (p.x >= 0.0 && p.x <= ModelSide && p.y >= 0.0 && p.y <= ModelSide) {
            hit = SurfaceHit{SurfaceKind::Baseplate, Block{0}, -1, Vector{p.x, p.y, 0.0}, t};
            return true;
        }
    }
    hit = SurfaceHit{SurfaceKind::None, Block{0}, -1, Vector{0.0, 0.0, 0.0}, 0.0};
    return true;
}
bool LandingForHit(const SurfaceHit& hit, int extentX, int extentY, Landing& landing) {
    if (hit.kind == SurfaceKind::None) return false;
    const int c = hit.faceClass;
    if (hit.kind == SurfaceKind::BlockFace && (c < 0 || c > 8)) return false;
    const std::int32_t overX = RoundToNearestInt(hit.point.x - extentX * 0.5);
    const std::int32_t overY = RoundToNearestInt(hit.point.y - extentY * 0.5);
    if (hit.kind == SurfaceKind::Baseplate) {
        landing = Landing{overX, overY, 0};
        return true;
    }
    const Block b = hit.block;
    if (c == 0) {
        landing = Landing{overX, overY, b.Level() + 1};
        return true;
    }
    // A side face's plane is where the hit lies; a slope stands for the side
    // of the block it faces, where it meets the block's level.
    const bool slope = c >= 5;
    const int facing = (c - 1) % 4;  // 0: -x, 1: +y, 2: +x, 3: -y
    const CellExtents e = BlockExtents(b);
    switch (facing) {
    case 0: {
        const std::int32_t plane = slope ? b.X() : RoundToNearestInt(hit.point.x);
        landing = Landing{plane - extentX, overY, b.Level()};
        break;
    }
    case 1: {
        const std::int32_t plane = slope ? b.Y() + e.y : RoundToNearestInt(hit.point.y);
        landing = Landing{overX, plane, b.Level()};
        break;
    }
    case 2: {
        const std::int32_t plane = slope ? b.X() + e.x : RoundToNearestInt(hit.point.x);
        landing = Landing{plane, overY, b.Level()};
        break;
    }
    default: {
        const std::int32_t plane = slope ? b.Y() : RoundToNearestInt(hit.point.y);
        landing = Landing{overX, plane - extentY, b.Level()};
        break;
    }
    }
    return true;
}
