/*
 * Fetches the scene's picture by name from the shared cache.
 */
#include "TavraRender/SceneContent.hpp"

namespace tavras {

platform::ImageHandle SceneContent::picture() const
{
    if (!scene.pixelArt.picture)
        return nullptr;
    return pictures->image(*scene.pixelArt.picture);
}

}
