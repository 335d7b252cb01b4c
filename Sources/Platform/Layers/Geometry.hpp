#pragma once

namespace tavras::platform {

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

// A rectangle in unflipped coordinates: the origin is the bottom-left corner.
struct Rect {
    Point origin;
    Size size;

    bool operator==(Rect const&) const = default;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width * 0.5; }
    double midY() const { return origin.y + size.height * 0.5; }
    double width() const { return size.width; }
    double height() const { return size.height; }

    // Left and bottom edges belong to the rectangle, right and top edges do not.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
};

constexpr Rect makeRect(double x, double y, double width, double height)
{
    return { { x, y }, { width, height } };
}

}
