#pragma once

#include "TavraKit/SceneDefinition.hpp"
#include "TavraRender/ScenePictures.hpp"
#include "TavraRender/SpriteImages.hpp"

#include <memory>

namespace tavras {

// One scene with the catalogue's shared image caches.
struct SceneContent {
    SceneDefinition scene;
    std::shared_ptr<SpriteImages> images;
    std::shared_ptr<ScenePictures> pictures;

    SpriteLibrary const& library() const { return images->library(); }
    // None when the scene names no picture or it cannot be read.
    platform::ImageHandle picture() const;
    platform::ImageHandle image(std::string const& sprite, std::string const& frame, std::int64_t scale) const { return images->image(sprite, frame, scale); }
    platform::ImageHandle image(SpriteReference const& reference) const { return images->image(reference); }
};

}
