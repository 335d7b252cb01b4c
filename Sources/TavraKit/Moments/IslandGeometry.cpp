/*
 * Gives the island its size, place and corners for each shape. frame takes the wanted size from
 * size, narrows it to the display, centres it on the notch and then shifts it inwards.
 * restingShape chooses only between the bare notch and the wings.
 */
#include "TavraKit/Moments/IslandGeometry.hpp"

#include <algorithm>

namespace tavras {

PointSize IslandGeometry::size(Shape shape, DockRect const& notch)
{
    switch (shape) {
    case Shape::notch:
        return { notch.width, notch.height };
    case Shape::wings:
        return { notch.width + 2 * wing, notch.height };
    case Shape::shortBar:
        // A notch 200 wide and 32 high gives a bar of 350 by 78; the minimum of 330 applies to
        // notches narrower than 180.
        return { std::max(330.0, notch.width + 150), notch.height + 46 };
    case Shape::open:
        return { std::max(390.0, notch.width + 200), notch.height + 117 };
    }
    return {};
}

DockRect IslandGeometry::frame(Shape shape, DockRect const& notch, DockRect const& display)
{
    auto const wanted = size(shape, notch);
    double const width = std::min(wanted.width, display.width);
    double x = notch.midX() - width / 2;
    // The width is already within the display's, so moving in from one edge does not push the
    // island past the other.
    if (x < display.minX)
        x = display.minX;
    if (x + width > display.maxX())
        x = display.maxX() - width;
    return { x, notch.maxY() - wanted.height, width, wanted.height };
}

double IslandGeometry::cornerRadius(Shape shape, DockRect const& notch)
{
    switch (shape) {
    case Shape::notch:
    case Shape::wings:
        // A notch 25 high gives 8; from 31.25 up the radius stays at 10.
        return std::min(0.32 * notch.height, 10.0);
    case Shape::shortBar:
        return shortCornerRadius;
    case Shape::open:
        return 30;
    }
    return 0;
}

IslandGeometry::Shape restingShape(IslandStyle style, bool hasOngoing, bool notchDecorated)
{
    if (style == IslandStyle::wide && hasOngoing && !notchDecorated)
        return IslandGeometry::Shape::wings;
    return IslandGeometry::Shape::notch;
}

}
