#pragma once

#include "Platform/Layers/Geometry.hpp"

#include <array>
#include <vector>

namespace tavras::platform {

// An outline of straight and Bézier segments in unflipped coordinates.
struct Path {
    enum class Kind { moveTo, lineTo, quadCurveTo, curveTo, close };

    struct Element {
        Kind kind = Kind::moveTo;
        // moveTo and lineTo use the first point, quadCurveTo the first two
        // (control, end), curveTo all three (control, control, end).
        std::array<Point, 3> points {};

        bool operator==(Element const&) const = default;
        Point end() const;
    };

    std::vector<Element> elements;

    bool operator==(Path const&) const = default;

    bool isEmpty() const { return elements.empty(); }

    void moveTo(Point p);
    void lineTo(Point p);
    void quadCurveTo(Point control, Point end);
    void curveTo(Point control1, Point control2, Point end);
    void close();

    void addRect(Rect r);
    void addEllipse(Rect in);
    void addRoundedRect(Rect r, double cornerWidth, double cornerHeight);

    static Path rect(Rect r);
    static Path ellipse(Rect in);
    static Path roundedRect(Rect r, double cornerWidth, double cornerHeight);

    // The smallest rectangle holding every point, control points included.
    Rect boundingBox() const;
};

}
