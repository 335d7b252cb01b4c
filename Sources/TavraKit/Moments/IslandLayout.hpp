#pragma once

#include "TavraKit/DockRect.hpp"
#include "TavraKit/Moments/IslandGeometry.hpp"

namespace tavras::IslandLayout {

inline constexpr double shortContentHeight = 32;
inline constexpr double openIconSize = 48;
inline constexpr double openRowSpacing = 10;
inline constexpr double controlSize = 32;
inline constexpr double controlHoverScale = 1.08;
inline constexpr double controlPressedScale = 0.9;
inline constexpr double controlExtent = 35;
inline constexpr double openContentHeight = 93;
inline constexpr double openCardHeight = 117;
// How far the area that opens the island lies inside its frame.
inline constexpr double hoverEdge = 3;
// How far the area that keeps it open reaches beyond its frame.
inline constexpr double hoverSlack = 10;

struct Insets {
    double top = 0;
    double side = 0;
    double bottom = 0;
    bool operator==(Insets const&) const = default;
};

struct SpringParameters {
    double damping = 0;
    double stiffness = 0;
    bool operator==(SpringParameters const&) const = default;
};

// Room round a spring's frames so that its overshoot is not clipped.
struct SpringRoom {
    double side = 0;
    double below = 0;
    bool operator==(SpringRoom const&) const = default;
};

using Shape = IslandGeometry::Shape;

Insets insets(Shape shape);
// Where content lies; never under the notch.
DockRect contentRect(Shape shape, DockRect const& frame, DockRect const& notch);
// Where the shape's views are placed.
DockRect viewRect(Shape shape, DockRect const& frame, DockRect const& notch);
// From the island's top to its first open row.
double openRowsTop(double notchHeight);
// The area that opens the island and the larger one that keeps it open.
DockRect hoverEnter(DockRect const& frame);
DockRect hoverStay(DockRect const& frame);
// All edges included.
bool contains(DockRect const& rect, double x, double y);

// The share by which a spring overshoots its target.
double overshoot(double damping, double stiffness, double mass);
SpringParameters criticalSpring(double stiffness, double mass);
SpringRoom springRoom(DockRect const& from, DockRect const& to, double overshoot);

}
