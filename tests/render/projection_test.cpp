// The camera projection against known views: scale, stud size, visible face
// classes and quadrant; projecting and taking points back onto a plane; the
// direction vectors and the two real-to-integer conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render/projection.h"

namespace {

double ScaleOf(const Projection& p) { return std::sqrt(p.xFromX * p.xFromX + p.xFromY * p.xFromY); }

struct ProjectionCase {
    const char* name;
    ViewAngles camera;
    Vector extents;
    int width;
    int height;
    double scale;
    int studWidth;
    int studHeight;
    int quadrant;
    const char* visible;  // per face class: '1' visible, '0' not, '?' edge-on
};

const ProjectionCase projectionCases[] = {
    {"palette cell", {15, 45}, {4, 2, 1}, 48, 40, 8.998, 5, 4, 0, "110011011"},
    {"model view", {15, 45}, {32, 32, 18}, 640, 480, 9.356, 6, 4, 0, "110011011"},
    {"horizontal", {0, 0}, {32, 32, 18}, 640, 480, 638.0 / std::sqrt(2048.0), 8, 0, 0, "00001?0?1"},
    {"straight down", {0, 90}, {32, 32, 18}, 642, 642, 640.0 / std::sqrt(2048.0), 8, 8, 0, "1????1111"},
    {"from the +x+y corner", {225, 30}, {32, 32, 18}, 640, 480, 10.389, 6, 3, 2, "101100110"},
};

TEST(BuildProjection, MatchesWorkedExamples) {
    for (const ProjectionCase& c : projectionCases) {
        SCOPED_TRACE(c.name);
        const Projection p = BuildProjection(c.camera, c.extents, c.width, c.height);
        EXPECT_NEAR(ScaleOf(p), c.scale, 0.001);
        EXPECT_EQ(p.studWidth, c.studWidth);
        EXPECT_EQ(p.studHeight, c.studHeight);
        EXPECT_EQ(p.quadrant, c.quadrant);
        for (int k = 0; k < 9; ++k) {
            if (c.visible[k] == '?') continue;
            EXPECT_EQ(p.faceVisible[k], c.visible[k] == '1') << "class " << k;
        }
    }
}

TEST(BuildProjection, QuadrantIsTheAzimuthDividedBy90) {
    const int cases[][2] = {{0, 0}, {89, 0}, {90, 1}, {179, 1}, {180, 2}, {269, 2}, {270, 3}, {359, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(BuildProjection({c[0], 30}, {32, 32, 18}, 640, 480).quadrant, c[1]) << c[0];
    }
}

TEST(BuildProjection, ScaleIsTheSmallerLimitAndIgnoresAzimuth) {
    // The palette cell is limited by its height, a wide strip by its width.
    const Projection palette = BuildProjection({15, 45}, {4, 2, 1}, 48, 40);
    EXPECT_LT(ScaleOf(palette), 46.0 / std::sqrt(20.0));
    const Projection strip = BuildProjection({15, 45}, {32, 32, 18}, 200, 2000);
    EXPECT_NEAR(ScaleOf(strip), 198.0 / std::sqrt(2048.0), 1e-12);
    for (int azimuth = 0; azimuth < 360; azimuth += 7) {
        const Projection p = BuildProjection({azimuth, 45}, {32, 32, 18}, 640, 480);
        EXPECT_NEAR(ScaleOf(p), ScaleOf(BuildProjection({15, 45}, {32, 32, 18}, 640, 480)), 1e-9);
    }
}

TEST(BuildProjection, BoxFitsInsideTheSurfaceAtEveryAngle) {
    for (int azimuth = 0; azimuth < 360; azimuth += 11) {
        for (int elevation = 0; elevation <= 90; elevation += 9) {
            const Projection p = BuildProjection({azimuth, elevation}, {32, 32, 18}, 640, 480);
            for (int corner = 0; corner < 8; ++corner) {
                const WindowPoint w = ProjectPoint(p, corner & 1 ? 32 : 0, corner & 2 ? 32 : 0, corner & 4 ? 18 : 0);
                EXPECT_GE(w.x, 0);
                EXPECT_LT(w.x, 640);
                EXPECT_GE(w.y, 0);
                EXPECT_LT(w.y, 480);
            }
        }
    }
}

TEST(BuildProjection, StraightDownMapsAllLevelsTogether) {
    const Projection p = BuildProjection({0, 90}, {32, 32, 18}, 642, 642);
    EXPECT_NEAR(p.yFromZ, 0.0, 1e-12);
    const WindowPoint low = ProjectPoint(p, 5, 7, 0);
    const WindowPoint high = ProjectPoint(p, 5, 7, 16);
    EXPECT_EQ(low.x, high.x);
    EXPECT_EQ(low.y, high.y);
}

TEST(ProjectPoint, ModelViewExamples) {
    const Projection p = BuildProjection({15, 45}, {32, 32, 18}, 640, 480);
    struct {
        double x, y, z;
        int wx, wy;
    } const cases[] = {{0, 0, 0, 214, 459}, {32, 32, 0, 426, 200}, {10, 20, 16.5, 256, 150}};
    for (const auto& c : cases) {
        const WindowPoint w = ProjectPoint(p, c.x, c.y, c.z);
        EXPECT_EQ(w.x, c.wx) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(w.y, c.wy) << c.x << "," << c.y << "," << c.z;
    }
    // Vertical lines stay vertical; higher points lie further up.
    EXPECT_EQ(ProjectPoint(p, 3, 4, 0).x, ProjectPoint(p, 3, 4, 10).x);
    EXPECT_GT(ProjectPoint(p, 3, 4, 0).y, ProjectPoint(p, 3, 4, 10).y);
}

TEST(UnprojectToPlane, FindsTheCellUnderTheMouse) {
    const Projection p = BuildProjection({15, 45}, {32, 32, 18}, 640, 480);
    double x = 0, y = 0;
    ASSERT_TRUE(UnprojectToPlane(p, {256, 150}, 16.5, x, y));
    EXPECT_NEAR(x, 10.002, 0.001);
    EXPECT_NEAR(y, 20.045, 0.001);
}

TEST(UnprojectToPlane, RefusesAFlatViewAndLeavesTheResultAlone) {
    const Projection p = BuildProjection({0, 0}, {32, 32, 18}, 640, 480);
    EXPECT_EQ(p.determinant, 0.0);
    double x = -7, y = -8;
    EXPECT_FALSE(UnprojectToPlane(p, {320, 240}, 16.5, x, y));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -8);
}

TEST(UnprojectToPlane, InvertsProjectPoint) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> azimuths(0, 359);
    std::uniform_int_distribution<int> elevations(5, 90);
    std::uniform_real_distribution<double> cells(0.0, 32.0);
    std::uniform_real_distribution<double> heights(0.0, 17.0);
    for (int n = 0; n < 500; ++n) {
        const ViewAngles camera{azimuths(random), elevations(random)};
        const Projection p = BuildProjection(camera, {32, 32, 18}, 800, 600);
        const double height = heights(random);

        // A window point taken onto the plane projects back to itself.
        const WindowPoint w{static_cast<int>(cells(random) * 25), static_cast<int>(cells(random) * 18)};
        double x = 0, y = 0;
        ASSERT_TRUE(UnprojectToPlane(p, w, height, x, y));
        const WindowPoint back = ProjectPoint(p, x, y, height);
        EXPECT_EQ(back.x, w.x);
        EXPECT_EQ(back.y, w.y);

        // A model point on the plane comes back within the half pixel lost by rounding.
        const double mx = cells(random), my = cells(random);
        ASSERT_TRUE(UnprojectToPlane(p, ProjectPoint(p, mx, my, height), height, x, y));
        const double scale = ScaleOf(p);
        const double bound = std::sqrt(0.5) / (scale * std::sin(camera.elevation * 0.017453292519943295));
        EXPECT_LE(std::hypot(x - mx, y - my), bound + 1e-9) << camera.azimuth << "/" << camera.elevation;
    }
}

