/*
 * Fits a layer drawn for a horizontal Dock into a rectangle on whichever edge the Dock stands.
 */
#include "TavraRender/DockOrientationPlace.hpp"

#include "Platform/Layers/Layer.hpp"

#include <numbers>

namespace tavras {

void place(DockOrientation orientation, platform::Layer& layer, DockRect rect)
{
    // Clears an earlier turn, since a horizontal Dock sets none below.
    layer.setTransform(platform::Transform3D::identity());
    bool vertical = isVertical(orientation);
    // A side rectangle of 60 × 800 gives bounds of 800 × 60, which the quarter turn stands upright
    // again.
    double width = vertical ? rect.height : rect.width;
    double height = vertical ? rect.width : rect.height;
    layer.setBounds(platform::Rect { 0, 0, width, height });
    layer.setPosition({ rect.midX(), rect.midY() });
    if (orientation == DockOrientation::left)
        layer.setTransform(platform::Transform3D::rotation(-std::numbers::pi / 2));
    else if (orientation == DockOrientation::right)
        layer.setTransform(platform::Transform3D::rotation(std::numbers::pi / 2));
}

}
