#pragma once

#include "Platform/Image.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace tavras {

// Sprite frames drawn once per scale and kept for the object's life. Main
// thread only. A miss is never remembered.
class SpriteImages {
public:
    explicit SpriteImages(SpriteLibrary library) : m_library(std::move(library)) { }

    SpriteLibrary const& library() const { return m_library; }
    // Scales below 2 draw the frame as it is.
    platform::ImageHandle image(std::string const& sprite, std::string const& frame, std::int64_t scale);
    platform::ImageHandle image(SpriteReference const& reference) { return image(reference.sprite, reference.frame, 1); }

private:
    SpriteLibrary m_library;
    std::map<std::string, platform::ImageHandle> m_cache;
};

}
