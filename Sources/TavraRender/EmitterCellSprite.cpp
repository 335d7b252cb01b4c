/*
 * Sets up emitter cells to show a Sprite: the sprite's scale goes along with its image, so a
 * picture drawn at scale 3 still measures its size in points.
 */
#include "TavraRender/EmitterCellSprite.hpp"

namespace tavras {

void show(platform::EmitterCell& cell, Sprite const& sprite)
{
    cell.contents = sprite.image;
    cell.contentsScale = sprite.scale;
    cell.minificationFilter = platform::ScalingFilter::trilinear;
    cell.minificationFilterBias = -0.5F;
}

void showPixels(platform::EmitterCell& cell, Sprite const& sprite)
{
    show(cell, sprite);
    // Must come after show, which sets the trilinear filter that is replaced here.
    cell.magnificationFilter = platform::ScalingFilter::nearest;
    cell.minificationFilter = platform::ScalingFilter::nearest;
}

platform::EmitterCell cellShowing(Sprite const& sprite)
{
    platform::EmitterCell cell;
    show(cell, sprite);
    return cell;
}

}
