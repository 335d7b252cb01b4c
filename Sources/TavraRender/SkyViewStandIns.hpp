/*
 * Pairs a scene definition with two image stores: one turns sprite frames from a library into
 * images, the other decodes picture files from a folder. Both look in their map first and store
 * successful results only, so a failed lookup is tried again on the next call. SceneContent holds
 * the stores by shared pointer, so its copies share the images already made.
 */
#pragma once

// Temporary: the scene content the sky view draws from, until the content
// catalogue lands. Removed then.

#include "Platform/ImageSource.hpp"
#include "TavraKit/PixelCanvas.hpp"
#include "TavraKit/PixelSprite.hpp"
#include "TavraKit/SceneDefinition.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

inline platform::ImageHandle makeCGImage(PixelCanvas const& canvas)
{
    if (canvas.width <= 0 || canvas.height <= 0)
        return nullptr;
    return platform::Image::make(static_cast<int>(canvas.width), static_cast<int>(canvas.height), canvas.premultipliedRGBABytes());
}

struct SpriteImages {
    SpriteLibrary library;
    std::map<std::string, platform::ImageHandle> cache;

    explicit SpriteImages(SpriteLibrary lib) : library(std::move(lib)) { }

    platform::ImageHandle image(std::string const& sprite, std::string const& frame, std::int64_t scale)
    {
        // The scale is part of the key: sprite "star", frame "a" at scale 2 is kept as "star/a@2",
        // apart from "star/a@1".
        std::string key = sprite + "/" + frame + "@" + std::to_string(scale);
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
        auto const* s = library[sprite];
        if (!s)
            return nullptr;
        auto c = s->canvas(frame);
        if (!c)
            return nullptr;
        // Scale 1, 0 or a negative one takes the canvas as it is.
        auto img = makeCGImage(scale >= 2 ? c->scaled(scale) : *c);
        if (img)
            cache[key] = img;
        return img;
    }
};

struct ScenePictures {
    std::optional<std::filesystem::path> folder;
    std::map<std::string, platform::ImageHandle> cache;

    explicit ScenePictures(std::optional<std::filesystem::path> f) : folder(std::move(f)) { }

    platform::ImageHandle image(std::string const& name)
    {
        if (auto it = cache.find(name); it != cache.end())
            return it->second;
        // Without a folder, a name that is not cached gives null.
        if (!folder)
            return nullptr;
        auto source = platform::ImageSource::fromFile(*folder / name);
        auto* s = std::get_if<platform::ImageSource>(&source);
        if (!s)
            return nullptr;
        // Index 0 means that an animated file gives just its first frame.
        auto result = s->image(0);
        auto* img = std::get_if<platform::ImageHandle>(&result);
        if (!img)
            return nullptr;
        cache[name] = *img;
        return *img;
    }
};

struct SceneContent {
    SceneDefinition scene;
    std::shared_ptr<SpriteImages> images;
    std::shared_ptr<ScenePictures> pictures;

    // Needs `images` to be set: the pointer is not checked.
    SpriteLibrary const& library() const { return images->library; }
};


}
