/*
 * Builds an anchor from a notch or an icon; whether `notch` is set then decides the header height
 * and the hidden frame.
 */
#include "TavraKit/Moments/DropAnchor.hpp"

#include "TavraKit/Moments/DropZoneLayout.hpp"

namespace tavras {

DropAnchor DropAnchor::fromNotch(DockRect const& notch, DockRect const& display)
{
    return { notch, notch.maxY(), notch, display };
}

DropAnchor DropAnchor::icon(DockRect const& icon, double barBottom, DockRect const& display)
{
    return { icon, barBottom, std::nullopt, display };
}

double DropAnchor::headerHeight() const
{
    return notch ? notch->height : DropZoneLayout::headerUnderIcon;
}

DockRect DropAnchor::restFrame() const
{
    if (notch)
        return *notch;
    // Zero height at the bar's bottom edge, so the zone grows out of a line.
    return { target.minX, top, target.width, 0 };
}

}
