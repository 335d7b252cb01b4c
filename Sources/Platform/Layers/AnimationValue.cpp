/*
 * Blends, adds and measures the values that animations move layer properties through, and reads or
 * replaces one component of such a value by name. The value functions first compare the kinds held
 * by the variants, because the std::get calls after that check throw on a mismatch. A key path is
 * parsed into property and component; read takes that component out of the whole value and write
 * puts a new one back. Everything works on its arguments alone and keeps no state between calls.
 */
#include "Platform/Layers/AnimationValue.hpp"

#include <cmath>

namespace tavras::platform {

namespace {

// Joins several lambdas into one visitor whose call operators overload each other. A lambda for an
// exact type such as ImageHandle wins over the generic one, which takes the kinds left over.
template<class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// clang 14 does not deduce an aggregate's arguments on its own.
template<class... F>
Overloaded(F...) -> Overloaded<F...>;

double lerp(double a, double b, double f) { return a + (b - a) * f; }

Point lerp(Point a, Point b, double f) { return { lerp(a.x, b.x, f), lerp(a.y, b.y, f) }; }

Rect lerp(Rect a, Rect b, double f)
{
    return { lerp(a.x, b.x, f), lerp(a.y, b.y, f), lerp(a.width, b.width, f), lerp(a.height, b.height, f) };
}

GraphicsColor lerp(GraphicsColor a, GraphicsColor b, double f)
{
    return { lerp(a.red, b.red, f), lerp(a.green, b.green, f), lerp(a.blue, b.blue, f), lerp(a.alpha, b.alpha, f) };
}

// Transforms as 16 numbers, so one component-wise rule serves them all.
template<class F>
Transform3D zipTransforms(Transform3D const& a, Transform3D const& b, F f)
{
    // Walks each matrix through a pointer to m11, which relies on the sixteen numbers lying in a
    // row as doubles from there. A field put between them would shift the pairs.
    Transform3D r;
    double const* pa = &a.m11;
    double const* pb = &b.m11;
    double* pr = &r.m11;
    for (int i = 0; i < 16; ++i)
        pr[i] = f(pa[i], pb[i]);
    return r;
}

Transform3D lerp(Transform3D const& a, Transform3D const& b, double f)
{
    return zipTransforms(a, b, [f](double x, double y) { return lerp(x, y, f); });
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend. The curve can leave
// the range of its inputs: 0, 10, 10, 0 at 0.5 gives 11.25.
double catmull(double p0, double p1, double p2, double p3, double t)
{
    double t2 = t * t, t3 = t2 * t;
    return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

}

AnimationValue AnimationValues::interpolate(AnimationValue const& from, AnimationValue const& to, double f)
{
    // Has to come before the visit: the lambdas fetch `to` as the kind that `from` holds, and
    // std::get throws for another kind.
    if (from.index() != to.index())
        return f >= 1 ? to : from;
    return std::visit(Overloaded {
                          [&](ImageHandle const& a) -> AnimationValue { return f >= 1 ? std::get<ImageHandle>(to) : a; },
                          [&](std::vector<GraphicsColor> const& a) -> AnimationValue {
                              auto const& b = std::get<std::vector<GraphicsColor>>(to);
                              // Colours pair up by index, so lists of different lengths would
                              // leave some without a partner. The first list stands until f
                              // reaches 1.
                              if (a.size() != b.size())
                                  return f >= 1 ? b : a;
                              std::vector<GraphicsColor> r;
                              for (std::size_t i = 0; i < a.size(); ++i)
                                  r.push_back(lerp(a[i], b[i], f));
                              return r;
                          },
                          [&](auto const& a) -> AnimationValue { return lerp(a, std::get<std::decay_t<decltype(a)>>(to), f); },
                      },
        from);
}

AnimationValue AnimationValues::catmullRom(AnimationValue const& p0, AnimationValue const& p1, AnimationValue const& p2, AnimationValue const& p3, double t)
{
    // All four kinds must agree, as the branches below test only p1 and fetch the others as the
    // same kind.
    auto same = p0.index() == p1.index() && p1.index() == p2.index() && p2.index() == p3.index();
    if (!same)
        return interpolate(p1, p2, t);
    if (auto* a = std::get_if<double>(&p1))
        return catmull(std::get<double>(p0), *a, std::get<double>(p2), std::get<double>(p3), t);
    if (auto* a = std::get_if<Point>(&p1)) {
        auto b = std::get<Point>(p0), c = std::get<Point>(p2), d = std::get<Point>(p3);
        return Point { catmull(b.x, a->x, c.x, d.x, t), catmull(b.y, a->y, c.y, d.y, t) };
    }
    if (auto* a = std::get_if<Rect>(&p1)) {
        auto b = std::get<Rect>(p0), c = std::get<Rect>(p2), d = std::get<Rect>(p3);
        return Rect { catmull(b.x, a->x, c.x, d.x, t), catmull(b.y, a->y, c.y, d.y, t),
            catmull(b.width, a->width, c.width, d.width, t), catmull(b.height, a->height, c.height, d.height, t) };
    }
    if (auto* a = std::get_if<Transform3D>(&p1)) {
        auto const& b = std::get<Transform3D>(p0);
        auto const& c = std::get<Transform3D>(p2);
        auto const& d = std::get<Transform3D>(p3);
        Transform3D r;
        // Each matrix entry follows its own curve, relying on the same layout in a row as
        // zipTransforms.
        for (int i = 0; i < 16; ++i)
            (&r.m11)[i] = catmull((&b.m11)[i], (&a->m11)[i], (&c.m11)[i], (&d.m11)[i], t);
        return r;
    }
    // Colours, colour lists and images end up here, where p0 and p3 have no influence.
    return interpolate(p1, p2, t);
}

AnimationValue AnimationValues::add(AnimationValue const& base, AnimationValue const& delta)
{
    // Values of different kinds have no sum, so the delta takes the place of the base.
    if (base.index() != delta.index())
        return delta;
    // Sums are not clamped: a red of 0.8 plus 0.5 gives 1.3. Colour lists go to the last lambda,
    // as images do, and are replaced rather than added.
    return std::visit(Overloaded {
                          [&](double a) -> AnimationValue { return a + std::get<double>(delta); },
                          [&](Point a) -> AnimationValue {
                              auto b = std::get<Point>(delta);
                              return Point { a.x + b.x, a.y + b.y };
                          },
                          [&](Rect a) -> AnimationValue {
                              auto b = std::get<Rect>(delta);
                              return Rect { a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height };
                          },
                          [&](Transform3D const& a) -> AnimationValue { return concat(std::get<Transform3D>(delta), a); },
                          [&](GraphicsColor a) -> AnimationValue {
                              auto b = std::get<GraphicsColor>(delta);
                              return GraphicsColor { a.red + b.red, a.green + b.green, a.blue + b.blue, a.alpha + b.alpha };
                          },
                          [&](auto const&) -> AnimationValue { return delta; },
                      },
        base);
}

// The result has no direction: 5 to 2 gives 3, and (0, 0) to (3, 4) gives 5. Rectangles,
// transforms and colours give nothing even when both values are of the same kind.
std::optional<double> AnimationValues::distance(AnimationValue const& from, AnimationValue const& to)
{
    if (from.index() != to.index())
        return std::nullopt;
    if (auto* a = std::get_if<double>(&from))
        return std::abs(std::get<double>(to) - *a);
    if (auto* a = std::get_if<Point>(&from)) {
        auto b = std::get<Point>(to);
        return std::hypot(b.x - a->x, b.y - a->y);
    }
    return std::nullopt;
}

// Splits at the first dot only, so "transform.rotation.z" becomes "transform" and "rotation.z".
// Without a dot the component stays empty, which read and write take to mean the whole value.
KeyPath KeyPath::parse(std::string_view path)
{
    // Kept in one piece because EmitterLayer::cellNamed matches the full string, from this prefix
    // to its suffix.
    if (path.starts_with("emitterCells."))
        return { std::string(path), {} };
    auto dot = path.find('.');
    if (dot == std::string_view::npos)
        return { std::string(path), {} };
    return { std::string(path.substr(0, dot)), std::string(path.substr(dot + 1)) };
}

namespace {

std::optional<double> readTransform(Transform3D const& t, std::string const& c)
{
    auto parts = Transform2DParts::of(t);
    // One number has to stand for two axes: scales of 2 and 4 read as 3. Since write sets both
    // axes, writing that 3 back makes them equal.
    if (c == "scale")
        return (parts.scaleX + parts.scaleY) / 2;
    if (c == "scale.x")
        return parts.scaleX;
    if (c == "scale.y")
        return parts.scaleY;
    if (c == "rotation" || c == "rotation.z")
        return parts.rotation;
    if (c == "translation.x")
        return t.m41;
    if (c == "translation.y")
        return t.m42;
    return std::nullopt;
}

}

// Only points and transforms have components here; asking any other kind for one gives nothing.
std::optional<AnimationValue> KeyPath::read(AnimationValue const& whole) const
{
    if (component.empty())
        return whole;
    if (auto* p = std::get_if<Point>(&whole)) {
        if (component == "x")
            return p->x;
        if (component == "y")
            return p->y;
    }
    if (auto* t = std::get_if<Transform3D>(&whole)) {
        if (auto v = readTransform(*t, component))
            return *v;
    }
    return std::nullopt;
}

AnimationValue KeyPath::write(AnimationValue const& whole, AnimationValue const& part) const
{
    if (component.empty())
        return part;
    // A component is a single number, so a part of another kind leaves the whole value as it was.
    auto* v = std::get_if<double>(&part);
    if (!v)
        return whole;
    if (auto* p = std::get_if<Point>(&whole)) {
        Point r = *p;
        if (component == "x")
            r.x = *v;
        else if (component == "y")
            r.y = *v;
        return r;
    }
    if (auto* t = std::get_if<Transform3D>(&whole)) {
        Transform3D r = *t;
        // Translation goes straight into its matrix entry, which keeps the other fifteen exactly
        // as they were instead of taking them through the split and rebuild below.
        if (component == "translation.x") {
            r.m41 = *v;
            return r;
        }
        if (component == "translation.y") {
            r.m42 = *v;
            return r;
        }
        // Splits the current matrix, changes one part and builds it again, so the parts not named
        // carry over. An unknown component returns before the rebuild and leaves the matrix
        // untouched.
        auto parts = Transform2DParts::of(*t);
        if (component == "scale")
            parts.scaleX = parts.scaleY = *v;
        else if (component == "scale.x")
            parts.scaleX = *v;
        else if (component == "scale.y")
            parts.scaleY = *v;
        else if (component == "rotation" || component == "rotation.z")
            parts.rotation = *v;
        else
            return whole;
        return parts.transform(*t);
    }
    return whole;
}

}
