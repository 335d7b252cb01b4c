/*
 * Places a details panel next to a card or under an item, then holds it inside the screen with a
 * gap. Coordinates have y upwards.
 */
#include "TavraKit/DetailsPlacement.hpp"

#include <algorithm>

namespace tavras {

DockRect DetailsPlacement::beside(DockRect const& card, double width, double height, DockRect const& screen, double gap)
{
    double const right = card.maxX() + gap;
    double const left = card.minX - gap - width;
    double x = right;
    // The left side is used only if the right has no room and the left does. On a screen from 0 to
    // 1440 with gap 12, a 300 wide panel beside a card from 1000 to 1200 would end at 1512, so it
    // goes to 688.
    if (right + width > screen.maxX() - gap && left >= screen.minX + gap)
        x = left;
    double y = card.maxY() - height;
    // The upper bound last: a panel larger than the screen keeps to the top or right inset edge.
    x = std::min(std::max(x, screen.minX + gap), screen.maxX() - width - gap);
    y = std::min(std::max(y, screen.minY + gap), screen.maxY() - height - gap);
    return { x, y, width, height };
}

DockRect DetailsPlacement::below(DockRect const& item, double width, double height, DockRect const& screen, double gap)
{
    double x = item.minX + item.width / 2 - width / 2;
    x = std::min(std::max(x, screen.minX + gap), screen.maxX() - width - gap);
    // An item above the screen's top edge hangs the panel from that edge instead.
    double y = std::min(item.minY, screen.maxY()) - gap - height;
    // The lower bound comes last, so a panel too tall for the screen keeps its bottom inset and
    // runs over the top, unlike in beside.
    y = std::max(y, screen.minY + gap);
    return { x, y, width, height };
}

}
