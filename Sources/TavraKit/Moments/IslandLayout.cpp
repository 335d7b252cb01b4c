/*
 * Works out where the island's content, views and hover areas lie, and how much room its springs
 * need. Y grows upwards, so a frame's `minY` is its lower edge and the notch's `minY` is the line
 * content must stay below.
 */
#include "TavraKit/Moments/IslandLayout.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras::IslandLayout {

namespace {

DockRect inset(DockRect const& frame, Insets insets, double notchBottom)
{
    double const bottom = frame.minY + insets.bottom;
    // With a frame from 900 to 1000, a notch bottom at 968 and the open insets, content runs from
    // 914 to 958. A frame too small for its insets gives zero size, not a negative one.
    double const top = std::min(frame.maxY(), notchBottom) - insets.top;
    return { frame.minX + insets.side, bottom, std::max(frame.width - 2 * insets.side, 0.0), std::max(top - bottom, 0.0) };
}

}

Insets insets(Shape shape)
{
    switch (shape) {
    case Shape::notch:
    case Shape::wings:
        return {};
    case Shape::shortBar:
        return { 6, 18, 8 };
    case Shape::open:
        return { 10, 22, 14 };
    }
    return {};
}

DockRect contentRect(Shape shape, DockRect const& frame, DockRect const& notch)
{
    switch (shape) {
    case Shape::notch:
        return { frame.midX(), frame.minY, 0, 0 };
    case Shape::wings:
        return frame;
    case Shape::shortBar:
    case Shape::open:
        return inset(frame, insets(shape), notch.minY);
    }
    return frame;
}

DockRect viewRect(Shape shape, DockRect const& frame, DockRect const& notch)
{
    if (shape == Shape::open)
        return frame;
    return contentRect(shape, frame, notch);
}

double openRowsTop(double notchHeight)
{
    return notchHeight + 10;
}

DockRect hoverEnter(DockRect const& frame)
{
    // The inset is capped at half of each side, so a tiny frame never gets a negative size. The
    // top edge isn't inset: it ends one point above the frame, as it does in `hoverStay`.
    double const e = std::min({ hoverEdge, frame.width / 2, frame.height / 2 });
    return { frame.minX + e, frame.minY + e, frame.width - 2 * e, frame.height - e + 1 };
}

DockRect hoverStay(DockRect const& frame)
{
    return { frame.minX - hoverSlack, frame.minY - hoverSlack, frame.width + 2 * hoverSlack, frame.height + hoverSlack + 1 };
}

bool contains(DockRect const& rect, double x, double y)
{
    return rect.minX <= x && x <= rect.maxX() && rect.minY <= y && y <= rect.maxY();
}

double overshoot(double damping, double stiffness, double mass)
{
    double const zeta = damping / (2 * std::sqrt(stiffness * mass));
    // Written as a negation so that a NaN ratio also gives 0. At or above 1 the root below would
    // be zero or imaginary. Damping 20, stiffness 400 and mass 1 give 0.5, an overshoot of about
    // 0.16.
    if (!(zeta < 1))
        return 0;
    return std::exp(-std::numbers::pi * zeta / std::sqrt(1 - zeta * zeta));
}

SpringParameters criticalSpring(double stiffness, double mass)
{
    // This damping makes the ratio in `overshoot` come out as 1, where the spring no longer passes
    // its target.
    return { 2 * std::sqrt(stiffness * mass), stiffness };
}

SpringRoom springRoom(DockRect const& from, DockRect const& to, double overshoot)
{
    double const sideMove = std::max(std::fabs(to.minX - from.minX), std::fabs(to.maxX() - from.maxX()));
    double const bottomMove = std::fabs(to.minY - from.minY);
    // An overshoot of 0.1 on a 45 point move is 4.5, rounded up to 5, plus one spare point: 6.
    return { std::ceil(overshoot * sideMove) + 1, std::ceil(overshoot * bottomMove) + 1 };
}

}
