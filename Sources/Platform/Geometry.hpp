/*
 * Plain value types for the drawing side, with no checks on what they hold. Rect derives its edges
 * and centre from an origin and a size, and AffineTransform maps a Point through six numbers.
 * Transforms are built from single steps and joined with concatenating, where the order matters.
 */
#pragma once

#include <cmath>

namespace tavras::platform {

// Points, sizes and rectangles of the drawing side, in doubles.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(Point const&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(Size const&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + (width * 0.5); }
    double midY() const { return y + (height * 0.5); }
    Point origin() const { return { x, y }; }
    Size size() const { return { width, height }; }
    // Left and bottom edges belong to the rectangle, right and top edges do not.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Takes dx off the left and the right, so a width of 10 with dx 2 becomes 6. Nothing clamps:
    // past half the width the result is negative and contains is false for every point.
    Rect insetBy(double dx, double dy) const { return { x + dx, y + dy, width - (2 * dx), height - (2 * dy) }; }

    bool operator==(Rect const&) const = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static AffineTransform translation(double x, double y) { return { 1, 0, 0, 1, x, y }; }
    static AffineTransform scaling(double x, double y) { return { x, 0, 0, y, 0, 0 }; }
    // The angle is in radians; a quarter turn takes (1, 0) to (0, 1), up to rounding.
    static AffineTransform rotation(double angle) { return { std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0 }; }

    Point apply(Point p) const { return { (a * p.x) + (c * p.y) + tx, (b * p.x) + (d * p.y) + ty }; }

    // This transform applied first, then `then`.
    AffineTransform concatenating(AffineTransform const& then) const
    {
        // Scaling by 2 and then moving x by 5 takes (1, 0) to (7, 0); moving first gives (12, 0).
        return {
            (a * then.a) + (b * then.c),
            (a * then.b) + (b * then.d),
            (c * then.a) + (d * then.c),
            (c * then.b) + (d * then.d),
            (tx * then.a) + (ty * then.c) + then.tx,
            (tx * then.b) + (ty * then.d) + then.ty,
        };
    }

    bool operator==(AffineTransform const&) const = default;
};

}
