// The camera's parallel projection and its inverse. Everything here is a
// handful of double-precision operations without state.
#include "render/projection.h"

#include <cmath>

#include "base/assert.h"

namespace {

constexpr double RadiansPerDegree = 0.017453292519943295;
constexpr double ScreenLevelHeight = 1.5;  // one level is 1.5 cell widths on screen
constexpr double NormalLevelFactor = 0.6666666666666666;
constexpr double StudDiameter = 0.6;  // in cell widths
constexpr double FlatDeterminant = 0.000001;

// The outward direction of each face class before the level factor and scaling.
constexpr int faceClassTriples[FaceClassCount][3] = {
    {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 1}, {0, 1, 1}, {1, 0, 1}, {0, -1, 1},
};

}  // namespace

double SquareRootOrZero(double x) {
    if (!(x >= 0.0)) return 0.0;
    return std::sqrt(x);
}

double VectorLength(const Vector& v) { return SquareRootOrZero(v.x * v.x + v.y * v.y + v.z * v.z); }

std::int32_t TruncateToInt(double x) {
    // A plain conversion truncates toward zero; values it cannot represent
    // (from a degenerate projection) are held at the ends of the range.
    if (x > -2147483649.0 && x < 2147483648.0) return static_cast<std::int32_t>(x);
    if (x >= 2147483648.0) return INT32_MAX;
    if (x <= -2147483649.0) return INT32_MIN;
    return 0;  // not a number
}

std::int32_t RoundToNearestInt(double x) { return x >= 0.0 ? TruncateToInt(x + 0.5) : TruncateToInt(x - 0.5); }

Vector DirectionOfAngles(const ViewAngles& angles) {
    const double a = angles.azimuth * RadiansPerDegree;
    const double e = angles.elevation * RadiansPerDegree;
    const double cosE = std::cos(e);
    return Vector{std::sin(a) * cosE, std::cos(a) * cosE, -std::sin(e)};
}

Vector FaceClassNormal(int faceClass) {
    VIMO_ASSERT(faceClass >= 0 && faceClass < FaceClassCount);
    const int* t = faceClassTriples[faceClass];
    const Vector v{static_cast<double>(t[0]), static_cast<double>(t[1]), t[2] * NormalLevelFactor};
    return v / VectorLength(v);
}

Projection BuildProjection(const ViewAngles& camera, const Vector& extents, std::int32_t width, std::int32_t height) {
    const double ex = extents.x;
    const double ey = extents.y;
    const double ez = extents.z;
    const double diagonal = SquareRootOrZero(ex * ex + ey * ey);

    const double e = camera.elevation * RadiansPerDegree;
    const double sinE = std::sin(e);
    const double cosE = std::cos(e);
    double s = (width - 2) / diagonal;
    const double heightLimit = (height - 2) / (ScreenLevelHeight * ez * cosE + diagonal * sinE);
    if (s > heightLimit) s = heightLimit;

    const double a = camera.azimuth * RadiansPerDegree;
    const double sinA = std::sin(a);
    const double cosA = std::cos(a);

    Projection p;
    p.xFromX = s * cosA;
    p.xFromY = -(s * sinA);
    p.xOrigin = (width - p.xFromX * ex - p.xFromY * ey) * 0.5;
    p.yFromX = -(sinA * sinE * s);
    p.yFromY = -(cosA * sinE * s);
    p.yFromZ = cosE * s * -ScreenLevelHeight;
    p.yOrigin = (height - p.yFromX * ex - p.yFromY * ey - p.yFromZ * ez) * 0.5;
    p.determinant = sinE * s * s;
    p.studWidth = TruncateToInt(s * StudDiameter + 0.5);
    p.studHeight = TruncateToInt(sinE * s * StudDiameter + 0.5);

    const Vector d = DirectionOfAngles(camera);
    for (int c = 0; c < FaceClassCount; ++c) {
        const Vector v = FaceClassNormal(c) + d;
        p.faceVisible[c] = v.z * v.z + v.y * v.y + v.x * v.x < 2.0;
    }
    p.quadrant = camera.azimuth / 90;
    return p;
}

double ProjectionScale(const Projection& p) { return SquareRootOrZero(p.xFromX * p.xFromX + p.xFromY * p.xFromY); }

Projection ZoomProjection(const Projection& fitted, double zoom, double panX, double panY, std::int32_t width,
                          std::int32_t height) {
    Projection p = fitted;
    p.xFromX = fitted.xFromX * zoom;
    p.xFromY = fitted.xFromY * zoom;
    p.yFromX = fitted.yFromX * zoom;
    p.yFromY = fitted.yFromY * zoom;
    p.yFromZ = fitted.yFromZ * zoom;
    p.determinant = fitted.determinant * zoom * zoom;
    const double s = ProjectionScale(p);
    const double centreX = width * 0.5;
    const double centreY = height * 0.5;
    p.xOrigin = centreX + (fitted.xOrigin - centreX) * zoom + panX * s;
    p.yOrigin = centreY + (fitted.yOrigin - centreY) * zoom + panY * s;
    // sin(elevation) x s is the determinant over s.
    p.studWidth = TruncateToInt(s * StudDiameter + 0.5);
    p.studHeight = TruncateToInt((s > 0.0 ? p.determinant / s : 0.0) * StudDiameter + 0.5);
    return p;
}

WindowPoint ProjectPoint(const Projection& p, double x, double y, double z) {
    return WindowPoint{TruncateToInt(p.xFromY * y + p.xFromX * x + p.xOrigin + 0.5),
                       TruncateToInt(p.yFromX * x + p.yFromY * y + p.yFromZ * z + p.yOrigin + 0.5)};
}

bool UnprojectToPlane(const Projection& p, WindowPoint point, double height, double& x, double& y) {
    if (p.determinant > -FlatDeterminant && p.determinant < FlatDeterminant) return false;
    const double dx = point.x - p.xOrigin;
    const double dy = point.y - height * p.yFromZ - p.yOrigin;
    y = (dx * p.yFromX - dy * p.xFromX) / p.determinant;
    x = (dy * p.xFromY - dx * p.yFromY) / p.determinant;
    return true;
}
