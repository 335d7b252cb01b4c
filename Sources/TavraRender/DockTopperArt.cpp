/*
 * Chooses the layers for a topper and finds the height of the glass's upper edge at a given x.
 * Only the rainbow takes the placement into account.
 */
#include "TavraRender/DockTopperArt.hpp"

#include "Platform/Layers/Layer.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

using Topper = DockDecoration::Topper;

std::vector<std::shared_ptr<platform::Layer>> DockTopperArt::layers(Topper topper, DockDecoration::TopperPlacement placement) const
{
    switch (topper) {
    case Topper::none:
        return {};
    case Topper::rainbow:
        return rainbow(placement == DockDecoration::TopperPlacement::over);
    case Topper::autumnBranch:
        return pile(Fall::autumn);
    case Topper::blossomBranch:
        return pile(Fall::blossom);
    case Topper::evergreen:
        return evergreenGarland();
    case Topper::snowDrift:
        return snowDrift();
    case Topper::pixelMeadow:
        return pixelMeadow();
    }
    return {};
}

double DockTopperArt::topEdge(double x) const
{
    double const r = std::min(glass.height * 0.5, cornerRadius);
    // Distance to the nearer side; within r of it the edge follows the corner's arc.
    double const d = std::min(glass.maxX() - x, x - glass.minX());
    if (r > d)
        return glass.maxY() - (r - std::sqrt(std::max(0.0, (r * r) - ((r - d) * (r - d)))));
    return glass.maxY();
}

}
