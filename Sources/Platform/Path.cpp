/*
 * Builds a path by appending elements and answers questions about its geometry. Rectangles,
 * ellipses, arcs and point lists all go through the move, line, curve and close calls, which keep
 * the current point and the subpath's start in step with the element list. A drawing call made
 * before there is a current point supplies its own move, so a path that isn't empty begins with
 * one. Transforming works on a copy and leaves the original as it was.
 */
#include "Platform/Path.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tavras::platform {

Point Path::Element::end() const
{
    switch (kind) {
    case Kind::quad:
        return points[1];
    case Kind::cubic:
        return points[2];
    case Kind::move:
    case Kind::line:
    case Kind::close:
        break;
    }
    return points[0];
}

Path Path::rect(Rect r)
{
    Path path;
    path.addRect(r);
    return path;
}

Path Path::ellipse(Rect in)
{
    Path path;
    path.addEllipse(in);
    return path;
}

Path Path::roundedRect(Rect r, double cornerWidth, double cornerHeight)
{
    Path path;
    path.addRoundedRect(r, cornerWidth, cornerHeight);
    return path;
}

void Path::moveTo(Point p)
{
    elements_.push_back({ Kind::move, { p } });
    start_ = p;
    current_ = p;
    hasCurrent_ = true;
}

void Path::lineTo(Point p)
{
    if (!hasCurrent_) {
        moveTo(p);
        return;
    }
    elements_.push_back({ Kind::line, { p } });
    current_ = p;
}

void Path::quadCurveTo(Point control, Point to)
{
    // With nowhere to start from, the curve begins at its own control point; curveTo does the same
    // with its first one.
    if (!hasCurrent_)
        moveTo(control);
    elements_.push_back({ Kind::quad, { control, to } });
    current_ = to;
}

void Path::curveTo(Point control1, Point control2, Point to)
{
    if (!hasCurrent_)
        moveTo(control1);
    elements_.push_back({ Kind::cubic, { control1, control2, to } });
    current_ = to;
}

void Path::closeSubpath()
{
    if (!hasCurrent_)
        return;
    elements_.push_back({ Kind::close, {} });
    // The current point returns to the subpath's start and stays valid, so a lineTo straight after
    // a close draws from there without a new move.
    current_ = start_;
}

void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    double const twoPi = 2 * std::numbers::pi;
    double sweep = endAngle - startAngle;
    // Counter-clockwise runs towards larger angles, in y-up space.
    if (!clockwise) {
        // A sweep against the asked direction is wrapped by whole turns: from 0 to -π/2
        // counter-clockwise becomes 3π/2. One already in the right direction is cut to a single
        // turn at most.
        if (sweep < 0)
            sweep = std::fmod(sweep, twoPi) + twoPi;
        if (sweep > twoPi)
            sweep = twoPi;
    } else {
        if (sweep > 0)
            sweep = std::fmod(sweep, twoPi) - twoPi;
        if (sweep < -twoPi)
            sweep = -twoPi;
    }
    Point const first { center.x + (radius * std::cos(startAngle)), center.y + (radius * std::sin(startAngle)) };
    if (hasCurrent_)
        lineTo(first);
    else
        moveTo(first);
    // One cubic covers at most a quarter turn, so a sweep of 3π/2 takes three. The small
    // subtraction keeps rounding from adding a piece to an exact multiple, and equal angles still
    // give one piece.
    int const pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    double const step = sweep / pieces;
    // The control points' distance along the tangent, as a share of the radius. It takes the sign
    // of the step, so the same formulas serve clockwise arcs.
    double const k = 4.0 / 3.0 * std::tan(step / 4);
    double angle = startAngle;
    for (int i = 0; i < pieces; ++i) {
        double const next = angle + step;
        double const c0 = std::cos(angle), s0 = std::sin(angle), c1 = std::cos(next), s1 = std::sin(next);
        curveTo({ center.x + (radius * (c0 - (k * s0))), center.y + (radius * (s0 + (k * c0))) },
            { center.x + (radius * (c1 + (k * s1))), center.y + (radius * (s1 - (k * c1))) },
            { center.x + (radius * c1), center.y + (radius * s1) });
        angle = next;
    }
}

