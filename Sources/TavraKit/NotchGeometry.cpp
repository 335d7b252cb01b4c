/*
 * Works out the notch's rectangle, the art's frame around it and a pupil's shift. The y axis grows
 * upwards, so the notch hangs from maxY and the frame extends below minY.
 */
#include "TavraKit/NotchGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::NotchGeometry {

std::optional<DockRect> notch(DockRect const& display, double safeAreaTop, std::optional<double> leftAreaWidth,
    std::optional<double> rightAreaWidth)
{
    // The negated comparison refuses NaN as well as zero and less.
    if (!leftAreaWidth || !rightAreaWidth || !(safeAreaTop > 0))
        return std::nullopt;
    double const width = display.width - *leftAreaWidth - *rightAreaWidth;
    // A display 1512 wide with 663.5 on either side leaves 185, which lies between 40 and half the
    // display, 756.
    if (!(width >= 40) || width > display.width / 2)
        return std::nullopt;
    return DockRect { display.minX + *leftAreaWidth, display.maxY() - safeAreaTop, width, safeAreaTop };
}

bool hostsMoments(DockRect const& notch)
{
    return notch.width >= minMomentsNotchWidth;
}

Margins margins(double notchHeight)
{
    double const h = std::max(notchHeight, 0.0);
    // A height of 20 gives 25 and 10; from 32 on, both caps hold.
    return { std::min(std::ceil(1.25 * h), maxSideReach), std::min(std::ceil(0.5 * h), maxDrop) };
}

DockRect artFrame(DockRect const& notch)
{
    auto const [side, below] = margins(notch.height);
    return { notch.minX - side, notch.minY - below, notch.width + 2 * side, notch.height + below };
}

Vector pupilOffset(Vector eye, Vector pointer, Vector reach, double fullReachDistance)
{
    double const dx = pointer.x - eye.x;
    double const dy = pointer.y - eye.y;
    double const d = std::hypot(dx, dy);
    if (d <= 0.001 || reach.x <= 0 || reach.y <= 0)
        return {};
    double share = 1;
    if (fullReachDistance > 0 && d / fullReachDistance < 1)
        share = d / fullReachDistance;
    // With the pointer 30 right and 40 up, d is 50; a full distance of 100 and a reach of 4 each
    // way give 1.2 and 1.6.
    return { share * reach.x * dx / d, share * reach.y * dy / d };
}

}
