/*
 * Scales the displays' frames into a small drawing area, and checks whether a remembered display
 * is still there to choose. The two functions share nothing.
 */
#include "TavraKit/DisplayArrangement.hpp"

#include <algorithm>

namespace tavras::DisplayArrangement {

std::vector<DockRect> layout(std::vector<DockRect> const& frames, double width, double height)
{
    if (frames.empty())
        return {};
    double minX = frames.front().minX;
    double minY = frames.front().minY;
    double maxX = frames.front().maxX();
    double maxY = frames.front().maxY();
    for (auto const& f : frames) {
        minX = std::min(minX, f.minX);
        minY = std::min(minY, f.minY);
        maxX = std::max(maxX, f.maxX());
        maxY = std::max(maxY, f.maxY());
    }
    double const spanW = maxX - minX;
    double const spanH = maxY - minY;
    // Written as a negated test so that NaN ends here too. One rectangle per frame is still
    // returned, so indexes keep matching.
    if (!(spanW > 0 && spanH > 0 && width > 0 && height > 0))
        return std::vector<DockRect>(frames.size());

    // A span of 3000 by 1000 in 300 by 200 gives the scale 0.1 and a 300 by 100 drawing, centred
    // 50 from the top.
    double const scale = std::min(width / spanW, height / spanH);
    double const offX = (width - spanW * scale) * 0.5;
    double const offY = (height - spanH * scale) * 0.5;
    std::vector<DockRect> result;
    result.reserve(frames.size());
    // The y axis is flipped: a frame's upper edge is measured down from maxY.
    for (auto const& f : frames)
        result.push_back({ (f.minX - minX) * scale + offX, (maxY - (f.minY + f.height)) * scale + offY, f.width * scale, f.height * scale });
    return result;
}

std::optional<std::string> connected(std::optional<std::string> const& id, std::vector<DisplaySummary> const& displays)
{
    // With fewer than two displays there is no choice to keep, even if the id matches.
    if (!id || displays.size() < 2)
        return std::nullopt;
    bool const present = std::ranges::any_of(displays, [&](DisplaySummary const& display) { return display.id == *id; });
    return present ? id : std::nullopt;
}

}