TEST(ZoomProjection, ScalesAboutTheCentreShiftsByThePanAndStillInverts) {
    std::mt19937 random(777);
    std::uniform_int_distribution<int> azimuths(0, 359);
    std::uniform_int_distribution<int> elevations(5, 90);
    std::uniform_int_distribution<int> pixels(0, 799);
    const double zooms[] = {1.0, 1.189207115002721, 2.0, 8.0};
    const double pans[][2] = {{0, 0}, {3.5, -2.25}, {-24, 24}};
    for (int n = 0; n < 60; ++n) {
        const ViewAngles camera{azimuths(random), elevations(random)};
        const Projection fitted = BuildProjection(camera, {32, 32, 18}, 800, 600);
        for (double zoom : zooms) {
            for (const auto& pan : pans) {
                const Projection p = ZoomProjection(fitted, zoom, pan[0], pan[1], 800, 600);
                const double s = ScaleOf(p);
                EXPECT_NEAR(s, ScaleOf(fitted) * zoom, 1e-9);
                EXPECT_EQ(p.quadrant, fitted.quadrant);
                EXPECT_EQ(p.studWidth, static_cast<int>(s * 0.6 + 0.5));
                // Every point moves away from the surface's centre by the zoom and
                // then by the pan, in cell widths.
                const double mx = 7.25, my = 29.5, mz = 9;
                const double fx = fitted.xFromX * mx + fitted.xFromY * my + fitted.xOrigin;
                const double fy = fitted.yFromX * mx + fitted.yFromY * my + fitted.yFromZ * mz + fitted.yOrigin;
                EXPECT_NEAR(p.xFromX * mx + p.xFromY * my + p.xOrigin, 400 + (fx - 400) * zoom + pan[0] * s, 1e-6);
                EXPECT_NEAR(p.yFromX * mx + p.yFromY * my + p.yFromZ * mz + p.yOrigin,
                            300 + (fy - 300) * zoom + pan[1] * s, 1e-6);
                // A window point taken onto a plane projects back to itself.
                const WindowPoint w{pixels(random), pixels(random) * 3 / 4};
                double x = 0, y = 0;
                ASSERT_TRUE(UnprojectToPlane(p, w, 16.5, x, y));
                const WindowPoint back = ProjectPoint(p, x, y, 16.5);
                EXPECT_EQ(back.x, w.x) << zoom;
                EXPECT_EQ(back.y, w.y) << zoom;
            }
        }
    }
}

