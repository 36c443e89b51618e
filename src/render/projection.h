// The parallel projection of the camera: model space to window pixels and
// back, face visibility, and the two real-to-integer conversions.
#pragma once

#include <cstdint>

#include "catalogue/block_shapes.h"

struct ViewAngles {
    std::int32_t azimuth;    // 0..359, 0 looks toward +y
    std::int32_t elevation;  // 0..90, 90 looks straight down
};

struct Vector {
    double x;
    double y;
    double z;
};

struct WindowPoint {
    std::int32_t x;
    std::int32_t y;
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
bool UnprojectToPlane(const Projection& projection, WindowPoint point, double height, double& x, double& y);
Vector DirectionOfAngles(const ViewAngles& angles);
Vector FaceClassNormal(int faceClass);
double VectorLength(const Vector& v);
double SquareRootOrZero(double x);
std::int32_t TruncateToInt(double x);
std::int32_t RoundToNearestInt(double x);
