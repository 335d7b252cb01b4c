/*
 * Builds tiles with a default span and sorts their kinds into those that stand for apps and those
 * that can be dragged.
 */
#include "TavraKit/TavrasDockItem.hpp"

namespace tavras {

using Case = TavrasDockItem::Kind::Case;

TavrasDockItem TavrasDockItem::make(Kind kind, std::optional<std::string> bundleID, std::optional<std::string> path, std::optional<std::int32_t> pid, std::optional<int> span, std::optional<std::string> title)
{
    int const defaultSpan = kind.kase == Case::divider ? 0 : 1;
    return { std::move(kind), std::move(bundleID), std::move(path), pid, span.value_or(defaultSpan), std::move(title) };
}

bool TavrasDockItem::isApp() const
{
    return kind.kase == Case::pinned || kind.kase == Case::finder || kind.kase == Case::running || kind.kase == Case::recent;
}

bool TavrasDockItem::isDraggable() const
{
    switch (kind.kase) {
    case Case::pinned:
    case Case::widget:
        return true;
    case Case::running:
    case Case::recent:
        // Dragging such a tile into the kept row makes a kept app from its path; without one,
        // moving would leave the lists unchanged.
        return path.has_value();
    default:
        return false;
    }
}

}