TEST(DirectionOfAngles, PointsWhereTheAnglesSay) {
    const Vector level = DirectionOfAngles({0, 0});
    EXPECT_NEAR(level.x, 0, 1e-15);
    EXPECT_NEAR(level.y, 1, 1e-15);
    EXPECT_NEAR(level.z, 0, 1e-15);
    const Vector east = DirectionOfAngles({90, 0});
    EXPECT_NEAR(east.x, 1, 1e-15);
    EXPECT_NEAR(east.y, 0, 1e-15);
    const Vector down = DirectionOfAngles({123, 90});
    EXPECT_NEAR(down.z, -1, 1e-15);
    EXPECT_NEAR(std::hypot(down.x, down.y), 0, 1e-15);
    EXPECT_NEAR(VectorLength(DirectionOfAngles({37, 61})), 1.0, 1e-15);
}

// The direction the window map flattens: a point moved along it keeps its
// exact window position; it points away from the camera, or toward it when
// the map is mirrored; a flat map has none.
TEST(ViewDirection, KeepsTheWindowPositionAndPointsAwayFromTheCamera) {
    const ViewAngles views[] = {{15, 45}, {100, 10}, {200, 60}, {300, 80}, {45, 90}};
    for (const ViewAngles& view : views) {
        SCOPED_TRACE(testing::Message() << view.azimuth << "," << view.elevation);
        const Projection ordinary = BuildProjection(view, {32, 32, 18}, 640, 480);
        Projection mirrored = ordinary;  // left and right exchanged
        mirrored.xFromX = -ordinary.xFromX;
        mirrored.xFromY = -ordinary.xFromY;
        for (const Projection& p : {ordinary, mirrored}) {
            const Vector d = ViewDirection(p);
            EXPECT_NEAR(VectorLength(d), 1.0, 1e-12);
            const Vector point{10.0, 20.0, 5.0};
            const WindowPosition before = ProjectExactly(p, point);
            const WindowPosition after = ProjectExactly(p, point + d * 7.0);
            EXPECT_NEAR(after.x, before.x, 1e-9);
            EXPECT_NEAR(after.y, before.y, 1e-9);
        }
        EXPECT_GT(ViewDirection(ordinary).Dot(DirectionOfAngles(view)), 0.0);
        EXPECT_LT(ViewDirection(mirrored).Dot(DirectionOfAngles(view)), 0.0);
    }
    Projection flat = BuildProjection({15, 45}, {32, 32, 18}, 640, 480);
    flat.yFromX = flat.xFromX;  // the two rows in line
    flat.yFromY = flat.xFromY;
    flat.yFromZ = 0.0;
    const Vector none = ViewDirection(flat);
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.y, 0.0);
    EXPECT_EQ(none.z, 0.0);
}

TEST(FaceClassNormal, UnitVectorsOfTheClasses) {
    const Vector top = FaceClassNormal(0);
    EXPECT_DOUBLE_EQ(top.z, 1.0);
    const Vector side = FaceClassNormal(4);
    EXPECT_DOUBLE_EQ(side.y, -1.0);
    // A slope is its side tilted up: horizontal 3/sqrt(13), vertical 2/sqrt(13).
    const Vector slope = FaceClassNormal(7);
    EXPECT_NEAR(slope.x, 3 / std::sqrt(13.0), 1e-15);
    EXPECT_NEAR(slope.y, 0, 1e-15);
    EXPECT_NEAR(slope.z, 2 / std::sqrt(13.0), 1e-15);
    for (int c = 0; c < 9; ++c) EXPECT_NEAR(VectorLength(FaceClassNormal(c)), 1.0, 1e-15);
}

TEST(RealToInteger, Conversions) {
    struct {
        double x;
        int truncated;
        int rounded;
    } const cases[] = {
        {2.7, 2, 3},
        {-2.7, -2, -3},
        {2.5, 2, 3},
        {-2.5, -2, -3},
        {-0.5, 0, -1},
        {0.49, 0, 0},
        {0.0, 0, 0},
        {-0.49, 0, 0},
        {1e12, INT32_MAX, INT32_MAX},
        {-1e12, INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncateToInt(c.x), c.truncated) << c.x;
        EXPECT_EQ(RoundToNearestInt(c.x), c.rounded) << c.x;
    }
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(SquareRootOrZero(-4.0), 0.0);
    EXPECT_EQ(SquareRootOrZero(6.25), 2.5);
    EXPECT_EQ(VectorLength({3, 4, 12}), 13.0);
}

}  // namespace
