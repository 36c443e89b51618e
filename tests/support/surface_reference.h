// The slow, plain way of finding what lies under a window point, to check the
// ray cast against: every face of every block is projected into the window
// the way the scene draws it, kept when it is turned toward the camera (its
// corners run one way round on screen) and covers the point, and given its
// depth at the point by interpolating between its corners. Nothing here
// shares code with the ray cast.
#pragma once

#include <cmath>
#include <vector>

#include "catalogue/block_shapes.h"
#include "model/model.h"
#include "render/projection.h"

namespace surface_reference {

struct FaceUnderPoint {
    Block block;
    int faceClass;   // turned
    double depth;    // dot product of the face's point under the pointer with the viewing direction
    bool clearlyIn;  // inside by more than the slack, not only near an edge
};

struct WindowCorner {
    double x;
    double y;
};

inline WindowCorner Project(const Projection& p, double x, double y, double z) {
    return WindowCorner{p.xFromX * x + p.xFromY * y + p.xOrigin,
                        p.yFromX * x + p.yFromY * y + p.yFromZ * z + p.yOrigin};
}

// 1 inside by more than slack, 0 within slack of an edge, -1 outside by more.
inline int Coverage(const WindowCorner* corners, int count, double px, double py, double slack) {
    bool inside = false;
    double nearest = HUGE_VAL;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const WindowCorner a = corners[j];
        const WindowCorner b = corners[i];
        if ((b.y > py) != (a.y > py) && px < a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        const double length = ex * ex + ey * ey;
        double s = length > 0.0 ? ((px - a.x) * ex + (py - a.y) * ey) / length : 0.0;
        s = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
        const double dx = px - (a.x + s * ex);
        const double dy = py - (a.y + s * ey);
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance < nearest) nearest = distance;
    }
    if (nearest <= slack) return 0;
    return inside ? 1 : -1;
}

// Every block face drawn toward the camera that covers the window point or
// passes within slack pixels of it.
inline std::vector<FaceUnderPoint> FacesUnder(const Projection& p, WindowPoint point, const Vector& view,
                                              double slack) {
    std::vector<FaceUnderPoint> found;
    const double px = point.x;
    const double py = point.y;
    for (const ModelLayer& layer : model.layers) {
        for (int k = 0; k < layer.count; ++k) {
            const Block block = layer.blocks[k];
            const BlockShape& shape = blockShapes[block.Shape()];
            for (int f = 0; f < shape.faceCount; ++f) {
                const ShapeFace& face = shape.faces[f];
                if (face.faceClass < 0) continue;
                WindowCorner corners[MaxFaceVertices];
                double depths[MaxFaceVertices];
                for (int v = 0; v < face.vertexCount; ++v) {
                    std::int32_t x = 0;
                    std::int32_t y = 0;
                    RotateVertex(shape, face.vertices[v], block.Rotation(), x, y);
                    const double mx = block.X() + x;
                    const double my = block.Y() + y;
                    const double mz = block.Level() + face.vertices[v].z;
                    corners[v] = Project(p, mx, my, mz);
                    depths[v] = mx * view.x + my * view.y + mz * view.z;
                }
                double area = 0.0;
                for (int i = 0, j = face.vertexCount - 1; i < face.vertexCount; j = i++) {
                    area += corners[j].x * corners[i].y - corners[i].x * corners[j].y;
                }
                if (!(area > 0.0)) continue;  // turned away from the camera, or edge-on
                const int coverage = Coverage(corners, face.vertexCount, px, py, slack);
                if (coverage < 0) continue;
                // The depth is affine over the face's picture: interpolate in its first three corners.
                const WindowCorner a = corners[0];
                const WindowCorner b = corners[1];
                const WindowCorner c = corners[2];
                const double d = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                if (d == 0.0) continue;
                const double lb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / d;
                const double lc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / d;
                const double depth = depths[0] + lb * (depths[1] - depths[0]) + lc * (depths[2] - depths[0]);
                found.push_back(
                    FaceUnderPoint{block, RotateFaceClass(face.faceClass, block.Rotation()), depth, coverage > 0});
            }
        }
    }
    return found;
}

// Whether the baseplate's picture covers the point: 1, 0 near its edge, -1.
inline int BaseplateCoverage(const Projection& p, WindowPoint point, double slack) {
    const WindowCorner corners[4] = {Project(p, 0, 0, 0), Project(p, 0, GridSize, 0), Project(p, GridSize, GridSize, 0),
                                     Project(p, GridSize, 0, 0)};
    return Coverage(corners, 4, point.x, point.y, slack);
}

}  // namespace surface_reference
