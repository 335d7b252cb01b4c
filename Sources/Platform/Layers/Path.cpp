/*
 * Builds paths as a list of elements, each holding a kind and its points, and measures them.
 * Rectangles, ellipses and rounded rectangles are made from the same basic move, line, curve and
 * close calls, and are appended to what the path already holds. The static makers do the same on a
 * fresh path.
 */
#include "Platform/Layers/Path.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::platform {

Point Path::Element::end() const
{
    switch (kind) {
    case Kind::moveTo:
    case Kind::lineTo:
        return points[0];
    // Curves store their control points first, so the end point is the last one used.
    case Kind::quadCurveTo:
        return points[1];
    case Kind::curveTo:
        return points[2];
    case Kind::close:
        break;
    }
    return points[0];
}

void Path::moveTo(Point p) { elements.push_back({ Kind::moveTo, { p } }); }
void Path::lineTo(Point p) { elements.push_back({ Kind::lineTo, { p } }); }
void Path::quadCurveTo(Point c, Point e) { elements.push_back({ Kind::quadCurveTo, { c, e } }); }
void Path::curveTo(Point c1, Point c2, Point e) { elements.push_back({ Kind::curveTo, { c1, c2, e } }); }
void Path::close() { elements.push_back({ Kind::close, {} }); }

void Path::addRect(Rect r)
{
    moveTo({ r.minX(), r.minY() });
    lineTo({ r.maxX(), r.minY() });
    lineTo({ r.maxX(), r.maxY() });
    lineTo({ r.minX(), r.maxY() });
    close();
}

namespace {

// The control distance of a cubic quarter circle.
constexpr double kappa = 0.5522847498307936;

}

void Path::addEllipse(Rect r)
{
    // Four cubic quarters start at the right and pass through (cx, cy + ry) first. For a 100 by 50
    // rectangle at the origin, the first runs from (100, 25) to (50, 50).
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    double kx = rx * kappa, ky = ry * kappa;
    moveTo({ cx + rx, cy });
    curveTo({ cx + rx, cy + ky }, { cx + kx, cy + ry }, { cx, cy + ry });
    curveTo({ cx - kx, cy + ry }, { cx - rx, cy + ky }, { cx - rx, cy });
    curveTo({ cx - rx, cy - ky }, { cx - kx, cy - ry }, { cx, cy - ry });
    curveTo({ cx + kx, cy - ry }, { cx + rx, cy - ky }, { cx + rx, cy });
    close();
}

void Path::addRoundedRect(Rect r, double cw, double ch)
{
    // Limiting the corners to half of each side keeps opposite ones from overlapping: a corner
    // width of 80 on a side of 100 becomes 50. If either size ends at zero, a plain rectangle is
    // added.
    cw = std::clamp(cw, 0.0, r.width() / 2);
    ch = std::clamp(ch, 0.0, r.height() / 2);
    if (cw == 0 || ch == 0) {
        addRect(r);
        return;
    }
    double kx = cw * kappa, ky = ch * kappa;
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    moveTo({ x0 + cw, y0 });
    lineTo({ x1 - cw, y0 });
    curveTo({ x1 - cw + kx, y0 }, { x1, y0 + ch - ky }, { x1, y0 + ch });
    lineTo({ x1, y1 - ch });
    curveTo({ x1, y1 - ch + ky }, { x1 - cw + kx, y1 }, { x1 - cw, y1 });
    lineTo({ x0 + cw, y1 });
    curveTo({ x0 + cw - kx, y1 }, { x0, y1 - ch + ky }, { x0, y1 - ch });
    lineTo({ x0, y0 + ch });
    curveTo({ x0, y0 + ch - ky }, { x0 + cw - kx, y0 }, { x0 + cw, y0 });
    close();
}

Path Path::rect(Rect r)
{
    Path p;
    p.addRect(r);
    return p;
}

Path Path::ellipse(Rect r)
{
    Path p;
    p.addEllipse(r);
    return p;
}

Path Path::roundedRect(Rect r, double cw, double ch)
{
    Path p;
    p.addRoundedRect(r, cw, ch);
    return p;
}

// Control points count too, so the box can be larger than the drawn curve: a quadratic from (0, 0)
// to (100, 0) with control (50, 100) rises to 50, but the box is 100 high. Close adds no point,
// and an empty path gives a zero rectangle.
Rect Path::boundingBox() const
{
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (auto const& e : elements) {
        int count = e.kind == Kind::close ? 0 : e.kind == Kind::quadCurveTo ? 2 : e.kind == Kind::curveTo ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            Point p = e.points[static_cast<std::size_t>(i)];
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

}
