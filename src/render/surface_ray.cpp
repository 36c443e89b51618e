// Casting the viewing ray into the model. The ray is the kernel of the
// window map through one particular point; it is clipped to the model's box
// and walked column by column over the baseplate, and within a column level
// by level along the ray, testing the one block that fills each cell. A
// block's faces all lie inside the cells it fills, so the walk can stop as
// soon as a hit is nearer than the part of the ray not yet walked.
#include "render/surface_ray.h"

#include <cmath>

#include "catalogue/block_shapes.h"
#include "model/model.h"
#include "render/scene.h"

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

    Vector At(double t) const {
        return Vector{origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z};
    }
};

struct NearestHit {
    bool found;
    double depth;
    Block block;
    int faceClass;
};

double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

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

// Tests every face of the block that is turned toward the camera and keeps
// the nearest hit in best.
void TestBlock(const Ray& ray, Block block, NearestHit& best) {
    if (block.Shape() >= ShapeCount) return;
    const BlockShape& shape = blockShapes[block.Shape()];
    const int rotation = block.Rotation();
    const double px = block.X();
    const double py = block.Y();
    const double pz = block.Level();
    const Vector& d = ray.direction;

    for (int f = 0; f < shape.faceCount; ++f) {
        const ShapeFace& face = shape.faces[f];
        // A face without a direction is never drawn, so it hides nothing.
        if (face.faceClass < 0 || face.faceClass > 8 || face.vertexCount < 3) continue;
        Vector corners[MaxFaceVertices];
        for (int k = 0; k < face.vertexCount; ++k) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            RotateVertex(shape, face.vertices[k], rotation, x, y);
            corners[k] = Vector{px + x, py + y, pz + face.vertices[k].z};
        }
        // The outward normal, taken from the first three corners as the
        // shapes' face classes are.
        const Vector& p = corners[0];
        const Vector q{corners[1].x - p.x, corners[1].y - p.y, corners[1].z - p.z};
        const Vector r{corners[2].x - p.x, corners[2].y - p.y, corners[2].z - p.z};
        const Vector n{r.y * q.z - r.z * q.y, r.z * q.x - r.x * q.z, r.x * q.y - r.y * q.x};
        const double facing = Dot(n, d);
        if (!(facing < -FlatComponent * VectorLength(n))) continue;  // turned away, or edge-on

        const Vector toFace{p.x - ray.origin.x, p.y - ray.origin.y, p.z - ray.origin.z};
        const double t = Dot(n, toFace) / facing;
        if (best.found && !(t < best.depth)) continue;
        const Vector h = ray.At(t);

        // Into the plane of the two axes the face is least steep against.
        const double ax = std::fabs(n.x);
        const double ay = std::fabs(n.y);
        const double az = std::fabs(n.z);
        double us[MaxFaceVertices];
        double vs[MaxFaceVertices];
        double u = 0.0;
        double v = 0.0;
        for (int k = 0; k < face.vertexCount; ++k) {
            if (az >= ax && az >= ay) {
                us[k] = corners[k].x;
                vs[k] = corners[k].y;
            } else if (ay >= ax) {
                us[k] = corners[k].x;
                vs[k] = corners[k].z;
            } else {
                us[k] = corners[k].y;
                vs[k] = corners[k].z;
            }
        }
        if (az >= ax && az >= ay) {
            u = h.x;
            v = h.y;
        } else if (ay >= ax) {
            u = h.x;
            v = h.z;
        } else {
            u = h.y;
            v = h.z;
        }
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
bool VisitSegment(const Ray& ray, double tStart, double tEnd, NearestHit& best) {
    const double e = CellTolerance;
    const Vector middle = ray.At((tStart + tEnd) * 0.5);
    const int x0 = FloorToInt(middle.x - e) < 0 ? 0 : FloorToInt(middle.x - e);
    const int x1 = FloorToInt(middle.x + e) > GridSize - 1 ? GridSize - 1 : FloorToInt(middle.x + e);
    const int y0 = FloorToInt(middle.y - e) < 0 ? 0 : FloorToInt(middle.y - e);
    const int y1 = FloorToInt(middle.y + e) > GridSize - 1 ? GridSize - 1 : FloorToInt(middle.y + e);
    if (x0 > x1 || y0 > y1) return false;

    const double dz = ray.direction.z;
    const double zStart = ray.At(tStart).z;
    const double zEnd = ray.At(tEnd).z;
    int first = 0;
    int last = 0;
    int step = 1;
    if (dz < -FlatComponent) {
        first = FloorToInt(zStart + e);
        last = FloorToInt(zEnd - e);
        step = -1;
    } else if (dz > FlatComponent) {
        first = FloorToInt(zStart - e);
        last = FloorToInt(zEnd + e);
    } else {
        first = FloorToInt(middle.z - e);
        last = FloorToInt(middle.z + e);
    }
    if ((last - first) * step < 0) last = first;  // the loop below always ends
    // Levels outside 0..15 hold nothing; the walk stays in the model's box.
    for (int level = first;; level += step) {
        if (level >= 0 && level < LevelCount) {
            const ModelLayer& layer = model.layers[level];
            for (int x = x0; x <= x1; ++x) {
                for (int y = y0; y <= y1; ++y) {
                    const int number = layer.grid[x][y];
                    if (number >= 1 && number <= layer.count) TestBlock(ray, layer.blocks[number - 1], best);
                }
            }
            // Where the ray leaves this level within the segment.
            double leave = tEnd;
            if (dz < -FlatComponent || dz > FlatComponent) {
                const double t = ((dz < 0.0 ? level : level + 1) - ray.origin.z) / dz;
                if (t < leave) leave = t;
            }
            if (best.found && best.depth <= leave) return true;
        }
        if (level == last) break;
    }
    return false;
}

// The next cell line that the ray crosses along one axis after t, and the
// parameter where it does; no line when the ray runs along the axis.
void FirstLine(double origin, double direction, double start, double& line, double& tLine) {
    if (direction > FlatComponent) {
        line = std::floor(start) + 1.0;
    } else if (direction < -FlatComponent) {
        line = std::ceil(start) - 1.0;
    } else {
        tLine = HUGE_VAL;
        return;
    }
    tLine = (line - origin) / direction;
}

void NextLine(double origin, double direction, double& line, double& tLine) {
    if (direction > FlatComponent) {
        line += 1.0;
    } else if (direction < -FlatComponent) {
        line -= 1.0;
    } else {
        return;
    }
    tLine = (line - origin) / direction;
}

void WalkModel(const Ray& ray, NearestHit& best) {
    double tEnter = 0.0;
    double tLeave = 0.0;
    if (!ClipToModel(ray, tEnter, tLeave)) return;
    const Vector start = ray.At(tEnter);
    double lineX = 0.0;
    double lineY = 0.0;
    double tLineX = HUGE_VAL;
    double tLineY = HUGE_VAL;
    FirstLine(ray.origin.x, ray.direction.x, start.x, lineX, tLineX);
    FirstLine(ray.origin.y, ray.direction.y, start.y, lineY, tLineY);

    double t = tEnter;
    for (int segment = 0; segment < MaxSegments; ++segment) {
        double next = tLeave;
        if (tLineX < next) next = tLineX;
        if (tLineY < next) next = tLineY;
        if (VisitSegment(ray, t, next, best)) return;
        if (next >= tLeave) return;
        if (tLineX <= next) NextLine(ray.origin.x, ray.direction.x, lineX, tLineX);
        if (tLineY <= next) NextLine(ray.origin.y, ray.direction.y, lineY, tLineY);
        t = next;
    }
}

}  // namespace

