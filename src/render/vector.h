// Points and directions of model space: x and y in cell widths, z in levels,
// with the few operations that the projection, the viewing ray and the
// hidden-block test share.
#pragma once

struct Vector {
    double x;
    double y;
    double z;

    Vector operator+(const Vector& other) const { return Vector{x + other.x, y + other.y, z + other.z}; }
    Vector operator-(const Vector& other) const { return Vector{x - other.x, y - other.y, z - other.z}; }
    Vector operator-() const { return Vector{-x, -y, -z}; }
    Vector operator*(double factor) const { return Vector{x * factor, y * factor, z * factor}; }
    Vector operator/(double divisor) const { return Vector{x / divisor, y / divisor, z / divisor}; }

    double Dot(const Vector& other) const { return x * other.x + y * other.y + z * other.z; }
    // Right-handed: x.Cross(y) is z.
    Vector Cross(const Vector& other) const {
        return Vector{y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
};
