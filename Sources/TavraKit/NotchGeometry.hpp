#pragma once

#include "TavraKit/DockRect.hpp"

#include <optional>

namespace tavras::NotchGeometry {

// The farthest a decoration's frame reaches beside and below the notch.
inline constexpr double maxSideReach = 40;
inline constexpr double maxDrop = 16;
// The narrowest notch that hosts moments.
inline constexpr double minMomentsNotchWidth = 150;

struct Margins {
    double side = 0;
    double below = 0;
    bool operator==(Margins const&) const = default;
};

struct Vector {
    double x = 0;
    double y = 0;
    bool operator==(Vector const&) const = default;
};

// The notch from what the system reports for a screen: the top safe-area
// height and the widths of the auxiliary areas either side of the housing.
std::optional<DockRect> notch(DockRect const& display, double safeAreaTop, std::optional<double> leftAreaWidth,
    std::optional<double> rightAreaWidth);
bool hostsMoments(DockRect const& notch);
Margins margins(double notchHeight);
// The frame a notch decoration is drawn in: the notch grown beside and below.
DockRect artFrame(DockRect const& notch);
// How far a pupil moves from its eye's centre towards the pointer; it reaches
// its full reach once the pointer is `fullReachDistance` away.
Vector pupilOffset(Vector eye, Vector pointer, Vector reach, double fullReachDistance);

}
