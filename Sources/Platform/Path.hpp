#pragma once

#include "Platform/Geometry.hpp"

#include <optional>
#include <vector>

namespace tavras::platform {

// A drawing path as a list of elements in user space. Arcs and ellipses are
// stored as the cubic curves that draw them, so transforming and measuring
// a path needs no special cases.
class Path {
public:
    enum class Kind { move, line, quad, cubic, close };
    struct Element {
        Kind kind = Kind::move;
        Point points[3] {};

        bool operator==(Element const&) const = default;
        // The point the element ends on; a close carries none.
        Point end() const;
    };

    void moveTo(Point p);
    void lineTo(Point p);
    void quadCurveTo(Point control, Point to);
    void curveTo(Point control1, Point control2, Point to);
    // Angles in radians, measured from +x towards +y. Joins the current point
    // to the arc's start with a line when there is one.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addEllipse(Rect in);
    void addRect(Rect rect);
    void addRoundedRect(Rect rect, double cornerWidth, double cornerHeight);
    void addLines(std::vector<Point> const& points);
    void addPath(Path const& other);
    void closeSubpath();

    static Path rect(Rect r);
    static Path ellipse(Rect in);
    static Path roundedRect(Rect r, double cornerWidth, double cornerHeight);

    Path transformed(AffineTransform const& transform) const;
    // The smallest rectangle holding every point and control point.
    Rect boundingBox() const;
    bool isEmpty() const { return elements_.empty(); }
    std::optional<Point> currentPoint() const;
    std::vector<Element> const& elements() const { return elements_; }

    bool operator==(Path const&) const = default;

private:
    std::vector<Element> elements_;
    Point start_ {};
    Point current_ {};
    bool hasCurrent_ = false;
};

}