bool ViewingRay(const Projection& projection, WindowPoint point, Vector& origin, Vector& direction) {
    // The window map's two rows; the ray runs along their cross product,
    // which points away from the camera for an unmirrored view.
    const Vector across{projection.xFromX, projection.xFromY, 0.0};
    const Vector down{projection.yFromX, projection.yFromY, projection.yFromZ};
    const Vector kernel{across.y * down.z - across.z * down.y, across.z * down.x - across.x * down.z,
                        across.x * down.y - across.y * down.x};
    const double aa = Dot(across, across);
    const double ad = Dot(across, down);
    const double dd = Dot(down, down);
    const double kk = Dot(kernel, kernel);  // equals aa * dd - ad * ad
    if (!std::isfinite(kk) || !std::isfinite(aa * dd) || !(kk > FlatKernel * aa * dd)) return false;
    const double wx = point.x - projection.xOrigin;
    const double wy = point.y - projection.yOrigin;
    if (!std::isfinite(wx) || !std::isfinite(wy)) return false;

    // The point of the ray in the span of the rows is the nearest to the origin.
    const double a = (dd * wx - ad * wy) / kk;
    const double b = (aa * wy - ad * wx) / kk;
    const double length = std::sqrt(kk);
    origin = Vector{a * across.x + b * down.x, a * across.y + b * down.y, a * across.z + b * down.z};
    direction = Vector{kernel.x / length, kernel.y / length, kernel.z / length};
    return true;
}

bool CastSurfaceRay(const Projection& projection, WindowPoint point, SurfaceHit& hit) {
    Ray ray{};
    if (!ViewingRay(projection, point, ray.origin, ray.direction)) return false;

    NearestHit best{false, 0.0, Block{0}, -1};
    WalkModel(ray, best);
    if (best.found) {
        hit = SurfaceHit{SurfaceKind::BlockFace, best.block, best.faceClass, ray.At(best.depth), best.depth};
        return true;
    }
    // Blocks stand on the baseplate, so it is only reached past all of them.
    const double dz = ray.direction.z;
    if (dz < -FlatComponent || dz > FlatComponent) {
        const double t = -ray.origin.z / dz;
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
