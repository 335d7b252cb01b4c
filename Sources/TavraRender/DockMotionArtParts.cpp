/*
 * Builds the motion pieces that the dock art shares: a sampled path across an area, an animation
 * along a path, and an endless loop around an animation.
 */
#include "TavraRender/DockMotionArtParts.hpp"

#include <cmath>
#include <limits>

namespace tavras::dockart {

platform::Path crossing(platform::Point start, double margin, double width, double step, std::function<double(double)> const& x,
    std::function<double(double)> const& y)
{
    platform::Path path;
    path.moveTo(start);
    // A step that isn't positive, or an endless width, would keep the loop from reaching its end.
    if (!(step > 0) || !std::isfinite(width + margin))
        return path;
    for (int k = 1;; ++k) {
        double const s = -margin + (k * step);
        path.lineTo({ x(s), y(s) });
        // Tested after the point is added, so the line reaches the far margin: margin 10, width
        // 100 and step 4 end at s = 110.
        if (s >= width + margin)
            break;
    }
    return path;
}

platform::KeyframeAnimation along(platform::Path path, double duration)
{
    platform::KeyframeAnimation move("position");
    move.path = std::move(path);
    move.calculationMode = platform::CalculationMode::paced;
    move.duration = duration;
    return move;
}

platform::AnimationGroup restingLoop(platform::Animation const& animation, double groupDuration, double timeOffset)
{
    platform::AnimationGroup group;
    group.add(animation);
    group.duration = groupDuration;
    group.repeatCount = std::numeric_limits<double>::infinity();
    group.timeOffset = timeOffset;
    return group;
}

}
