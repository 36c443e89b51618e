// The parallel projection of the camera: model space to window pixels and
// back, face visibility, and the two real-to-integer conversions.
#pragma once

#include <cmath>
#include <cstdint>

#include "catalogue/block_shapes.h"
#include "render/vector.h"

struct ViewAngles {
    std::int32_t azimuth;    // 0..359, 0 looks toward +y
    std::int32_t elevation;  // 0..90, 90 looks straight down
};

// The program's start angles: the model view's at the start and at Camera
// Presets > Start View, and the pictures' of the building steps.
constexpr ViewAngles StartCamera{15, 45};
constexpr ViewAngles StartLight{30, 60};

struct WindowPoint {
    std::int32_t x;
    std::int32_t y;
};

// A window position before it is rounded to a pixel.
struct WindowPosition {
    double x;
    double y;
};

struct Projection {
    double xFromX;
    double xFromY;
    double xOrigin;
    double yFromX;
    double yFromY;
    double yFromZ;
    double yOrigin;
    double determinant;
    std::int32_t studWidth;
    std::int32_t studHeight;
    bool faceVisible[FaceClassCount];
    std::int32_t quadrant;
};

Projection BuildProjection(const ViewAngles& camera, const Vector& extents, std::int32_t width, std::int32_t height);
// The fitted projection of a surface of width x height zoomed by zoom about
// the surface's centre and shifted by (panX, panY) cell widths on the screen.
Projection ZoomProjection(const Projection& fitted, double zoom, double panX, double panY, std::int32_t width,
                          std::int32_t height);
// Pixels per cell width on the screen.
double ProjectionScale(const Projection& projection);
WindowPoint ProjectPoint(const Projection& projection, double x, double y, double z);
// The window position of a model point before it is rounded to a pixel; a
// stud is centred on it. Inline: it runs for every stud drawn.
inline WindowPosition ProjectExactly(const Projection& p, const Vector& point) {
    return WindowPosition{p.xFromY * point.y + p.xFromX * point.x + p.xOrigin,
                          p.yFromZ * point.z + p.yFromX * point.x + p.yFromY * point.y + p.yOrigin};
}
bool UnprojectToPlane(const Projection& projection, WindowPoint point, double height, double& x, double& y);
Vector DirectionOfAngles(const ViewAngles& angles);

// The linear part of the window map as two rows: a model point's window x
// less xOrigin is its dot product with across, its window y less yOrigin
// its dot product with down.
struct WindowRows {
    Vector across;
    Vector down;
};
inline WindowRows WindowMapRows(const Projection& p) {
    return WindowRows{Vector{p.xFromX, p.xFromY, 0.0}, Vector{p.yFromX, p.yFromY, p.yFromZ}};
}
// The direction of model space that the window map flattens, of length 1:
// a point moved along it keeps its window position. It points away from the
// camera unless the map is mirrored, and is zero when the map is flat, with
// its two rows in line. Inline, so that the viewing ray shares its work.
inline Vector ViewDirection(const Projection& projection) {
    const WindowRows rows = WindowMapRows(projection);
    const Vector kernel = rows.across.Cross(rows.down);
    const double length = std::sqrt(kernel.Dot(kernel));
    if (!(length > 0.0)) return Vector{0.0, 0.0, 0.0};
    return kernel / length;
}

Vector FaceClassNormal(int faceClass);
double VectorLength(const Vector& v);
double SquareRootOrZero(double x);
std::int32_t TruncateToInt(double x);
std::int32_t RoundToNearestInt(double x);
