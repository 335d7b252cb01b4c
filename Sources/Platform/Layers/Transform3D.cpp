/*
 * Builds 4 × 4 matrices, chains them, applies them to 2D points and splits them into scale,
 * rotation and translation. Because points are row vectors, the left factor of a product acts
 * first, which concat and the chaining helpers rely on. Transform2DParts::of and transform undo
 * each other for the 2D entries of a matrix without skew; skew is lost.
 */
#include "Platform/Layers/Transform3D.hpp"

#include <cmath>

namespace tavras::platform {

Transform3D Transform3D::scale(double sx, double sy, double sz)
{
    Transform3D t;
    t.m11 = sx;
    t.m22 = sy;
    t.m33 = sz;
    return t;
}

Transform3D Transform3D::rotation(double radians, double x, double y, double z)
{
    double length = std::sqrt(x * x + y * y + z * z);
    // An axis of length zero has no direction, so the result is the identity instead of a division
    // by zero.
    if (length == 0)
        return {};
    x /= length;
    y /= length;
    z /= length;
    double c = std::cos(radians), s = std::sin(radians), k = 1 - c;
    Transform3D t;
    t.m11 = x * x * k + c;
    t.m12 = x * y * k + z * s;
    t.m13 = x * z * k - y * s;
    t.m21 = y * x * k - z * s;
    t.m22 = y * y * k + c;
    t.m23 = y * z * k + x * s;
    t.m31 = z * x * k + y * s;
    t.m32 = z * y * k - x * s;
    t.m33 = z * z * k + c;
    return t;
}

Transform3D Transform3D::translation(double tx, double ty, double tz)
{
    Transform3D t;
    t.m41 = tx;
    t.m42 = ty;
    t.m43 = tz;
    return t;
}

Transform3D concat(Transform3D const& a, Transform3D const& b)
{
    double const A[4][4] = { { a.m11, a.m12, a.m13, a.m14 }, { a.m21, a.m22, a.m23, a.m24 }, { a.m31, a.m32, a.m33, a.m34 }, { a.m41, a.m42, a.m43, a.m44 } };
    double const B[4][4] = { { b.m11, b.m12, b.m13, b.m14 }, { b.m21, b.m22, b.m23, b.m24 }, { b.m31, b.m32, b.m33, b.m34 }, { b.m41, b.m42, b.m43, b.m44 } };
    double R[4][4] {};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                R[i][j] += A[i][k] * B[k][j];
    return { R[0][0], R[0][1], R[0][2], R[0][3], R[1][0], R[1][1], R[1][2], R[1][3],
        R[2][0], R[2][1], R[2][2], R[2][3], R[3][0], R[3][1], R[3][2], R[3][3] };
}

Transform3D Transform3D::concatenating(Transform3D const& then) const
{
    return concat(*this, then);
}

Point Transform3D::apply(Point p) const
{
    double x = p.x * m11 + p.y * m21 + m41;
    double y = p.x * m12 + p.y * m22 + m42;
    // The point is taken at z = 0, so the third row plays no part. With w = 2 an x of 4 becomes 2;
    // w = 0 leaves x and y undivided.
    double w = p.x * m14 + p.y * m24 + m44;
    if (w != 0 && w != 1) {
        x /= w;
        y /= w;
    }
    return { x, y };
}

Transform2DParts Transform2DParts::of(Transform3D const& t)
{
    Transform2DParts parts;
    parts.translationX = t.m41;
    parts.translationY = t.m42;
    double sx = std::hypot(t.m11, t.m12);
    if (sx != 0) {
        parts.scaleX = sx;
        parts.rotation = std::atan2(t.m12, t.m11);
        // The determinant over scaleX carries the sign of a mirror: scale(-2, 3) gives scaleX 2,
        // rotation π and scaleY -6 / 2 = -3, which transform turns back into -2 and 3.
        parts.scaleY = (t.m11 * t.m22 - t.m12 * t.m21) / sx;
    } else {
        parts.scaleX = 0;
        double sy = std::hypot(t.m21, t.m22);
        // transform writes the second row as (-scaleY * s, scaleY * c), so the angle comes from
        // the negated m21 and m22.
        parts.rotation = sy != 0 ? std::atan2(-t.m21, t.m22) : 0;
        parts.scaleY = sy;
    }
    return parts;
}

Transform3D Transform2DParts::transform(Transform3D const& base) const
{
    double c = std::cos(rotation), s = std::sin(rotation);
    Transform3D t = base;
    t.m11 = scaleX * c;
    t.m12 = scaleX * s;
    t.m21 = -scaleY * s;
    t.m22 = scaleY * c;
    t.m41 = translationX;
    t.m42 = translationY;
    return t;
}

}
