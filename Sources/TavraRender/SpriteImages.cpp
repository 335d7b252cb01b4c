/*
 * Turns a sprite frame into an image at a whole-number scale, going from the cache to the library
 * to the canvas, and gives null when one of these steps finds nothing.
 */
#include "TavraRender/SpriteImages.hpp"

#include "TavraRender/CanvasImage.hpp"

namespace tavras {

platform::ImageHandle SpriteImages::image(std::string const& sprite, std::string const& frame, std::int64_t scale)
{
    auto key = sprite + "/" + frame + "@" + std::to_string(scale);
    if (auto found = m_cache.find(key); found != m_cache.end())
        return found->second;
    auto const* pixelSprite = m_library[sprite];
    if (!pixelSprite)
        return nullptr;
    auto canvas = pixelSprite->canvas(frame);
    if (!canvas)
        return nullptr;
    auto made = makeCGImage(canvas->scaled(scale));
    if (made)
        m_cache.emplace(std::move(key), made);
    return made;
}

}
