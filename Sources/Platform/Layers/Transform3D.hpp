#pragma once

#include "Platform/Geometry.hpp"

namespace tavras::platform {

// A 4 × 4 matrix acting on row vectors: a point p becomes p × M, so the
// translation sits in m41, m42, m43. Layers use it as a 2D transform.
struct Transform3D {
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    bool operator==(Transform3D const&) const = default;

    static Transform3D identity() { return {}; }
    static Transform3D scale(double sx, double sy, double sz = 1);
    // Counter-clockwise in unflipped coordinates for a positive angle about z.
    static Transform3D rotation(double radians, double x = 0, double y = 0, double z = 1);
    static Transform3D translation(double tx, double ty, double tz = 0);

    bool isIdentity() const { return *this == Transform3D {}; }
    // This transform first, then `then`.
    Transform3D concatenating(Transform3D const& then) const;
    Transform3D scaled(double sx, double sy, double sz = 1) const { return scale(sx, sy, sz).concatenating(*this); }
    Transform3D rotated(double radians) const { return rotation(radians).concatenating(*this); }
    Transform3D translated(double tx, double ty, double tz = 0) const { return translation(tx, ty, tz).concatenating(*this); }

    Point apply(Point p) const;
};

Transform3D concat(Transform3D const& first, Transform3D const& then);

// The 2D reading of a transform as scale, then rotation about z, then
// translation. A mirror shows as a negative scale.y (with x mirrored, as a
// rotation by π and a negative scale.y). A zero scale.x leaves the rotation
// to the y axis.
struct Transform2DParts {
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double translationX = 0;
    double translationY = 0;

    bool operator==(Transform2DParts const&) const = default;

    static Transform2DParts of(Transform3D const& transform);
    // Keeps the z row and column of `base` (identity when none is given).
    Transform3D transform(Transform3D const& base = {}) const;
};

}