void Path::addEllipse(Rect in)
{
    // The value addArc's formula gives for a quarter turn, 4/3 · tan(π/8). The four quarters run
    // from the right-hand extreme towards larger y.
    double const k = 0.5522847498307936;
    double const rx = in.width / 2, ry = in.height / 2;
    double const cx = in.x + rx, cy = in.y + ry;
    moveTo({ cx + rx, cy });
    curveTo({ cx + rx, cy + (k * ry) }, { cx + (k * rx), cy + ry }, { cx, cy + ry });
    curveTo({ cx - (k * rx), cy + ry }, { cx - rx, cy + (k * ry) }, { cx - rx, cy });
    curveTo({ cx - rx, cy - (k * ry) }, { cx - (k * rx), cy - ry }, { cx, cy - ry });
    curveTo({ cx + (k * rx), cy - ry }, { cx + rx, cy - (k * ry) }, { cx + rx, cy });
    closeSubpath();
}

void Path::addRect(Rect rect)
{
    moveTo({ rect.minX(), rect.minY() });
    lineTo({ rect.maxX(), rect.minY() });
    lineTo({ rect.maxX(), rect.maxY() });
    lineTo({ rect.minX(), rect.maxY() });
    closeSubpath();
}

void Path::addRoundedRect(Rect rect, double cornerWidth, double cornerHeight)
{
    // Each radius stops at half its side, so opposite corners meet at most: corners of 30 by 30 on
    // a 100 by 40 rectangle become 30 by 20.
    double const rx = std::clamp(cornerWidth, 0.0, rect.width / 2);
    double const ry = std::clamp(cornerHeight, 0.0, rect.height / 2);
    if (rx <= 0 || ry <= 0) {
        addRect(rect);
        return;
    }
    double const k = 0.5522847498307936;
    double const x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    moveTo({ x0 + rx, y0 });
    lineTo({ x1 - rx, y0 });
    curveTo({ x1 - rx + (k * rx), y0 }, { x1, y0 + ry - (k * ry) }, { x1, y0 + ry });
    lineTo({ x1, y1 - ry });
    curveTo({ x1, y1 - ry + (k * ry) }, { x1 - rx + (k * rx), y1 }, { x1 - rx, y1 });
    lineTo({ x0 + rx, y1 });
    curveTo({ x0 + rx - (k * rx), y1 }, { x0, y1 - ry + (k * ry) }, { x0, y1 - ry });
    lineTo({ x0, y0 + ry });
    curveTo({ x0, y0 + ry - (k * ry) }, { x0 + rx - (k * rx), y0 }, { x0 + rx, y0 });
    closeSubpath();
}

void Path::addLines(std::vector<Point> const& points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            moveTo(points[i]);
        else
            lineTo(points[i]);
    }
}

void Path::addPath(Path const& other)
{
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    // An empty path has no current point to pass on, so this one keeps its own.
    if (other.hasCurrent_) {
        start_ = other.start_;
        current_ = other.current_;
        hasCurrent_ = true;
    }
}

Path Path::transformed(AffineTransform const& transform) const
{
    Path result = *this;
    for (auto& element : result.elements_)
        for (auto& point : element.points)
            point = transform.apply(point);
    result.start_ = transform.apply(start_);
    result.current_ = transform.apply(current_);
    return result;
}

Rect Path::boundingBox() const
{
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    auto take = [&](Point p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    };
    for (auto const& element : elements_) {
        // A close is skipped because its unused points would pull the origin into the box. Control
        // points count, so the box can exceed the curve: a quad from (0,0) to (2,0) with control
        // (1,2) gives height 2, though the curve rises to 1.
        int const count = element.kind == Kind::close ? 0 : element.kind == Kind::quad ? 2 : element.kind == Kind::cubic ? 3 : 1;
        for (int i = 0; i < count; ++i)
            take(element.points[i]);
    }
    // The limits start inverted and stay so when no point was taken.
    if (minX > maxX)
        return {};
    return { minX, minY, maxX - minX, maxY - minY };
}

std::optional<Point> Path::currentPoint() const
{
    if (!hasCurrent_)
        return std::nullopt;
    return current_;
}

}
